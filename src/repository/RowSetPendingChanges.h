#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The changes a row set in cached-updates mode holds until they are applied:
// one entry per row, in the order the rows were first changed, merged as the
// row changes again (an insert edited stays one insert, an edited row deleted
// becomes one delete of the row as the database has it, an insert deleted
// disappears). They outlive reopening the row set, so moving a master to
// another row and back loses nothing.
class RowSetPendingChanges
{
  public:
    enum class Kind { Insert, Update, Delete };

    struct Change
    {
        int id = 0;
        Kind kind = Kind::Insert;
        QVariantList values;   // the row as it should become (empty for a delete)
        QVariantList original; // the row as the database has it (empty for an insert)
        QString context;       // insert only: the select and parameters it belongs to
    };

    bool isEmpty() const { return m_changes.isEmpty(); }
    const QList<Change> &changes() const { return m_changes; }
    const Change &change(int id) const;

    // A row was posted. id is the change the row already shows (0: none), and
    // original is empty for a new row. Returns the change the row shows now.
    int recordPost(int id, const QVariantList &original, const QVariantList &values, const QString &context);
    // A row was deleted; original is the row as it was read.
    void recordDelete(int id, const QVariantList &original);

    // The update or delete held for the database row whose key column holds
    // key; 0 when there is none.
    int changeForKey(int keyColumn, const QVariant &key) const;
    // The inserts made under this select and parameters, in order.
    QList<int> insertsIn(const QString &context) const;

    void clear() { m_changes.clear(); }

  private:
    int indexOf(int id) const;

    QList<Change> m_changes;
    int m_lastId = 0;
};
