/*
 * Connects to the model database, lists its tables, shows one table's statement and columns after
 * a double click, and asks ModelTables to copy that table into the source database. conectar
 * builds a fresh ModelTables from the "Configuracao" row set. abrir keeps the opened table's name
 * and columns, and copiar passes exactly that kept pair to ModelTables::copiar. The calls must
 * come in that order: copiar refuses, with a message, until a table has been opened and the source
 * database is open.
 */
#include "tools/ui/TContainer.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds a read-only table with single selection and one column per caption, whose first column
// stretches to the width. It starts with no rows; the callers set the row count and fill the
// items.
QTableWidget *list(const QString &name, const QStringList &captions)
{
    auto *table = new QTableWidget(0, int(captions.size()));
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return table;
}

} // namespace

TContainer::TContainer(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dados(dados), m_interaction(interaction),
      m_models(list(QStringLiteral("ListaDeModelos"), {QStringLiteral(" Lista de Modelos ")})),
      m_columns(list(QStringLiteral("Campos"), {QStringLiteral(" Campos"), QString()})),
      m_statement(new QPlainTextEdit),
      m_copy(new QPushButton(QStringLiteral("Copia a Estrutura da Tabela Selecionada")))
{
    setObjectName(QStringLiteral("Container"));
    setWindowTitle(QStringLiteral("Modelos para Downloads"));
    resize(900, 560);
    // The second "Campos" column only ever holds the "S" that abrir writes, so 20 pixels is
    // enough.
    m_columns->setColumnWidth(1, 20);
    m_statement->setObjectName(QStringLiteral("MemoTabela"));
    m_statement->setReadOnly(true);
    auto *connectButton = new QPushButton(QStringLiteral("Conectar ao Banco de Dados"));
    connect(connectButton, &QPushButton::clicked, this, [this] { conectar(); });
    connect(m_models, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (QTableWidgetItem *item = m_models->item(row, 0))
            abrir(item->text());
    });
    connect(m_copy, &QPushButton::clicked, this, [this] { copiar(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(connectButton);
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_models, 1);
    lists->addWidget(m_columns, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(lists, 1);
    layout->addWidget(m_statement);
}

TContainer::~TContainer() = default;

bool TContainer::conectar()
{
    std::optional<ConnectionParameters> model;
    try {
        // Reading the configuration may throw a FirebirdError. That is shown as an error, and the
        // method returns before m_tables or the list change.
        model = ModelTables::configured(m_dados.rowSet(QStringLiteral("Configuracao")));
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return false;
    }
    if (!model) {
        m_interaction.showMessage(ModelTables::notConfigured, UserInteraction::MessageKind::Warning);
        return false;
    }
    // Assigning a new ModelTables destroys any previous one. The list is then refilled with
    // whatever names the new object's conectar returns.
    m_tables = std::make_unique<ModelTables>(*model, m_interaction);
    const QStringList names = m_tables->conectar();
    m_models->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row)
        m_models->setItem(row, 0, new QTableWidgetItem(names.at(row)));
    m_models->setFocus();
    // The result comes from isConnected after the list was refilled. A failed connection can
    // therefore still leave the list holding whatever conectar returned.
    return m_tables->isConnected();
}

bool TContainer::abrir(const QString &table)
{
    // Nothing can be opened before conectar has created a ModelTables.
    if (!m_tables)
        return false;
    const std::optional<ModelTables::Opened> opened = m_tables->abrir(table);
    if (!opened)
        return false;
    // The name and columns are kept here so that copiar works on this table even if the selection
    // in the list later moves.
    m_openedTable = table;
    m_openedColumns = opened->columns;
    m_statement->setPlainText(opened->statement.join(u'\n'));
    m_columns->setRowCount(int(m_openedColumns.size()));
    for (int row = 0; row < m_openedColumns.size(); ++row) {
        // Names are trimmed only for display; m_openedColumns keeps them as ModelTables returned
        // them.
        m_columns->setItem(row, 0, new QTableWidgetItem(m_openedColumns.at(row).name.trimmed()));
        m_columns->setItem(row, 1, new QTableWidgetItem(QStringLiteral("S")));
    }
    return true;
}

bool TContainer::copiar()
{
    if (!m_tables || m_openedTable.isEmpty()) {
        m_interaction.showMessage(QStringLiteral("Escolha um modelo com duplo clique antes de copiar."));
        return false;
    }
    // The copy needs both the model connection in m_tables and the source database held by TDados.
    FirebirdConnection &source = m_dados.BancoOrigem();
    if (!source.isOpen()) {
        m_interaction.showMessage(QStringLiteral("Abra o banco de origem no painel de bancos antes de copiar."));
        return false;
    }
    // The button stays disabled while ModelTables::copiar runs and is enabled again when the call
    // returns.
    m_copy->setEnabled(false);
    const bool copied = m_tables->copiar(m_openedTable, m_openedColumns, source);
    m_copy->setEnabled(true);
    return copied;
}
