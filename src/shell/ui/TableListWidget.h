#pragma once

#include "design/TableListRow.h"

#include <QTableWidget>

// A table list of the "Origem" or "Destino" tab (`w_Tabelas`, `w_TabelasF`):
// table name, record count and generator value.
class TableListWidget : public QTableWidget
{
    Q_OBJECT

  public:
    explicit TableListWidget(QWidget *parent = nullptr);

    void setRows(const QList<TableListRow> &rows);
    QStringList names() const;
    // The table of the current row; empty when none.
    QString currentName() const;
};
