#include "publishing/FtpSettings.h"

// Joins the trimmed base and relative path with one slash; a blank base returns relative
// unchanged.
QString FtpSettings::remotePath(const QString &relative) const
{
    const QString base = remoteBase.trimmed();
    return base.isEmpty() ? relative : base + u'/' + relative;
}
