/*
 * Creates the project's figure folder if needed and copies one figure into it, from the given
 * source folder or the installation's "figuras".
 */
#include "generation/PreparaFigura.h"

#include "generation/GenerationError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void PreparaFigura(const QString &projectFolder, const QString &installationFolder, const QString &fileName,
                   const QString &sourceFolder, const QString &subFolder)
{
    // Turns backslashes into "/" before joining, so "C:\proj" becomes "C:/proj".
    auto slashes = [](QString path) { return path.replace(u'\\', u'/'); };
    const QString source = sourceFolder.isEmpty()
                               ? QDir(installationFolder).filePath(QStringLiteral("figuras/") + fileName)
                               : QDir(slashes(sourceFolder)).filePath(fileName);
    const QString folder =
        QDir(slashes(projectFolder))
            .filePath(subFolder.isEmpty() ? QStringLiteral("figuras") : slashes(subFolder));
    if (!QDir().mkpath(folder))
        throw GenerationError(QStringLiteral("Não foi possível criar o diretório: ") + folder);
    const QString target = QDir(folder).filePath(fileName);
    // An existing target is never overwritten, and a missing source is skipped without error.
    if (!QFileInfo::exists(target) && QFileInfo(source).isFile())
        QFile::copy(source, target);
}
