/*
 * Runs one parameterized select through FirebirdStatement and gathers its whole result into memory
 * as rows of QVariants; value builds on rows and keeps only the first cell.
 */
#include "shell/WorkspaceQuery.h"

#include "platform/FirebirdStatement.h"

namespace WorkspaceQuery {

QList<QVariantList> rows(FirebirdTransaction &transaction, const QString &sql, const QVariantHash &parameters)
{
    FirebirdStatement statement(transaction, sql);
    // Parameters are bound by name, so the hash's iteration order does not matter.
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        statement.setParameter(it.key(), it.value());
    statement.execute();
    QList<QVariantList> result;
    while (statement.next()) {
        QVariantList row;
        row.reserve(statement.columnCount());
        for (int column = 0; column < statement.columnCount(); ++column)
            row.append(statement.value(column));
        result.append(row);
    }
    return result;
}

QVariant value(FirebirdTransaction &transaction, const QString &sql, const QVariantHash &parameters)
{
    const QList<QVariantList> found = rows(transaction, sql, parameters);
    // Gives a null QVariant both when there is no row and when the first row has no columns.
    return found.isEmpty() || found.first().isEmpty() ? QVariant() : found.first().first();
}

} // namespace WorkspaceQuery
