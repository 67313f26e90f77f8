#pragma once

#include "support/TemporaryDatabase.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "repository/RepositorySchema.h"

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>

// An empty repository: a temporary embedded database with the shipped
// schema applied.
class RepositoryTestDatabase : public TemporaryDatabase
{
  public:
    RepositoryTestDatabase() { RepositorySchema().upgrade(connection()); }
};

// Runs a select in a transaction of its own and returns the first column of
// every row.
inline QVariantList firstColumn(FirebirdConnection &connection, const QString &sql,
                                const QVariantHash &parameters = {})
{
    FirebirdTransaction transaction(connection);
    FirebirdStatement query(transaction, sql);
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        query.setParameter(it.key(), it.value());
    query.execute();
    QVariantList values;
    while (query.next())
        values << query.value(0);
    transaction.commit();
    return values;
}

// The first column of the first row; an invalid QVariant when there is no row.
inline QVariant scalar(FirebirdConnection &connection, const QString &sql,
                       const QVariantHash &parameters = {})
{
    const QVariantList values = firstColumn(connection, sql, parameters);
    return values.isEmpty() ? QVariant() : values.first();
}
