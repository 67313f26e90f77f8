/*
 * Shows a read-only table of table name, record count and generator value, where only one whole
 * row can be selected at a time. setRows replaces every row and then works out a minimum width
 * from the widest name. names and currentName read the first column back, trimmed.
 */
#include "shell/ui/TableListWidget.h"

#include <QHeaderView>
#include <QScrollBar>

TableListWidget::TableListWidget(QWidget *parent) : QTableWidget(0, 3, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("Registros"), QStringLiteral("Generator")});
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
}

void TableListWidget::setRows(const QList<TableListRow> &rows)
{
    // clearContents keeps the header labels set in the constructor; setRowCount then shrinks or
    // grows the table to match the new list exactly.
    clearContents();
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        auto *name = new QTableWidgetItem(rows.at(row).name);
        name->setToolTip(rows.at(row).name);
        setItem(row, 0, name);
        setItem(row, 1, new QTableWidgetItem(rows.at(row).recordCount));
        setItem(row, 2, new QTableWidgetItem(rows.at(row).generatorValue));
    }
    // Every name counts, not only the rows in view; upper-case names are wide.
    int names = horizontalHeader()->sectionSizeHint(0);
    for (const TableListRow &row : rows)
        names = qMax(names, fontMetrics().horizontalAdvance(row.name) + 2 * fontMetrics().averageCharWidth() + 8);
    const int others = horizontalHeader()->sectionSizeHint(1) + horizontalHeader()->sectionSizeHint(2);
    const int wanted = names + qMax(others, sizeHintForColumn(1) + sizeHintForColumn(2)) +
                       verticalHeader()->sizeHint().width() + verticalScrollBar()->sizeHint().width() +
                       2 * frameWidth();
    // Capped at 48 widths of 'W', so one very long name cannot widen the list without limit; that
    // name then shows whole only in its tool tip.
    setMinimumWidth(qMin(wanted, fontMetrics().horizontalAdvance(QLatin1Char('W')) * 48));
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
