/*
 * Holds a row set's select columns followed by its calculated ones, and rebuilds the upper-case
 * name index after every change so lookups ignore case.
 */
#include "RowSetColumns.h"

#include <stdexcept>

void RowSetColumns::setSelectColumns(const QList<ColumnInfo> &columns)
{
    m_select = columns;
    for (ColumnInfo &column : m_select)
        column.name = column.name.trimmed();
    reindex();
}

void RowSetColumns::addCalculated(const QString &name)
{
    ColumnInfo column;
    column.name = name;
    m_calculated.append(column);
    reindex();
}

const ColumnInfo &RowSetColumns::info(int column) const
{
    if (column < 0 || column >= count())
        throw std::out_of_range("RowSetColumns: column index out of range");
    // With 3 select columns, index 4 is calculated column 1.
    return column < selectCount() ? m_select.at(column) : m_calculated.at(column - selectCount());
}

int RowSetColumns::indexOf(const QString &name) const
{
    return m_index.value(name.trimmed().toUpper(), -1);
}

void RowSetColumns::reindex()
{
    m_index.clear();
    // Walking backwards lets an earlier column overwrite a later duplicate name, so the first one
    // wins.
    for (int i = count() - 1; i >= 0; --i)
        m_index.insert(info(i).name.toUpper(), i);
}
