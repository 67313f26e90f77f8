#pragma once

#include "platform/ColumnInfo.h"

#include <QHash>
#include <QList>
#include <QString>

// The columns of a row set: those its select returns, then its calculated
// ones. Names are looked up without regard to case, as Firebird reports them
// in upper case while callers write them as they please.
class RowSetColumns
{
  public:
    // Replaces the select's columns (calculated ones stay after them).
    void setSelectColumns(const QList<ColumnInfo> &columns);
    void addCalculated(const QString &name);

    int count() const { return int(m_select.size() + m_calculated.size()); }
    int selectCount() const { return int(m_select.size()); }
    bool isCalculated(int column) const { return column >= selectCount(); }
    QString name(int column) const { return info(column).name; }
    const ColumnInfo &info(int column) const;
    // -1 when there is no such column; the first of equal names wins.
    int indexOf(const QString &name) const;

  private:
    void reindex();

    QList<ColumnInfo> m_select;
    QList<ColumnInfo> m_calculated;
    QHash<QString, int> m_index; // upper-case name -> column
};
