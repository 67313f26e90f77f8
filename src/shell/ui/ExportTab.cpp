/*
 * Builds the export tab. The layout stacks a row of transfer buttons, a form for destination, key,
 * generator and trigger, a hidden warning label, and a page set. The page set holds the two column
 * grids side by side, the insert statement and a read-only log. The only behaviour wired here is
 * the generator check box hiding the trigger row; every button is left for other code to connect
 * through the accessors. gridPanel fills the per-grid button arrays, so organizar(),
 * gravarEsquema() and lerEsquema() return null for an index until its panel is built.
 */
#include "shell/ui/ExportTab.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The grids start with zero rows. The source grid has 4 columns and the destination grid 6, and
// these counts must match the header lists and width arrays below.
ExportTab::ExportTab(WorkspaceContext &, QWidget *parent)
    : QWidget(parent), m_generator(new QLineEdit), m_key(new QLineEdit), m_destination(new QLineEdit),
      m_trigger(new QLineEdit), m_useGenerator(new QCheckBox(QStringLiteral("Usar Generator"))),
      m_warning(new QLabel(QStringLiteral("ATENÇÃO! Tabelas com quantidade de Campos Diferentes"))),
      m_sourceGrid(new QTableWidget(0, 4)), m_destinationGrid(new QTableWidget(0, 6)), m_insert(new QPlainTextEdit),
      m_log(new QPlainTextEdit), m_pages(new QTabWidget),
      m_inserir(new QPushButton(QStringLiteral("Inserir dados para o Destino"))),
      m_inserirOuAtualizar(new QPushButton(QStringLiteral("Inserir ou Atualizar o Destino"))),
      m_atualizar(new QPushButton(QStringLiteral("Atualizar o Destino"))), m_mais(new QPushButton(QStringLiteral("+"))),
      m_menos(new QPushButton(QStringLiteral("-"))),
      m_exportarGenerator(new QPushButton(QStringLiteral("Exportar Generator")))
{
    setObjectName(QStringLiteral("ExportarDados"));
    m_inserir->setObjectName(QStringLiteral("BitBtn2"));
    m_inserirOuAtualizar->setObjectName(QStringLiteral("BitBtn13"));
    m_atualizar->setObjectName(QStringLiteral("BitBtn4"));
    m_atualizar->setToolTip(QStringLiteral("Atualiza as linhas do destino que têm a mesma chave da origem"));
    m_mais->setObjectName(QStringLiteral("Mais"));
    m_mais->setToolTip(QStringLiteral("Soma 1 à Ordem de cada campo numerado do destino"));
    m_menos->setObjectName(QStringLiteral("Menos"));
    m_menos->setToolTip(QStringLiteral("Subtrai 1 da Ordem de cada campo numerado do destino"));
    m_exportarGenerator->setObjectName(QStringLiteral("SpeedButton29"));
    m_exportarGenerator->setToolTip(QStringLiteral("Leva o valor de cada generator da origem para o destino"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    // The buttons are laid out left to right in the order of this list, and the stretch after them
    // keeps them packed to the left.
    for (QPushButton *button : {m_inserir, m_inserirOuAtualizar, m_atualizar, m_mais, m_menos, m_exportarGenerator})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto *form = new QFormLayout;
    m_destination->setObjectName(QStringLiteral("w_Destino"));
    m_key->setObjectName(QStringLiteral("w_Chave"));
    m_generator->setObjectName(QStringLiteral("w_Generator"));
    m_generator->setToolTip(QStringLiteral("Caso nao Exista Generator associado para um trigger na tabela\n"
                                           "Favor limpar o nome do Generator"));
    m_useGenerator->setObjectName(QStringLiteral("CheckBox1"));
    m_trigger->setObjectName(QStringLiteral("w_Trigger"));
    auto *triggerLabel = new QLabel(QStringLiteral("Trigger de Inserção"));
    // Ticking "Usar Generator" hides the trigger box and its label, and unticking shows them. The
    // box starts unticked and no toggle fires at construction, so both start visible. Giving
    // m_trigger as the context drops the connection when that box is destroyed.
    connect(m_useGenerator, &QCheckBox::toggled, m_trigger, [this, triggerLabel](bool ticked) {
        m_trigger->setVisible(!ticked);
        triggerLabel->setVisible(!ticked);
    });
    form->addRow(QStringLiteral("Destino"), m_destination);
    form->addRow(QStringLiteral("Chave"), m_key);
    form->addRow(QStringLiteral("Generator"), m_generator);
    form->addRow(m_useGenerator);
    form->addRow(triggerLabel, m_trigger);
    layout->addLayout(form);
    m_warning->setObjectName(QStringLiteral("AvisoCampos"));
    m_warning->setStyleSheet(QStringLiteral("color: red"));
    // The field-count warning starts hidden, and nothing in this class shows it; it appears only
    // through warning().
    m_warning->hide();
    layout->addWidget(m_warning);

    m_sourceGrid->setObjectName(QStringLiteral("Tab1"));
    m_sourceGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Ordem"), QStringLiteral("Campo"), QStringLiteral("Tipo"), QStringLiteral("Tamanho")});
    m_destinationGrid->setObjectName(QStringLiteral("Tab2"));
    m_destinationGrid->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QStringLiteral("Campo"),
                                                  QStringLiteral("Tipo"), QStringLiteral("Tamanho"),
                                                  QStringLiteral("Padrão p/ null"), QStringLiteral("Casas Decimais")});
    // A width of -1 leaves that column at its default width, here the field name column of each
    // grid, because the loops skip non-positive entries. The loop bounds 4 and 6 must stay equal
    // to the array lengths and the grids' column counts.
    const int sourceWidths[] = {40, -1, 130, 90};
    const int destinationWidths[] = {40, -1, 130, 80, 83, 95};
    for (int i = 0; i < 4; ++i)
        if (sourceWidths[i] > 0)
            m_sourceGrid->setColumnWidth(i, sourceWidths[i]);
    for (int i = 0; i < 6; ++i)
        if (destinationWidths[i] > 0)
            m_destinationGrid->setColumnWidth(i, destinationWidths[i]);

    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("SplitterExportar"));
    // Index 0 goes with the source grid and 1 with the destination grid, the same numbering the
    // accessors use. The splitter takes ownership of both panels.
    split->addWidget(gridPanel(m_sourceGrid, 0, QStringLiteral("Gravar Esquema da Planilha")));
    split->addWidget(gridPanel(m_destinationGrid, 1, QStringLiteral("Gravar Esquema do Banco")));
    m_pages->addTab(split, QStringLiteral("Campos"));
    m_insert->setObjectName(QStringLiteral("Memo2"));
    // The placeholder states the rule for an empty statement, but nothing in this class builds the
    // statement.
    m_insert->setPlaceholderText(QStringLiteral("Vazio: o comando de inserção é montado com os campos do destino"));
    m_pages->addTab(m_insert, QStringLiteral("SQL Inserção"));
    m_log->setObjectName(QStringLiteral("LogImporta"));
    // The log is read-only, so only code holding log() can write to it.
    m_log->setReadOnly(true);
    m_pages->addTab(m_log, QStringLiteral("Log"));
    layout->addWidget(m_pages, 1);
}

// Wraps a grid in a margin-free panel under a row of organise, save and read buttons, and stores
// the buttons in slot index of the three member arrays. index must be 0 or 1, the size of those
// arrays. Calling it again with the same index replaces the stored pointers, and the earlier
// buttons then stay in their panel but are no longer reachable through the accessors.
QWidget *ExportTab::gridPanel(QTableWidget *grid, int index, const QString &saveCaption)
{
    auto *panel = new QWidget;
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_organizar[index] = new QPushButton(QStringLiteral("Organizar por Campo"));
    m_gravar[index] = new QPushButton(saveCaption);
    m_ler[index] = new QPushButton(QStringLiteral("..."));
    m_ler[index]->setToolTip(QStringLiteral("Ler esquema"));
    auto *row = new QHBoxLayout;
    for (QPushButton *button : {m_organizar[index], m_gravar[index], m_ler[index]})
        row->addWidget(button);
    row->addStretch(1);
    panelLayout->addLayout(row);
    panelLayout->addWidget(grid, 1);
    return panel;
}
