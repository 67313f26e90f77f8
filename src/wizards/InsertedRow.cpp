/*
 * The key is caught by a state-change connection that lasts for one append only. The scope guard
 * removes it on every exit, including a thrown error.
 */
#include "wizards/InsertedRow.h"

#include "repository/RowSet.h"

#include <QScopeGuard>

namespace InsertedRow {

std::optional<QVariant> append(RowSet &rows, const RowSetWrite::Values &values)
{
    QVariant key;
    const QMetaObject::Connection watch =
        QObject::connect(&rows, &RowSet::stateChanged, &rows, [&rows, &key](RowSet::State state) {
            if (state == RowSet::State::Browse && rows.currentRow() >= 0)
                key = rows.value(rows.keyColumn());
        });
    const auto unwatch = qScopeGuard([&watch] { QObject::disconnect(watch); });
    if (!RowSetWrite::append(rows, values))
        return std::nullopt;
    // If the row set never reached browse with a current row, this is an invalid QVariant, not
    // nothing.
    return key;
}

} // namespace InsertedRow
