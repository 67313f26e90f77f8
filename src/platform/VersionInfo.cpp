/*
 * Builds the version text from PALOMIR_VERSION, which must be a string literal.
 */
#include "platform/VersionInfo.h"

namespace VersionInfo {

QString buildVersion()
{
    return QStringLiteral(PALOMIR_VERSION);
}

QString versionText()
{
    return QStringLiteral("Palomir-") + buildVersion();
}

} // namespace VersionInfo
