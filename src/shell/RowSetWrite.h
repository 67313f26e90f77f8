#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class RowSet;

// Writing one row through a repository row set the way a user would: the
// row enters insert or edit, each value is assigned (so the column checks
// see it) and the row is posted. False when a rule refused, whose message
// has been shown; the row set is then back in browse state. Database errors
// are thrown, also with the row set back in browse state.
namespace RowSetWrite {

using Values = QList<QPair<QString, QVariant>>;

bool append(RowSet &rows, const Values &values);
// The current row.
bool edit(RowSet &rows, const Values &values);

} // namespace RowSetWrite
