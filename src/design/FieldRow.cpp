/*
 * Adapts the current Campos row for the builders: writes go through RowSet::setValue, and any
 * outcome other than Done becomes a Refused exception; reads return the row set's current value.
 */
#include "design/FieldRow.h"

#include "repository/RowSet.h"

void FieldRow::set(const QString &column, const QVariant &value)
{
    if (m_campos.setValue(column, value) != RowSet::Outcome::Done)
        throw Refused{};
}

QVariant FieldRow::value(const QString &column) const
{
    return m_campos.value(column);
}

QString FieldRow::text(const QString &column) const
{
    return value(column).toString();
}

bool FieldRow::isEmpty(const QString &column) const
{
    const QVariant current = value(column);
    return current.isNull() || current.toString().isEmpty();
}
