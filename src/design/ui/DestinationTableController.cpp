/*
 * Runs the destination tab's commands on a TabelaF built from the workspace's data. Opening reads
 * the table name from the selected list row, loads it inside the context's run wrapper, shows its
 * rows and signals the table and key. Emptying and refreshing reuse the open table's name. A
 * transfer calls release before writing and refresh afterwards, so the view never keeps a model
 * over rows being rewritten.
 */
#include "design/ui/DestinationTableController.h"

#include "design/transfer/TableCleaner.h"
#include "repository/RowSet.h"
#include "repository/RowSetTableModel.h"
#include "repository/TDados.h"
#include "shell/ui/DestinationTab.h"
#include "shell/ui/TableListWidget.h"
#include "shell/ui/WorkspaceContext.h"

#include <QPushButton>
#include <QTableView>

DestinationTableController::DestinationTableController(WorkspaceContext &context, DestinationTab *tab,
                                                       QObject *parent)
    : QObject(parent), m_context(context), m_tab(tab), m_tabelaF(context.dados)
{
    connect(tab->abrir(), &QPushButton::clicked, this, [this] { abrir(); });
    connect(tab->limpar(), &QPushButton::clicked, this, [this] { limpar(); });
}

void DestinationTableController::abrir()
{
    // Only column 0 of the current row is read, and a missing row or a blank name does nothing.
    const int row = m_tab->tables()->currentRow();
    QTableWidgetItem *item = row >= 0 ? m_tab->tables()->item(row, 0) : nullptr;
    if (!item || item->text().trimmed().isEmpty())
        return;
    const QString table = item->text().trimmed();
    // The view and listeners are updated only when the open succeeded inside run.
    if (m_context.run([this, &table] { m_tabelaF.abrir(table); })) {
        showRows();
        emit opened(m_tabelaF.table(), m_tabelaF.key());
    }
}

void DestinationTableController::limpar()
{
    // With no table open there is nothing to empty.
    if (m_tabelaF.table().isEmpty())
        return;
    bool emptied = false;
    m_context.run([this, &emptied] {
        emptied = TableCleaner::limpar(m_context.dados.BancoFirebird(), m_tabelaF.table(),
                                       TableCleaner::Side::Destination, m_context.interaction);
    });
    // Rows are reloaded only when TableCleaner reports that the table was emptied, not after a
    // refusal or a failure.
    if (emptied)
        refresh();
}

void DestinationTableController::release()
{
    QAbstractItemModel *old = m_tab->rows()->model();
    // The model is detached before deletion so the view never points at a deleted model.
    m_tab->rows()->setModel(nullptr);
    delete old;
    m_tabelaF.close();
}

void DestinationTableController::refresh()
{
    if (m_tabelaF.table().isEmpty())
        return;
    const QString table = m_tabelaF.table();
    // Reopening under the same name reloads the rows. showRows runs whether or not the reopen
    // succeeded.
    m_context.run([this, &table] { m_tabelaF.abrir(table); });
    showRows();
}

void DestinationTableController::showRows()
{
    QAbstractItemModel *old = m_tab->rows()->model();
    RowSet *rows = m_tabelaF.rows();
    // The new model is parented to the view. A null rows pointer leaves the view empty.
    m_tab->rows()->setModel(rows ? new RowSetTableModel(*rows, m_tab->rows()) : nullptr);
    if (old)
        old->deleteLater();
}
