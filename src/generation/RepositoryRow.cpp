/*
 * Copies one row of a row set into a hash keyed by trimmed, upper-cased column names, and reads
 * columns back by upper-casing the name asked for. at() and current() build the copy; value(),
 * text() and integer() read it; set() adds or replaces a column.
 */
#include "generation/RepositoryRow.h"

#include "repository/RowSet.h"

RepositoryRow RepositoryRow::at(const RowSet &rowSet, int row)
{
    RepositoryRow copy;
    // Names are trimmed and upper-cased here, but value() only upper-cases, so a name asked for
    // with surrounding spaces does not match.
    for (int column = 0; column < rowSet.columnCount(); ++column)
        copy.m_values.insert(rowSet.columnName(column).trimmed().toUpper(), rowSet.valueAt(row, column));
    return copy;
}

RepositoryRow RepositoryRow::current(const RowSet &rowSet)
{
    // A closed row set, or one with no current row, gives an empty row, so callers can test
    // isEmpty() instead of a cursor.
    if (!rowSet.isOpen() || rowSet.currentRow() < 0)
        return RepositoryRow();
    return at(rowSet, rowSet.currentRow());
}

QVariant RepositoryRow::value(const QString &column) const
{
    return m_values.value(column.toUpper());
}

QString RepositoryRow::text(const QString &column) const
{
    const QVariant stored = value(column);
    return stored.isNull() ? QString() : stored.toString();
}

int RepositoryRow::integer(const QString &column, int fallback) const
{
    bool ok = false;
    // The text is trimmed first, so " 42 " gives 42. An empty text or one like "12a" fails toInt
    // and returns fallback.
    const int number = trimmed(column).toInt(&ok);
    return ok ? number : fallback;
}

void RepositoryRow::set(const QString &column, const QVariant &value)
{
    m_values.insert(column.toUpper(), value);
}
