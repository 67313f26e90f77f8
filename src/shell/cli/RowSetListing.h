#pragma once

#include <QStringList>

class CliContext;
class RowSet;

// Writes the rows of a row set as a listing on standard output: a header
// line with the column names, then one line per row, tab-separated.
namespace RowSetListing {

void write(RowSet &rows, const QStringList &columns, CliContext &context);

} // namespace RowSetListing
