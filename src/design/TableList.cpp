/*
 * Lists a connection's tables in the order the connection gives them. On request it adds each
 * table's row count and the current value of the generator GEN_<table>.
 */
#include "design/TableList.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

#include <optional>

namespace {

qint64 firstValue(FirebirdTransaction &transaction, const QString &sql)
{
    FirebirdStatement query(transaction, sql);
    query.execute();
    // A query returning no row yields 0.
    const qint64 value = query.next() ? query.value(0).toLongLong() : 0;
    query.close();
    return value;
}

std::optional<qint64> generatorValue(FirebirdTransaction &transaction, const QString &table, int dialect)
{
    try {
        // GEN_ID with step 0 reads the generator without advancing it.
        return firstValue(transaction, QStringLiteral("SELECT GEN_ID( ") +
                                           CatalogueName::listed(QStringLiteral("GEN_") + table, dialect) +
                                           QStringLiteral(", 0 ) FROM RDB$DATABASE"));
    } catch (const FirebirdError &) {
        // Any error, such as no generator of that name, leaves generatorValue empty; errors from
        // the count are not caught and end the listing.
        return std::nullopt;
    }
}

} // namespace

QList<TableListRow> TableList::read(FirebirdTransaction &transaction, bool countRecords)
{
    FirebirdConnection *connection = transaction.connection();
    if (!connection)
        throw FirebirdError(QStringLiteral("Conexão inexistente"));
    const int dialect = connection->dialect();

    QList<TableListRow> rows;
    for (const QString &name : connection->tableNames()) {
        TableListRow row;
        row.name = name;
        if (countRecords) {
            const qint64 count =
                firstValue(transaction, QStringLiteral("SELECT COUNT(*) AS NHX_CONTAGEM FROM ") +
                                            CatalogueName::listed(name, dialect));
            row.recordCount = QString::number(count);
            if (const std::optional<qint64> generator = generatorValue(transaction, name, dialect)) {
                row.generatorValue = QString::number(*generator);
                // A generator behind the row count gets generatorMark in front: count 120 with
                // generator 100 gives generatorMark followed by "100".
                if (*generator < count)
                    row.generatorValue.prepend(QLatin1String(generatorMark));
            }
        }
        rows.append(row);
    }
    return rows;
}
