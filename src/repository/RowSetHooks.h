#pragma once

#include "RowSetVerdict.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class RowSet;

// The points where the data module hangs its editing rules on a row set.
// Every hook is optional. A hook that returns a verdict may refuse: the row
// set shows the message once and the operation returns RowSet::Outcome::Aborted.
struct RowSetHooks
{
    using Check = std::function<RowSetVerdict(RowSet &)>;
    using Action = std::function<void(RowSet &)>;
    // Runs while a value is assigned to one column, before it is accepted.
    // It may replace the value (normalise it, keep only a code's first
    // letter, clear it) and may set other columns of the row.
    using ColumnCheck = std::function<RowSetVerdict(RowSet &, const QString &column, QVariant &value)>;

    Check beforeInsert; // may refuse a new row (nothing is added then)
    Action onNewRecord; // defaults of a new row; do not count as changes
    Check beforeEdit;   // may refuse editing the current row
    Action onEdit;      // the row has just entered editing (change stamps)
    Check beforePost;   // normalisation; may refuse the post
    Action afterPost;   // the row is written (and re-read) and back in browse
    Check beforeDelete; // may refuse the deletion
    // Runs in the row set's transaction just before the row's delete
    // statement, inside the same savepoint (also when held changes are
    // applied): the rows that belong to it go with it, or nothing goes.
    // Given the deleted row's values.
    std::function<void(RowSet &, const QVariantList &values)> deleting;
    Action afterDelete; // the row is gone
};
