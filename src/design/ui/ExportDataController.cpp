/*
 * Drives the export tab: it fills the source and destination grids from both open tables, edits
 * and saves the mapping, and starts transfers. The grids are the mapping's only store. Each edit
 * reads them into a TransferMapping with mapping(), changes it and writes it back with setMapping.
 * A transfer trims that mapping, builds the options from the tab's fields, lets go of the
 * destination's rows and runs TableTransfer under a cancellable progress dialog. It then shows the
 * log and reloads the destination.
 */
#include "design/ui/ExportDataController.h"

#include "design/TabelaFireBird.h"
#include "design/transfer/MappingSchemaFile.h"
#include "design/ui/DestinationTableController.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"
#include "shell/ui/ExportTab.h"
#include "shell/ui/WorkspaceContext.h"
#include "tools/GeneratorSync.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QStringList rowCells(const QTableWidget *grid, int row)
{
    // One trimmed text per grid column, empty where a cell has no item, so the list always has
    // columnCount entries.
    QStringList cells;
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QTableWidgetItem *item = grid->item(row, column);
        cells << (item ? item->text().trimmed() : QString());
    }
    return cells;
}

// The grids end with an empty row, as the schema files do.
void setRows(QTableWidget *grid, const QList<QStringList> &rows)
{
    // For example, 3 rows give 4 grid rows, and the last is filled with empty items.
    grid->setRowCount(int(rows.size()) + 1);
    for (int row = 0; row <= rows.size(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            grid->setItem(row, column,
                          new QTableWidgetItem(row < rows.size() ? rows.at(row).value(column) : QString()));
}

bool blank(const QStringList &cells)
{
    // A row counts as blank when all its cells joined together trim to nothing.
    return cells.join(QString()).trimmed().isEmpty();
}

} // namespace

ExportDataController::ExportDataController(WorkspaceContext &context, ExportTab *tab, QTabWidget *mainTabs,
                                           DestinationTableController &destination, QObject *parent)
    : QObject(parent), m_context(context), m_tab(tab), m_destination(destination)
{
    // The grids are rebuilt from the open tables each time this tab becomes current, which
    // replaces any unsaved edits.
    connect(mainTabs, &QTabWidget::currentChanged, this, [this, mainTabs](int index) {
        if (mainTabs->widget(index) == m_tab)
            fillGrids();
    });
    // Opening a destination table on its own tab copies its name and key into this tab's boxes.
    connect(&destination, &DestinationTableController::opened, this, [this](const QString &table, const QString &key) {
        m_tab->destinationBox()->setText(table);
        m_tab->keyBox()->setText(key);
    });
    connect(tab->inserir(), &QPushButton::clicked, this, [this] { transfer(TableTransfer::Mode::Insert); });
    connect(tab->inserirOuAtualizar(), &QPushButton::clicked, this,
            [this] { transfer(TableTransfer::Mode::Insert); });
    connect(tab->atualizar(), &QPushButton::clicked, this, [this] { transfer(TableTransfer::Mode::Update); });
    connect(tab->mais(), &QPushButton::clicked, this, [this] {
        // Each mapping edit reads the grids, changes the mapping and rewrites both grids.
        TransferMapping current = mapping();
        current.shiftDestination(+1);
        setMapping(current);
    });
    connect(tab->menos(), &QPushButton::clicked, this, [this] {
        TransferMapping current = mapping();
        current.shiftDestination(-1);
        setMapping(current);
    });
    connect(tab->organizar(0), &QPushButton::clicked, this, [this] {
        TransferMapping current = mapping();
        current.organizeSourceByField();
        setMapping(current);
    });
    connect(tab->organizar(1), &QPushButton::clicked, this, [this] {
        TransferMapping current = mapping();
        current.organizeDestinationByField();
        setMapping(current);
    });
    for (int grid : {0, 1}) {
        connect(tab->gravarEsquema(grid), &QPushButton::clicked, this, [this, grid] { saveSchema(grid); });
        connect(tab->lerEsquema(grid), &QPushButton::clicked, this, [this, grid] { loadSchema(grid); });
    }
    connect(tab->exportarGenerator(), &QPushButton::clicked, this, [this] { exportarGenerator(); });
}

void ExportDataController::fillGrids()
{
    QList<ColumnInfo> source;
    QList<ColumnInfo> destination;
    m_context.run([&] {
        // Source columns come only from an open source table. The destination's columns are always
        // read, and may be empty.
        if (m_context.tabela.isOpen())
            source = m_context.tabela.columns();
        destination = m_destination.tabelaF().columns();
    });
    const TransferMapping built = TransferMapping::build(source, destination);
    setMapping(built);
    m_tab->warning()->setVisible(built.differentColumnCounts());
    // The key box changes only when the destination has columns, so an empty destination keeps the
    // key that was typed.
    if (!built.destination.isEmpty())
        m_tab->keyBox()->setText(built.keyColumn());
    const QString table = m_destination.tabelaF().table();
    if (!table.isEmpty()) {
        m_tab->destinationBox()->setText(table);
        // The generator name comes from the table name, so CLIENTES gives GEN_CLIENTES.
        m_tab->generatorBox()->setText(QStringLiteral("GEN_") + table);
    }
}

TransferMapping ExportDataController::mapping() const
{
    TransferMapping result;
    for (int row = 0; row < m_tab->sourceGrid()->rowCount(); ++row) {
        const QStringList c = rowCells(m_tab->sourceGrid(), row);
        // Blank rows, including the trailing empty one, are skipped. The indexes assume at least
        // four columns in the source grid and six in the destination grid.
        if (!blank(c))
            result.source << TransferMapping::SourceRow{c.at(0), c.at(1), c.at(2), c.at(3)};
    }
    for (int row = 0; row < m_tab->destinationGrid()->rowCount(); ++row) {
        const QStringList c = rowCells(m_tab->destinationGrid(), row);
        if (!blank(c))
            result.destination << TransferMapping::DestinationRow{c.at(0), c.at(1), c.at(2), c.at(3), c.at(4), c.at(5)};
    }
    return result;
}

void ExportDataController::setMapping(const TransferMapping &mapping)
{
    QList<QStringList> source;
    for (const auto &row : mapping.source)
        source << QStringList{row.ordem, row.campo, row.tipo, row.tamanho};
    QList<QStringList> destination;
    for (const auto &row : mapping.destination)
        destination << QStringList{row.ordem, row.campo, row.tipo, row.tamanho, row.padrao, row.casas};
    setRows(m_tab->sourceGrid(), source);
    setRows(m_tab->destinationGrid(), destination);
}

bool ExportDataController::transfer(TableTransfer::Mode mode)
{
    const QString destinationTable = m_tab->destinationBox()->text().trimmed();
    // The source must be open and have a file name, and a destination name must be typed.
    if (!m_context.tabela.isOpen() || m_context.tabela.Arquivo.trimmed().isEmpty() || destinationTable.isEmpty()) {
        m_context.interaction.showMessage(
            QStringLiteral("Abra a tabela de origem (aba Origem) e a tabela de destino (aba Destino) antes."));
        return false;
    }
    TransferMapping current = mapping();
    // The trimmed mapping is written back so the grids show exactly what the transfer uses.
    current.trim();
    setMapping(current);

    TableTransfer::Options options;
    options.mode = mode;
    options.sourceTable = m_context.tabela.Arquivo.trimmed();
    options.sourceSelect = m_context.tabela.selectLines().join(u'\n');
    options.destinationTable = destinationTable;
    options.key = m_tab->keyBox()->text().trimmed();
    options.generator = m_tab->generatorBox()->text().trimmed();
    options.useGenerator = m_tab->useGenerator()->isChecked();
    options.trigger = m_tab->triggerBox()->text().trimmed();
    if (mode == TableTransfer::Mode::Insert) {
        options.insertStatement = m_tab->insertStatement()->toPlainText().trimmed();
        // Without a typed statement, one is proposed from the destination's Campo column and shown
        // for editing. Cancelling that dialog stops the transfer before anything is touched.
        if (options.insertStatement.isEmpty()) {
            QStringList columns;
            for (const auto &row : current.destination)
                columns << row.campo;
            const std::optional<QString> edited =
                m_context.interaction.askText(QStringLiteral("Texto"),
                                              TableTransfer::insertStatementFor(destinationTable, columns),
                                              UserInteraction::Echo::Normal, QStringLiteral("Ajustar Script"));
            if (!edited)
                return false;
            options.insertStatement = *edited;
        }
    }

    m_tab->log()->clear();
    // The destination view lets go of its rows before TableTransfer writes into the table.
    m_destination.release();
    // A maximum of 0 gives a busy indicator, and the dialog appears only when the run lasts longer
    // than 300 ms.
    QProgressDialog progress(QStringLiteral("Copiando registros..."), QStringLiteral("Cancelar"), 0, 0, m_tab);
    progress.setWindowTitle(mode == TableTransfer::Mode::Insert ? QStringLiteral("Importação")
                                                                : QStringLiteral("Atualização"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    TableTransfer::Result result;
    const bool ran = m_context.run([&] {
        result = TableTransfer(m_context.dados.BancoOrigem(), m_context.dados.BancoFirebird())
                     .run(current, options, [&progress](qint64 read) {
                         progress.setLabelText(QStringLiteral("Registros lidos: %1").arg(read));
                         // Events are processed on each progress call so the dialog repaints and
                         // its Cancel works. The return value tells TableTransfer whether to go
                         // on.
                         QApplication::processEvents();
                         return !progress.wasCanceled();
                     });
    });
    progress.close();
    // The log is shown and the destination reloaded even when run reported a failure.
    for (const QString &line : result.log)
        m_tab->log()->appendPlainText(line);
    m_destination.refresh();
    if (!ran)
        return false;
    // Success needs no refused rows, a checked count and no cancellation; any other outcome
    // switches to the log page with the counts.
    const bool clean = result.refused == 0 && result.countChecked && !result.cancelled;
    const QString counts = QStringLiteral("%1 registros lidos, %2 gravados, %3 recusados.")
                               .arg(result.read)
                               .arg(result.written)
                               .arg(result.refused);
    if (clean) {
        m_context.interaction.showMessage(mode == TableTransfer::Mode::Insert
                                              ? QStringLiteral("Importação finalizada com sucesso!")
                                              : QStringLiteral("Atualização finalizada com sucesso!"));
    } else {
        m_tab->pages()->setCurrentWidget(m_tab->log());
        m_context.interaction.showMessage(
            (result.cancelled ? QStringLiteral("Importação interrompida: ")
                              : QStringLiteral("Importação finalizada com erros: ")) +
                counts + QStringLiteral(" Veja a aba Log."),
            UserInteraction::MessageKind::Warning);
    }
    return clean;
}

void ExportDataController::exportarGenerator()
{
    QPushButton *button = m_tab->exportarGenerator();
    // Each generator's name is shown on the button as it is exported. repaint draws it at once,
    // because no events are processed during the export.
    m_context.run([this, button] {
        GeneratorSync(m_context.dados.BancoOrigem(), m_context.dados.BancoFirebird(), m_context.interaction)
            .exportarGenerator([button](const QString &name) {
                button->setText(name);
                button->repaint();
            });
    });
    // The caption shows the last generator until the next command; restored here.
    button->setText(QStringLiteral("Exportar Generator"));
}

void ExportDataController::saveSchema(int grid)
{
    // Without a source table name there is no file name, so nothing is saved.
    const QString table = m_context.tabela.Arquivo.trimmed();
    if (table.isEmpty())
        return;
    // Both grids' files are named from the source table and written in the current working
    // directory.
    const QString name =
        grid == 0 ? MappingSchemaFile::sourceFileName(table) : MappingSchemaFile::destinationFileName(table);
    const QString path = QDir::current().filePath(name);
    const TransferMapping current = mapping();
    if (m_context.run([&] {
            if (grid == 0)
                MappingSchemaFile::writeSource(path, current.source);
            else
                MappingSchemaFile::writeDestination(path, current.destination);
        }))
        m_context.interaction.showMessage(QStringLiteral("Esquema gravado em ") + QDir::toNativeSeparators(path));
}

void ExportDataController::loadSchema(int grid, const QString &path)
{
    QString file = path;
    // Without a given path, a dialog opens on the schema file expected for this grid in the
    // application's folder, or on the folder itself when that file is absent.
    if (file.isEmpty()) {
        const QString table = m_context.tabela.Arquivo.trimmed();
        const QString proposed = table.isEmpty() ? QString()
                                 : grid == 0     ? MappingSchemaFile::sourceFileName(table)
                                                 : MappingSchemaFile::destinationFileName(table);
        const QString folder = QApplication::applicationDirPath();
        const QString start = !proposed.isEmpty() && QFileInfo::exists(QDir(folder).filePath(proposed))
                                  ? QDir(folder).filePath(proposed)
                                  : folder;
        file = QFileDialog::getOpenFileName(m_tab, QStringLiteral("Ler esquema"), start,
                                            QStringLiteral("Esquema (*.CXL *.cxl);;Todos (*.*)"));
    }
    // A cancelled dialog returns an empty name and leaves the grids as they are.
    if (file.isEmpty())
        return;
    // Only the chosen grid's side is replaced, and the other side is kept as the grids hold it.
    TransferMapping current = mapping();
    if (m_context.run([&] {
            if (grid == 0)
                current.source = MappingSchemaFile::readSource(file);
            else
                current.destination = MappingSchemaFile::readDestination(file);
        }))
        setMapping(current);
}
