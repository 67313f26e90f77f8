/*
 * Builds the vertical-menu tab: a toolbar (navigator, generate, link, active-only switch) above a
 * splitter with the MenuVert items grid plus its HTTP field, and a read-only list of the project's
 * pages. entered() re-filters the items and reloads the pages from PAGINAS; vincular() writes the
 * chosen page's file name into the current item's HTTP. Every user action runs through
 * WorkspaceContext::run, so a database or generation error becomes a message instead of leaving
 * the slot.
 */
#include "shell/ui/VerticalMenuTab.h"

#include "generation/GenerationDriver.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"
#include "shell/WorkspaceGridColumns.h"
#include "shell/WorkspaceQuery.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/RecordNavigator.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "shell/ui/WorkspaceContext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

VerticalMenuTab::VerticalMenuTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_grid(new RowSetGrid(context.dados.rowSet(QStringLiteral("MenuVert")), WorkspaceGridColumns::verticalMenuGrid(),
                            context.interaction)),
      m_pages(new QTableWidget(0, 2)),
      m_onlyActive(new QCheckBox(QStringLiteral("Visualizar Somente itens Ativos do Menu")))
{
    setObjectName(QStringLiteral("MenuVertical"));
    m_grid->setObjectName(QStringLiteral("DBGridMenuVertical"));
    RowSet &items = m_grid->rowSet();
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *gerar = new QPushButton(QStringLiteral("Gerar Tela de Menu Vertical"));
    gerar->setToolTip(QStringLiteral("Gera a página do menu vertical"));
    connect(gerar, &QPushButton::clicked, this, [this] { m_context.run([this] { m_context.driver.BitBtn10Click(); }); });
    auto *vincularButton = new QPushButton(QStringLiteral("Vincular Item de menu a Página Abaixo"));
    connect(vincularButton, &QPushButton::clicked, this, [this] { m_context.run([this] { vincular(); }); });
    // Checked before the toggled connection exists, so construction does not filter or open the
    // items; that first happens in entered().
    m_onlyActive->setChecked(true);
    connect(m_onlyActive, &QCheckBox::toggled, this, [this] { m_context.run([this] { filterItems(); }); });
    top->addWidget(new RecordNavigator(items));
    top->addWidget(gerar);
    top->addWidget(vincularButton);
    top->addWidget(m_onlyActive);
    top->addStretch(1);
    layout->addLayout(top);

    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("SplitterMenuVertical"));
    auto *itemsPanel = new QWidget;
    auto *itemsLayout = new QVBoxLayout(itemsPanel);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    itemsLayout->addWidget(m_grid, 1);
    auto *http = new QLineEdit;
    http->setObjectName(QStringLiteral("HTTP"));
    http->setMaxLength(100);
    // Binds this edit to the HTTP column of the items row set, the column vincular() writes.
    new RowSetTextBinding(items, QStringLiteral("HTTP"), http, context.interaction);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("HTTP"), http);
    itemsLayout->addLayout(form);
    split->addWidget(itemsPanel);
    m_pages->setObjectName(QStringLiteral("PaginasDoProjeto"));
    // Two columns, matching the two selected in entered(); column 1 holds the file name that
    // vincular() reads.
    m_pages->setHorizontalHeaderLabels({QStringLiteral("TITULO"), QStringLiteral("NOMEARQUIVO")});
    m_pages->horizontalHeader()->setStretchLastSection(true);
    m_pages->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pages->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only and single-row: the list only picks the page to link to.
    m_pages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pages->setAlternatingRowColors(true);
    split->addWidget(m_pages);
    layout->addWidget(split, 1);
}

void VerticalMenuTab::filterItems()
{
    RowSet &items = m_grid->rowSet();
    // Only the filter line of the MenuVert select is replaced; checked, it keeps the page's items
    // whose ATIVO is 'S', unchecked it keeps all of the page's items.
    const int line = RowSetDefinitions::byName(QStringLiteral("MenuVert")).filterLine;
    items.setSelectLine(line, m_onlyActive->isChecked() ? QStringLiteral("WHERE PAGINA = :INDICE AND ATIVO = 'S'")
                                                        : QStringLiteral("WHERE PAGINA = :INDICE"));
    // An open set is refreshed so the new line takes effect; a closed one is opened for the first
    // time.
    if (items.isOpen())
        items.refresh();
    else
        items.open();
}

void VerticalMenuTab::entered()
{
    // Filter and page list run as one command: if filtering throws, the page list is not reloaded
    // and only one message is shown.
    m_context.run([this] {
        filterItems();
        const QList<QVariantList> pages = WorkspaceQuery::rows(
            m_context.dados.TransBancoProjeto(),
            QStringLiteral("SELECT TITULO, NOMEARQUIVO FROM PAGINAS WHERE PROJETO = :PROJETO ORDER BY TITULO"),
            {{QStringLiteral("PROJETO"), m_context.rows.project()}});
        // Sizing to the result first drops rows left from an earlier project; each remaining row
        // gets both cells replaced.
        m_pages->setRowCount(int(pages.size()));
        for (int row = 0; row < pages.size(); ++row) {
            m_pages->setItem(row, 0, new QTableWidgetItem(pages.at(row).at(0).toString()));
            m_pages->setItem(row, 1, new QTableWidgetItem(pages.at(row).at(1).toString()));
        }
    });
}

bool VerticalMenuTab::vincular()
{
    RowSet &items = m_grid->rowSet();
    const int row = m_pages->currentRow();
    // Writes nothing and returns false when the items are closed, no item is current, no page is
    // selected, or the selected row has no file name cell.
    if (!items.isOpen() || items.currentRow() < 0 || row < 0 || !m_pages->item(row, 1))
        return false;
    // The page's NOMEARQUIVO plus ".asp" goes into HTTP, so "clientes" becomes "clientes.asp"; the
    // result of the write is returned.
    return RowSetWrite::edit(items, {{QStringLiteral("HTTP"), m_pages->item(row, 1)->text() + QStringLiteral(".asp")}});
}
