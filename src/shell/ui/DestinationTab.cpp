/*
 * Lays out the destination tab: the open and clear buttons in a row above a horizontal splitter
 * that holds the destination table list and a grid for the rows. No data is loaded here; other
 * code fills the list and the grid and connects the buttons through the accessors.
 */
#include "shell/ui/DestinationTab.h"

#include "shell/ui/TableListWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

DestinationTab::DestinationTab(WorkspaceContext &, QWidget *parent)
    : QWidget(parent), m_tables(new TableListWidget), m_rows(new QTableView),
      m_abrir(new QPushButton(QStringLiteral("Abrir"))), m_limpar(new QPushButton(QStringLiteral("Limpar a Tabela")))
{
    setObjectName(QStringLiteral("Destino"));
    m_tables->setObjectName(QStringLiteral("w_TabelasF"));
    m_rows->setObjectName(QStringLiteral("GradeDestino"));
    m_rows->setAlternatingRowColors(true);
    // With NoEditTriggers no cell of the rows grid can be typed into; the grid only displays.
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_abrir->setObjectName(QStringLiteral("BitBtn6"));
    m_abrir->setToolTip(QStringLiteral("Abre a tabela escolhida do destino"));
    m_limpar->setObjectName(QStringLiteral("BotaoLimpaDestino"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_abrir);
    buttons->addWidget(m_limpar);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(m_tables);
    split->addWidget(m_rows);
    // A stretch factor of 3 on the rows grid gives it the larger share of any width the splitter
    // gains.
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);
    // A double-click on a table in the list clicks the open button, so both the double-click and
    // the button run whatever is connected to abrir's clicked signal.
    connect(m_tables, &QTableWidget::cellDoubleClicked, m_abrir, &QPushButton::click);
}
