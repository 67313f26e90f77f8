/*
 * Holds a row set's write statements and runs them on one transaction. Each call copies the
 * current SQL into its Statement, and bind prepares it on first use or when the text changed. bind
 * then fills every parameter by asking the resolver for it by name. Inserts get a RETURNING clause
 * for the key column, so the key the database gave comes back. atomically wraps a group of writes
 * in a savepoint, so a failure undoes only those writes before the exception goes on.
 */
#include "RowSetWriter.h"

#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <QRegularExpression>

#include <stdexcept>

RowSetWriter::RowSetWriter(FirebirdTransaction &transaction) : m_transaction(transaction)
{
    // Every atomically call reuses this one savepoint name. These three statements take no
    // parameters and go through run.
    m_savepoint.sql = QStringLiteral("SAVEPOINT ROWSET_WRITE");
    m_release.sql = QStringLiteral("RELEASE SAVEPOINT ROWSET_WRITE ONLY");
    m_undo.sql = QStringLiteral("ROLLBACK TO SAVEPOINT ROWSET_WRITE");
}

RowSetWriter::~RowSetWriter() = default;

void RowSetWriter::setInsertSql(const QString &sql)
{
    m_insertSql = sql.trimmed();
}

void RowSetWriter::setModifySql(const QString &sql)
{
    m_modifySql = sql.trimmed();
}

void RowSetWriter::setDeleteSql(const QString &sql)
{
    m_deleteSql = sql.trimmed();
}

void RowSetWriter::setRefreshSql(const QString &sql)
{
    m_refreshSql = sql.trimmed();
}

void RowSetWriter::setKeyColumn(const QString &column)
{
    // Kept trimmed and upper-cased, the same form currentRow gives the returned column names.
    m_keyColumn = column.trimmed().toUpper();
}

// The database fills the key (a trigger reading the table's generator), so
// the insert has to say which key it gave.
QString RowSetWriter::insertText() const
{
    QString sql = m_insertSql;
    // Trailing semicolons are stripped first so the clause lands inside the statement. With key
    // INDICE, "INSERT INTO T (A) VALUES (:A);" becomes "INSERT INTO T (A) VALUES (:A) RETURNING
    // INDICE".
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    static const QRegularExpression returning(QStringLiteral("\\bRETURNING\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!m_keyColumn.isEmpty() && !returning.match(sql).hasMatch())
        sql += QStringLiteral(" RETURNING ") + m_keyColumn;
    return sql;
}

RowSetWriter::Values RowSetWriter::insert(const Resolver &resolver)
{
    if (!canInsert())
        throw std::logic_error("RowSetWriter: the row set has no insert statement");
    m_insert.sql = insertText();
    FirebirdStatement &statement = bind(m_insert, resolver);
    statement.execute();
    Values returned;
    // A statement without a result set, as when no key column is set and the SQL has no RETURNING,
    // returns empty values.
    if (statement.columnCount() > 0 && statement.next())
        returned = currentRow(statement);
    statement.close();
    return returned;
}

void RowSetWriter::modify(const Resolver &resolver)
{
    if (!canModify())
        throw std::logic_error("RowSetWriter: the row set has no modify statement");
    m_modify.sql = m_modifySql;
    bind(m_modify, resolver).execute();
}

void RowSetWriter::remove(const Resolver &resolver)
{
    if (!canDelete())
        throw std::logic_error("RowSetWriter: the row set has no delete statement");
    m_delete.sql = m_deleteSql;
    bind(m_delete, resolver).execute();
}

std::optional<RowSetWriter::Values> RowSetWriter::reread(const Resolver &resolver)
{
    if (!canReread())
        return std::nullopt;
    m_refresh.sql = m_refreshSql;
    FirebirdStatement &statement = bind(m_refresh, resolver);
    statement.execute();
    std::optional<Values> row;
    // No row means the refresh statement no longer finds the row, reported as nothing.
    if (statement.next())
        row = currentRow(statement);
    statement.close();
    return row;
}

void RowSetWriter::atomically(const std::function<void()> &work)
{
    run(m_savepoint);
    try {
        work();
    } catch (...) {
        // The release below is skipped on failure because undoToSavepoint releases the savepoint
        // itself.
        undoToSavepoint();
        throw;
    }
    run(m_release);
}

// Called while an exception is on its way: that exception is the one worth
// showing, so a failure here only makes the undo coarser (the whole
// uncommitted work of the transaction) rather than replacing it.
void RowSetWriter::undoToSavepoint() noexcept
{
    try {
        run(m_undo);
        run(m_release);
    } catch (...) {
        try {
            m_transaction.rollbackRetaining();
        } catch (...) {
        }
    }
}

FirebirdStatement &RowSetWriter::bind(Statement &statement, const Resolver &resolver)
{
    if (!statement.prepared)
        statement.prepared = std::make_unique<FirebirdStatement>(m_transaction);
    FirebirdStatement &prepared = *statement.prepared;
    // The statement is re-prepared only when its text changed, so repeated writes reuse the
    // prepared one.
    if (!prepared.isPrepared() || prepared.sql() != statement.sql)
        prepared.prepare(statement.sql);
    for (const QString &name : prepared.parameterNames())
        prepared.setParameter(name, resolver(name));
    return prepared;
}

void RowSetWriter::run(Statement &statement)
{
    // These statements have no parameters, so the resolver is never asked for a value.
    bind(statement, [](const QString &) { return QVariant(); }).execute();
}

RowSetWriter::Values RowSetWriter::currentRow(const FirebirdStatement &statement)
{
    Values values;
    for (int c = 0; c < statement.columnCount(); ++c)
        values.append({statement.columns().at(c).name.trimmed().toUpper(), statement.value(c)});
    return values;
}
