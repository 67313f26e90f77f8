/*
 * Keeps the repository schema as numbered SQL steps read from compiled-in Qt resources and records
 * each applied step as a row in PALOMIR_ESQUEMA. currentVersion() reads the recorded version and
 * refuses foreign or newer databases. create() makes a new dialect-3 database and then calls
 * upgrade(). upgrade() installs the version table in a database that lacks it, then runs
 * applyStep() for each step above the current version, in order. Every step runs in its own
 * transaction together with its version row, so the steps before a failing one stay committed.
 */
#include "repository/RepositorySchema.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/SqlScript.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

// The core is a static library: its resources must be registered explicitly,
// and Q_INIT_RESOURCE cannot be used inside a namespace.
static void registerSchemaResources()
{
    // The static initializer runs once per process, thread-safely under C++11, however many
    // scripts are read.
    static const bool registered = [] {
        Q_INIT_RESOURCE(schema);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

const QString versionTable = QStringLiteral("PALOMIR_ESQUEMA");
const QString versioningScript = QStringLiteral(":/repository/schema/versioning.sql");

QString readScript(const QString &path)
{
    registerSchemaResources();
    QFile file(path);
    // A resource or file that cannot be opened becomes a FirebirdError carrying the path and Qt's
    // error text.
    if (!file.open(QIODevice::ReadOnly))
        throw FirebirdError(QStringLiteral("Não foi possível ler o script do esquema do repositório %1: %2")
                                .arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

QList<RepositorySchemaStep> RepositorySchema::shippedSteps()
{
    return {
        {1, QStringLiteral(":/repository/schema/repository.sql")},
        {2, QStringLiteral(":/repository/schema/repository_v2.sql")},
        {3, QStringLiteral(":/repository/schema/repository_v3.sql")},
    };
}

RepositorySchema::RepositorySchema(QList<RepositorySchemaStep> steps) : m_steps(std::move(steps))
{
    for (int i = 0; i < m_steps.size(); ++i) {
        // For example, steps numbered {1, 3} are rejected at index 1, because 3 is not 2. An empty
        // list is accepted and gives latest version 0.
        if (m_steps.at(i).version != i + 1)
            throw std::invalid_argument("repository schema steps must be numbered 1, 2, 3... in order");
    }
}

int RepositorySchema::latestVersion() const
{
    // The count equals the highest version because the constructor requires contiguous numbering
    // from 1.
    return int(m_steps.size());
}

int RepositorySchema::currentVersion(FirebirdConnection &connection) const
{
    const QStringList tables = connection.tableNames();
    // Without the version table, only a database with no tables at all is accepted, as version 0.
    if (!tables.contains(versionTable)) {
        if (!tables.isEmpty())
            throw FirebirdError(
                QStringLiteral("O banco de dados já contém tabelas, mas não registra a versão do esquema do "
                               "repositório (tabela PALOMIR_ESQUEMA). Ele não será alterado."));
        return 0;
    }
    FirebirdTransaction transaction(connection);
    FirebirdStatement query(transaction, QStringLiteral("SELECT MAX(VERSAO) FROM PALOMIR_ESQUEMA"));
    query.execute();
    // MAX over an empty table yields NULL, which toInt() turns into 0, as does a missing result
    // row.
    const int version = query.next() ? query.value(0).toInt() : 0;
    transaction.commit();
    // For example, a repository at version 4 opened by a program that knows 3 is refused
    // untouched.
    if (version > latestVersion())
        throw FirebirdError(QStringLiteral("O repositório está na versão %1 do esquema, mais nova que a "
                                           "versão %2 que este programa conhece. Atualize o programa.")
                                .arg(version)
                                .arg(latestVersion()));
    return version;
}

void RepositorySchema::create(FirebirdConnection &connection) const
{
    ConnectionParameters parameters = connection.parameters();
    // The dialect is set on a copy of the parameters, which is then handed back to the connection
    // before the database file is created.
    parameters.setDialect(3);
    connection.setParameters(parameters);
    connection.create(pageSize);
    upgrade(connection);
}

int RepositorySchema::upgrade(FirebirdConnection &connection) const
{
    const int current = currentVersion(connection);
    // An up-to-date database is left alone: not even the versioning script runs.
    if (current == latestVersion())
        return 0;
    // The versioning script runs outside any step's transaction, so the version table exists and
    // is committed before step 1 inserts into it.
    if (!connection.tableNames().contains(versionTable))
        SqlScript(connection).execute(readScript(versioningScript));
    // List order is version order, because the constructor enforces it.
    for (const RepositorySchemaStep &step : m_steps) {
        if (step.version > current)
            applyStep(connection, step);
    }
    // For example, current 1 and latest 3 applies steps 2 and 3 and returns 2.
    return latestVersion() - current;
}

void RepositorySchema::applyStep(FirebirdConnection &connection, const RepositorySchemaStep &step) const
{
    // The whole script is checked before any statement runs, so a COMMIT or ROLLBACK anywhere
    // rejects the step with nothing executed, and the error points to that statement's line.
    const QList<SqlScript::Statement> statements = SqlScript::split(readScript(step.scriptPath));
    static const QRegularExpression endsTransaction(QStringLiteral("^\\s*(COMMIT|ROLLBACK)\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
    for (const SqlScript::Statement &statement : statements) {
        if (endsTransaction.match(statement.text).hasMatch())
            throw FirebirdError(QStringLiteral("O passo %1 do esquema do repositório não pode terminar a "
                                               "transação (COMMIT/ROLLBACK).")
                                    .arg(step.version))
                .atLine(statement.line);
    }
    // One transaction for the whole step and its version row: Firebird keeps
    // DDL transactional, so a failure anywhere rolls the step back entirely.
    FirebirdTransaction transaction(connection);
    for (const SqlScript::Statement &statement : statements) {
        try {
            FirebirdStatement(transaction, statement.text).execute();
        } catch (const FirebirdError &error) {
            // The step is rolled back before the error leaves, and the error is tagged with the
            // failing statement's line in the script.
            transaction.rollback();
            throw error.atLine(statement.line);
        }
    }
    // The version row shares the step's transaction, so it is recorded only if every statement
    // succeeded.
    FirebirdStatement record(transaction,
                             QStringLiteral("INSERT INTO PALOMIR_ESQUEMA (VERSAO) VALUES (:VERSAO)"));
    record.setParameter(QStringLiteral("VERSAO"), step.version);
    record.execute();
    transaction.commit();
}
