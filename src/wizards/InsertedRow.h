#pragma once

#include "shell/RowSetWrite.h"

#include <QVariant>

#include <optional>

class RowSet;

// Appending a row through a repository row set (see RowSetWrite) when the
// caller needs the key the database gave it: the wizards link the blocks of
// a new page to the page, and the fields to the block. After a post the row
// set re-reads its rows and, when its filter leaves the new row out, stands
// on another one, so the key is taken as the row leaves insert state.
namespace InsertedRow {

// Nothing when a rule refused (its message has been shown); database errors
// are thrown with the row set back in browse state.
std::optional<QVariant> append(RowSet &rows, const RowSetWrite::Values &values);

} // namespace InsertedRow
