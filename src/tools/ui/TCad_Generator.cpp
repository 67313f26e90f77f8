/*
 * Builds the generator synchronisation dialog. Two read-only lists show the generators of
 * BancoOrigem and BancoFirebird, and three buttons run GeneratorSync commands. The source rows are
 * kept in m_sourceRows in list order, so a table row indexes that list directly. The destination
 * list is refilled after every command, keeping its selected row by index when it is still in
 * range. m_sourceRows starts empty, so atualizarGenerator does nothing until reload has read the
 * source.
 */
#include "tools/ui/TCad_Generator.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget *generatorList(const QString &name)
{
    // Four columns: name, id, system flag and current value, in the order fill writes them.
    auto *list = new QTableWidget(0, 4);
    list->setObjectName(name);
    list->setHorizontalHeaderLabels({QStringLiteral("Nome do Generator"), QStringLiteral("RDB$GENERATOR_ID"),
                                     QStringLiteral("RDB$SYSTEM_FLAG"), QStringLiteral("VALOR")});
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited and one whole row is selected at a time.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return list;
}

} // namespace

TCad_Generator::TCad_Generator(TDados &dados, UserInteraction &interaction, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_interaction(interaction),
      m_sync(dados.BancoOrigem(), dados.BancoFirebird(), interaction),
      m_source(generatorList(QStringLiteral("GeneratorsOrigem"))),
      m_destination(generatorList(QStringLiteral("GeneratorsDestino")))
{
    setObjectName(QStringLiteral("Cad_Generator"));
    setWindowTitle(QStringLiteral("Sincronização de Generators"));
    resize(900, 500);
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto *um = new QPushButton(QStringLiteral("Atualizar Generator"));
    auto *todos = new QPushButton(QStringLiteral("Atualizar Todos os Generator"));
    auto *estrutura = new QPushButton(QStringLiteral("Sincronizar Estrutura do Destino"));
    for (QPushButton *button : {um, todos, estrutura})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto *lists = new QHBoxLayout;
    for (const auto &[caption, list] : {std::pair{QStringLiteral("Origem"), m_source},
                                        std::pair{QStringLiteral("Destino"), m_destination}}) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(caption));
        column->addWidget(list, 1);
        lists->addLayout(column, 1);
    }
    layout->addLayout(lists, 1);
    connect(um, &QPushButton::clicked, this, [this] { atualizarGenerator(); });
    connect(todos, &QPushButton::clicked, this, [this] { atualizarTodos(); });
    connect(estrutura, &QPushButton::clicked, this, [this] { sincronizarEstrutura(); });
    // Only a move in the source list while it has focus selects the matching destination row;
    // changes made by code while it lacks focus do not.
    connect(m_source, &QTableWidget::currentCellChanged, this, [this] {
        if (m_source->hasFocus())
            followSource();
    });
}

void TCad_Generator::fill(QTableWidget *list, const QList<GeneratorSync::Generator> &generators)
{
    // The row count is set to the generator count first, so an empty list empties the table.
    list->setRowCount(int(generators.size()));
    for (int row = 0; row < generators.size(); ++row) {
        const GeneratorSync::Generator &g = generators.at(row);
        const QStringList cells{g.trimmedName(), QString::number(g.id), QString::number(g.systemFlag),
                                QString::number(g.valor)};
        for (int column = 0; column < cells.size(); ++column)
            list->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

void TCad_Generator::reload()
{
    try {
        // m_sourceRows is replaced only when the read succeeds; on error the old rows and table
        // stay, and the destination is still reloaded.
        m_sourceRows = GeneratorSync::list(m_dados.BancoOrigem());
        fill(m_source, m_sourceRows);
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    reloadDestination();
}

void TCad_Generator::reloadDestination()
{
    // The row is read before the refill and selected again only if still in range: row 7 with 5
    // rows now listed is not reselected.
    const int row = m_destination->currentRow();
    try {
        fill(m_destination, GeneratorSync::list(m_dados.BancoFirebird()));
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    if (row >= 0 && row < m_destination->rowCount())
        m_destination->selectRow(row);
}

void TCad_Generator::followSource()
{
    const int row = m_source->currentRow();
    // Rows outside m_sourceRows, including -1 for no current cell, are ignored.
    if (row < 0 || row >= m_sourceRows.size())
        return;
    const QString name = m_sourceRows.at(row).trimmedName();
    for (int i = 0; i < m_destination->rowCount(); ++i)
        if (m_destination->item(i, 0) && m_destination->item(i, 0)->text() == name) {
            m_destination->selectRow(i);
            return;
        }
}

void TCad_Generator::atualizarGenerator()
{
    // Does nothing when no source row is current.
    const int row = m_source->currentRow();
    if (row < 0 || row >= m_sourceRows.size())
        return;
    m_sync.atualizarGenerator(m_sourceRows.at(row));
    reloadDestination();
}

void TCad_Generator::atualizarTodos()
{
    // Focus goes to the source list first, so later moves there keep selecting the matching
    // destination.
    m_source->setFocus();
    try {
        m_sync.atualizarTodos();
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    reloadDestination();
}

void TCad_Generator::sincronizarEstrutura()
{
    try {
        m_sync.sincronizarEstrutura();
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    // The destination is refilled even when the command raised an error.
    reloadDestination();
}
