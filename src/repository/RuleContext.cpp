/*
 * Gives the editing rules read access beyond the row they check. That covers the session's user,
 * the current row of any row set named through the lookup function, and single-value selects on
 * the repository transaction. Page and block look-ups first try the current row of their row set,
 * so unsaved typing counts, and query the repository only otherwise. Prepared statements are
 * cached by SQL text for the context's lifetime.
 */
#include "repository/RuleContext.h"

#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "shell/Session.h"

RuleContext::RuleContext(Session &session, FirebirdTransaction &repository, RowSetLookup rowSets)
    : m_session(session), m_repository(repository), m_rowSets(std::move(rowSets))
{
}

RuleContext::~RuleContext() = default;

QVariant RuleContext::currentUser() const
{
    // A blank user key counts as no user.
    const QString user = m_session.codusuario.trimmed();
    return user.isEmpty() ? QVariant() : QVariant(user);
}

QVariant RuleContext::current(const QString &rowSet, const QString &column)
{
    const RowSet &rows = m_rowSets(rowSet);
    if (!rows.isOpen() || rows.currentRow() < 0 || rows.columnIndex(column) < 0)
        return {};
    return rows.value(column);
}

QVariant RuleContext::pageValue(const QVariant &pageKey, const QString &column)
{
    return rowValue(QStringLiteral("Paginas"), QStringLiteral("PAGINAS"), QStringLiteral("INDICE"), pageKey,
                    column);
}

QVariant RuleContext::blockValue(const QVariant &blockKey, const QString &column)
{
    return rowValue(QStringLiteral("Tabelas"), QStringLiteral("TABELAS"), QStringLiteral("INDICE"), blockKey,
                    column);
}

QVariant RuleContext::rowValue(const QString &rowSet, const QString &table, const QString &keyColumn,
                               const QVariant &key, const QString &column)
{
    if (key.isNull())
        return {};
    const QVariant currentKey = current(rowSet, keyColumn);
    // Keys compare as 64-bit integers, so a key given as text "7" matches a current row whose key
    // is 7.
    if (!currentKey.isNull() && currentKey.toLongLong() == key.toLongLong())
        return current(rowSet, column);
    // Column and table names are this module's own constants, never input.
    return queryValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :KEY").arg(column, table, keyColumn),
                      {{QStringLiteral("KEY"), key}});
}

QVariant RuleContext::queryValue(const QString &sql, const QVariantHash &parameters)
{
    // The map entry is created on first use of this SQL text, so each distinct column and table
    // pair keeps its own statement.
    std::unique_ptr<FirebirdStatement> &statement = m_statements[sql];
    if (!statement)
        statement = std::make_unique<FirebirdStatement>(m_repository);
    if (!statement->isPrepared())
        statement->prepare(sql);
    for (const QString &name : statement->parameterNames())
        statement->setParameter(name, parameters.value(name));
    statement->execute();
    QVariant value;
    if (statement->next())
        value = statement->value(0);
    statement->close();
    return value;
}
