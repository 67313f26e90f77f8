#include "shell/ui/TableListWidget.h"

#include <QHeaderView>

TableListWidget::TableListWidget(QWidget *parent) : QTableWidget(0, 3, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("Registros"), QStringLiteral("Generator")});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
}

void TableListWidget::setRows(const QList<TableListRow> &rows)
{
    clearContents();
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        setItem(row, 0, new QTableWidgetItem(rows.at(row).name));
        setItem(row, 1, new QTableWidgetItem(rows.at(row).recordCount));
        setItem(row, 2, new QTableWidgetItem(rows.at(row).generatorValue));
    }
}

QStringList TableListWidget::names() const
{
    QStringList list;
    for (int row = 0; row < rowCount(); ++row)
        list.append(item(row, 0) ? item(row, 0)->text().trimmed() : QString());
    return list;
}

QString TableListWidget::currentName() const
{
    const int row = currentRow();
    return row >= 0 && item(row, 0) ? item(row, 0)->text().trimmed() : QString();
}
