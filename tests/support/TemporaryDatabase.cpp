/*
 * Creates a new database file in the object's temporary folder, using the same parameters that
 * parameters() returns later, so a second connection opens the same file.
 */
#include "TemporaryDatabase.h"

#include "platform/FirebirdError.h"

TemporaryDatabase::TemporaryDatabase(int dialect, const QString &fileName) : m_dialect(dialect)
{
    // m_dir is declared before the other fields, so it already exists here. An unusable folder
    // throws before any connection is made.
    if (!m_dir.isValid())
        throw FirebirdError(QStringLiteral("Pasta temporária indisponível: %1").arg(m_dir.errorString()));
    m_path = m_dir.filePath(fileName);
    m_connection = std::make_unique<FirebirdConnection>(parameters());
    m_connection->create();
}

TemporaryDatabase::~TemporaryDatabase() = default;

QString TemporaryDatabase::path() const
{
    return m_path;
}

QString TemporaryDatabase::folder() const
{
    return m_dir.path();
}

ConnectionParameters TemporaryDatabase::parameters() const
{
    return ConnectionParameters(m_path, m_dialect, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
}
