#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class RowSet;

// One repository row copied out of its row set, so that a generator can read
// a page's blocks and fields in any order without moving the workspace's
// cursors. Column names are matched without regard to case.
class RepositoryRow
{
  public:
    RepositoryRow() = default;
    // The row set's row at index (every column, calculated ones included).
    static RepositoryRow at(const RowSet &rowSet, int row);
    // The current row; an empty row when there is none.
    static RepositoryRow current(const RowSet &rowSet);

    bool isEmpty() const { return m_values.isEmpty(); }
    QVariant value(const QString &column) const;
    // The stored text ("" for null), not trimmed: code fragments keep their layout.
    QString text(const QString &column) const;
    QString trimmed(const QString &column) const { return text(column).trimmed(); }
    // A one-letter flag compared after trimming ("S", "N", "T", ...).
    bool is(const QString &column, const QString &flag) const { return trimmed(column) == flag; }
    int integer(const QString &column, int fallback = 0) const;

    void set(const QString &column, const QVariant &value);

  private:
    QHash<QString, QVariant> m_values; // upper-case names
};
