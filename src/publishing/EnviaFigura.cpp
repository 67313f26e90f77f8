/*
 * Pairs a figure's local and remote paths, each defaulting to a "figuras" folder; "logo.png"
 * without folders gives "<installation>/figuras/logo.png" and "figuras/logo.png".
 */
#include "publishing/EnviaFigura.h"

PublishItem EnviaFigura(const QString &installationFolder, const QString &fileName, const QString &sourceFolder,
                        const QString &remoteFolder)
{
    PublishItem item;
    item.localPath = sourceFolder.isEmpty() ? installationFolder + QStringLiteral("/figuras/") + fileName
                                            : sourceFolder + u'/' + fileName;
    item.remotePath = remoteFolder.isEmpty() ? QStringLiteral("figuras/") + fileName : remoteFolder + u'/' + fileName;
    return item;
}
