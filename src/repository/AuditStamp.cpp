/*
 * Writes one audit group into a row. The group picks four column names, and each group receives
 * the same four values: the user key, the local time of the call, the session's workstation
 * address and the session's version text.
 */
#include "repository/AuditStamp.h"

#include "repository/RowSet.h"
#include "shell/Session.h"

#include <QDateTime>

namespace AuditStamp {

void apply(RowSet &row, Group group, const QVariant &user, const Session &session)
{
    // Every enumerator sets all four names before the writes below.
    const char *columns[4] = {};
    switch (group) {
    case Group::Insertion:
        columns[0] = "USER1", columns[1] = "DATAUSER1", columns[2] = "IP1", columns[3] = "VERSAO1";
        break;
    case Group::Change:
        columns[0] = "USER2", columns[1] = "DATAUSER2", columns[2] = "IP2", columns[3] = "VERSAO2";
        break;
    case Group::Viewing:
        columns[0] = "USERVISUALIZADOR", columns[1] = "DATAVISUALIZADOR", columns[2] = "IP3",
        columns[3] = "VERSAO3";
        break;
    }
    row.setValue(QString::fromLatin1(columns[0]), user);
    row.setValue(QString::fromLatin1(columns[1]), QDateTime::currentDateTime());
    row.setValue(QString::fromLatin1(columns[2]), session.workstationAddress);
    row.setValue(QString::fromLatin1(columns[3]), session.versionText);
}

} // namespace AuditStamp
