/*
 * Lays out the visual map tab: the project's systems grid over the checkable "Exibir Somente
 * Fichas" button on the left, and the page map in a scroll area on the right, split side by side.
 * The tab keeps no data of its own. It turns a double click on the grid into systemChosen and the
 * button's toggle into onlySheetsToggled, and the receiver reads the state back through
 * onlySheets() and the accessors.
 */
#include "shell/ui/VisualMapTab.h"

#include "repository/TDados.h"
#include "shell/WorkspaceGridColumns.h"
#include "shell/ui/PageMapView.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/WorkspaceContext.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

VisualMapTab::VisualMapTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent),
      m_systems(new RowSetGrid(context.dados.Sistema(), WorkspaceGridColumns::systemGrid(), context.interaction)),
      m_map(new PageMapView), m_onlySheets(new QPushButton(QStringLiteral("Exibir Somente Fichas")))
{
    setObjectName(QStringLiteral("TelaVisualTab"));
    m_systems->setObjectName(QStringLiteral("DBGridSistema"));
    m_systems->setToolTip(QStringLiteral("Duplo clique escolhe o sistema"));
    // Only the edit key starts editing, so a double click is left to choosing the system.
    m_systems->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_systems->horizontalHeader()->setStretchLastSection(true);
    m_onlySheets->setObjectName(QStringLiteral("ExibirSomenteFichas"));
    m_onlySheets->setCheckable(true);
    m_onlySheets->setToolTip(QStringLiteral("Mostra só as páginas do tipo Ficha (Banco de Dados)"));
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_systems, 1);
    leftLayout->addWidget(m_onlySheets);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollTelaVisual"));
    scroll->setWidget(m_map);
    scroll->setWidgetResizable(true);
    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("SplitterTelaVisual"));
    split->addWidget(left);
    split->addWidget(scroll);
    // The map side takes all extra width; the starting widths are 220 for the grid and 900 for the
    // map.
    split->setStretchFactor(1, 1);
    split->setSizes({220, 900});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(split);
    // A double click anywhere on the grid, also on an empty one (which then
    // gets the project's first system).
    m_systems->viewport()->installEventFilter(this);
    // The toggle is forwarded without its bool; receivers ask onlySheets() for the state.
    connect(m_onlySheets, &QPushButton::toggled, this, &VisualMapTab::onlySheetsToggled);
}

bool VisualMapTab::eventFilter(QObject *watched, QEvent *event)
{
    // Item views get mouse events on their viewport, which is why the filter sits there; the
    // double click is swallowed, so the grid itself does not act on it.
    if (watched == m_systems->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        emit systemChosen();
        return true;
    }
    // Every other event goes on as usual.
    return QWidget::eventFilter(watched, event);
}

bool VisualMapTab::onlySheets() const
{
    return m_onlySheets->isChecked();
}
