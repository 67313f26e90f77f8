#pragma once

#include "design/TableListRow.h"

#include <QTableWidget>

// A table list of the "Origem" or "Destino" tab (`w_Tabelas`, `w_TabelasF`):
// table name, record count and generator value. It asks for the width its
// longest table name needs (up to about 48 characters), so the splitter
// beside it never cuts the names; a longer one shows whole in its tool tip.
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
