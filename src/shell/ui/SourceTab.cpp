/*
 * Builds a tab with a table list on the left and, on the right, a statement box, a read-only row
 * grid and a picture label, under a row of check boxes, buttons and a column-name box. A double
 * click on a listed table opens it through the shared TabelaFireBird of WorkspaceContext inside
 * m_context.run, writes its select lines into the statement box and points the grid at the table's
 * rows. The image buttons and the picture start hidden, and nothing here shows them again.
 */
#include "shell/ui/SourceTab.h"

#include "design/TabelaFireBird.h"
#include "repository/RowSetTableModel.h"
#include "shell/ui/TableListWidget.h"
#include "shell/ui/WorkspaceContext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

SourceTab::SourceTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_tables(new TableListWidget),
      m_countRecords(new QCheckBox(QStringLiteral("Contar Registros"))), m_statement(new QPlainTextEdit),
      m_rows(new QTableView),
      m_newTable(new QPushButton(QStringLiteral("Criar Nova Tabela\n para Pagina PHP"))),
      m_atualizar(new QPushButton(QStringLiteral("Atualizar"))),
      m_limpar(new QPushButton(QStringLiteral("Limpar a Tabela"))),
      m_lerImagens(new QCheckBox(QStringLiteral("Ler Imagens"))), m_imageColumn(new QLineEdit(QStringLiteral("FOTO"))),
      m_lerImagem(new QPushButton(QStringLiteral("Ler Imagem"))),
      m_apagarImagem(new QPushButton(QStringLiteral("Apagar Imagem"))),
      m_ajustarImagem(new QPushButton(QStringLiteral("Ajustar Imagem"))), m_foto(new QLabel)
{
    setObjectName(QStringLiteral("Origem"));
    m_tables->setObjectName(QStringLiteral("w_Tabelas"));
    m_countRecords->setObjectName(QStringLiteral("CheckBox6"));
    m_countRecords->setToolTip(QStringLiteral("Conta os registros e lê o generator de cada tabela"));
    m_statement->setObjectName(QStringLiteral("MemoConsultaOrigem"));
    m_rows->setObjectName(QStringLiteral("GradeOrigem"));
    m_rows->setAlternatingRowColors(true);
    // The grid only shows rows; its cells cannot be edited here.
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_newTable->setObjectName(QStringLiteral("BitBtn18"));

    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_countRecords);
    m_atualizar->setObjectName(QStringLiteral("BitBtn7"));
    m_limpar->setObjectName(QStringLiteral("BotaoApagar"));
    m_lerImagens->setObjectName(QStringLiteral("w_Imagem"));
    m_imageColumn->setObjectName(QStringLiteral("w_Campoimagem"));
    m_imageColumn->setToolTip(QStringLiteral("Campo da imagem"));
    m_imageColumn->setMaximumWidth(120);
    m_lerImagem->setObjectName(QStringLiteral("BtLerImagem"));
    m_apagarImagem->setObjectName(QStringLiteral("BtApagarImagem"));
    m_ajustarImagem->setToolTip(QStringLiteral("Ajusta a imagem ao quadro"));
    m_foto->setObjectName(QStringLiteral("Foto"));
    m_foto->setMinimumSize(160, 160);
    m_foto->setAlignment(Qt::AlignCenter);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_atualizar, m_limpar, m_lerImagens, m_imageColumn,
                                                            m_lerImagem, m_apagarImagem, m_ajustarImagem})
        buttons->addWidget(widget);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_lerImagem, m_apagarImagem, m_ajustarImagem, m_foto})
        widget->hide();
    buttons->addWidget(m_newTable);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto *split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("SplitterOrigem"));
    split->addWidget(m_tables);
    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(m_statement);
    right->addWidget(m_rows);
    right->addWidget(m_foto);
    // The row grid, at index 1, is the piece that takes extra height as the tab grows.
    right->setStretchFactor(1, 3);
    split->addWidget(right);
    split->setStretchFactor(1, 3);
    layout->addWidget(split, 1);
    // cellDoubleClicked also passes a column, which the slot ignores: the name is always read from
    // column 0 of the clicked row and trimmed; an empty cell gives no item and opens nothing.
    connect(m_tables, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (QTableWidgetItem *item = m_tables->item(row, 0))
            openTable(item->text().trimmed());
    });
}

void SourceTab::openTable(const QString &table)
{
    if (table.isEmpty())
        return;
    m_context.run([this, &table] {
        TabelaFireBird &tabela = m_context.tabela;
        tabela.Arquivo = table;
        tabela.AbrirArquivoFirebird(table, QString());
        m_statement->setPlainText(tabela.selectLines().join(u'\n'));
        // showRows comes after the open, so the grid follows whatever row set the open left in the
        // design dataset.
        showRows();
    });
}

void SourceTab::showRows()
{
    RowSet *rows = m_context.tabela.rows();
    auto *current = qobject_cast<RowSetTableModel *>(m_rows->model());
    // No row set yet, or the grid already showing this one, keeps the current model, so scroll
    // position and selection survive.
    if (!rows || (current && &current->rowSet() == rows))
        return;
    // The new model is parented to the view; the old one is deleted later, after setModel has let
    // go of it.
    m_rows->setModel(new RowSetTableModel(*rows, m_rows));
    if (current)
        current->deleteLater();
}
