/*
 * Holds and checks the settings a connection is opened with. The dialect is validated on every
 * set, the credentials are kept as two name=value lines, and the database name decides between a
 * local path and a server text. The constructor goes through the same setters, so an invalid
 * dialect throws there too.
 */
#include "ConnectionParameters.h"

#include "FirebirdError.h"

#include <QFileInfo>

namespace {
const QString userKey = QStringLiteral("user_name=");
const QString passwordKey = QStringLiteral("password=");
} // namespace

ConnectionParameters::ConnectionParameters(const QString &databaseName, int dialect, const QString &user,
                                           const QString &password)
    : m_databaseName(databaseName)
{
    setDialect(dialect);
    setCredentials(user, password);
}

void ConnectionParameters::setDialect(int dialect)
{
    if (dialect < 1 || dialect > 3)
        throw FirebirdError(QStringLiteral("Dialeto SQL inválido: %1 (use 1, 2 ou 3)").arg(dialect));
    m_dialect = dialect;
}

void ConnectionParameters::setDialectText(const QString &text)
{
    bool ok = false;
    const int dialect = text.trimmed().toInt(&ok);
    if (!ok)
        throw FirebirdError(QStringLiteral("'%1' não é um valor inteiro válido").arg(text));
    setDialect(dialect);
}

void ConnectionParameters::setCredentials(const QString &user, const QString &password)
{
    // Replaces any earlier lines, including those given through setParameterLines.
    m_lines = {userKey + user, passwordKey + password};
}

QString ConnectionParameters::lineValue(const QString &key) const
{
    for (const QString &line : m_lines) {
        // The key is matched without regard to case, so "USER_NAME=x" also answers userName(). The
        // value is everything after the key's length, untrimmed.
        if (line.startsWith(key, Qt::CaseInsensitive))
            return line.mid(key.size());
    }
    return {};
}

QString ConnectionParameters::userName() const
{
    return lineValue(userKey);
}

QString ConnectionParameters::password() const
{
    return lineValue(passwordKey);
}

bool ConnectionParameters::isRemote() const
{
    // A leading "/" or "." marks a local path; otherwise a colon after the first character means
    // host: or host/port:. Example: "srv:/db.fdb" has its colon at 3 and is remote, while ":x" has
    // it at 0 and is local.
    if (m_databaseName.startsWith(u'/') || m_databaseName.startsWith(u'.'))
        return false;
    const qsizetype colon = m_databaseName.indexOf(u':');
    return colon > 0;
}

QString ConnectionParameters::attachmentName() const
{
    if (isRemote() || m_databaseName.isEmpty())
        return m_databaseName;
    // An empty name is returned unchanged, not resolved against the current folder.
    return QFileInfo(m_databaseName).absoluteFilePath();
}
