/*
 * Keeps an ordered list of held row changes. Ids come from a counter that is pre-incremented, so 0
 * never names a change. Posting or deleting a row that already has a change folds into that change
 * instead of adding another.
 */
#include "RowSetPendingChanges.h"

#include <stdexcept>

const RowSetPendingChanges::Change &RowSetPendingChanges::change(int id) const
{
    const int index = indexOf(id);
    if (index < 0)
        throw std::out_of_range("RowSetPendingChanges: unknown change");
    return m_changes.at(index);
}

int RowSetPendingChanges::recordPost(int id, const QVariantList &original, const QVariantList &values,
                                     const QString &context)
{
    const int index = indexOf(id);
    if (index >= 0) {
        m_changes[index].values = values;
        return id;
    }
    Change change;
    change.id = ++m_lastId;
    // An empty original marks an insert, which alone keeps the context; a repeated post above only
    // replaces the values.
    change.kind = original.isEmpty() ? Kind::Insert : Kind::Update;
    change.values = values;
    change.original = original;
    if (change.kind == Kind::Insert)
        change.context = context;
    m_changes.append(change);
    return change.id;
}

void RowSetPendingChanges::recordDelete(int id, const QVariantList &original)
{
    const int index = indexOf(id);
    // Deleting a held insert drops it, so nothing reaches the database; a held update turns into a
    // delete that keeps its original values.
    if (index >= 0 && m_changes.at(index).kind == Kind::Insert) {
        m_changes.removeAt(index);
        return;
    }
    if (index >= 0) {
        m_changes[index].kind = Kind::Delete;
        m_changes[index].values.clear();
        return;
    }
    Change change;
    change.id = ++m_lastId;
    change.kind = Kind::Delete;
    change.original = original;
    m_changes.append(change);
}

int RowSetPendingChanges::changeForKey(int keyColumn, const QVariant &key) const
{
    if (keyColumn < 0 || key.isNull())
        return 0;
    for (const Change &change : m_changes) {
        // Matches on original values only, so inserts, which have none, are never found by key.
        if (change.kind != Kind::Insert && keyColumn < change.original.size() &&
            change.original.at(keyColumn) == key)
            return change.id;
    }
    return 0;
}

QList<int> RowSetPendingChanges::insertsIn(const QString &context) const
{
    QList<int> ids;
    for (const Change &change : m_changes) {
        if (change.kind == Kind::Insert && change.context == context)
            ids.append(change.id);
    }
    return ids;
}

int RowSetPendingChanges::indexOf(int id) const
{
    // Id 0 means no change, so it never matches.
    if (id == 0)
        return -1;
    for (int i = 0; i < m_changes.size(); ++i) {
        if (m_changes.at(i).id == id)
            return i;
    }
    return -1;
}
