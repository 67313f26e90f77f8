/*
 * Prints a row set as a header line made of the given column names, then one line per row, with
 * each cell written as its value's text.
 */
#include "shell/cli/RowSetListing.h"

#include "shell/cli/CliContext.h"

#include "repository/RowSet.h"

namespace RowSetListing {

void write(RowSet &rows, const QStringList &columns, CliContext &context)
{
    // Every row is fetched first so that rowCount() covers the whole result.
    rows.fetchAll();
    context.resultRow(columns);
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList cells;
        for (const QString &column : columns)
            cells << rows.valueAt(row, column).toString();
        context.resultRow(cells);
    }
}

} // namespace RowSetListing
