#pragma once

#include "publishing/PublishItem.h"

#include <QString>

// One standard figure for the web server: from sourceFolder (or the
// installation folder's "figuras" without one) to remoteFolder + "/" + name
// (or "figuras/" + name without one). The publisher sends it on the
// command's own connection, PASTADESTINO applied.
PublishItem EnviaFigura(const QString &installationFolder, const QString &fileName,
                        const QString &sourceFolder = QString(), const QString &remoteFolder = QString());
