/*
 * Builds the start-up Session, filling only the workstation address and the version text. The user
 * and both flags keep their defaults.
 */
#include "shell/Session.h"

#include "platform/VersionInfo.h"
#include "platform/Workstation.h"

Session Session::begin()
{
    Session session;
    session.workstationAddress = Workstation::ipv4Address();
    session.versionText = VersionInfo::versionText();
    return session;
}
