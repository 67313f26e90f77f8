/*
 * Adds the field grid's commands to a PageTab's tool row, check-box row and menu, and runs them.
 * Every bulk command and the undo go through runBulk(). runBulk remembers the current field's
 * INDICE and runs the command in m_context.run. It then keeps the snapshot of a finished command
 * as the undo point, refilters the field grid to the block and relocates the remembered row.
 * Filter commands change m_context.rows and then call fieldsFollowBlock. addToolButtons must run
 * before any bulk command records a result, because runBulk uses m_undo without a check.
 */
#include "shell/ui/FieldGridCommands.h"

#include "design/FieldBulkCommands.h"
#include "design/FieldImport.h"
#include "design/OptimisedQuery.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/WorkspaceContext.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// INDICE is the Campos column used to find the same field row again after a bulk command.
const QString kIndice = QStringLiteral("INDICE");

QToolButton *toolButton(const QString &caption, const char *name)
{
    auto *button = new QToolButton;
    button->setText(caption);
    button->setToolTip(caption);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The object is parented to the tab, so it is destroyed with the tab.
FieldGridCommands::FieldGridCommands(WorkspaceContext &context, PageTab &tab)
    : QObject(&tab), m_context(context), m_tab(tab)
{
}

void FieldGridCommands::addToolButtons(QHBoxLayout *tools)
{
    TDados &dados = m_context.dados;
    // Each click builds a fresh command object on dados and runs it through runBulk.
    m_copyTab = toolButton(FieldBulkCommands::copyTabCaption, "BotaoClone");
    connect(m_copyTab, &QToolButton::clicked, this,
            [this, &dados] { runBulk([&dados] { return FieldBulkCommands(dados).replicarTabulacao(); }); });
    auto *copyGroup = toolButton(FieldBulkCommands::copyGroupCaption, "SpeedButton41");
    connect(copyGroup, &QToolButton::clicked, this,
            [this, &dados] { runBulk([&dados] { return FieldBulkCommands(dados).replicarGrupo(); }); });
    auto *duplicate = toolButton(FieldImport::duplicateCaption, "SpeedButton42");
    connect(duplicate, &QToolButton::clicked, this,
            [this, &dados] { runBulk([&dados] { return FieldImport(dados).duplicaDaOrigem(); }); });
    auto *ajustes = toolButton(FieldBulkCommands::ajustesCaption, "SpeedButton40");
    ajustes->setToolTip(QStringLiteral("Aplica o Cadastro de Dominios aos campos da tabela"));
    connect(ajustes, &QToolButton::clicked, this,
            [this, &dados] { runBulk([&dados] { return FieldBulkCommands(dados).ajustes(); }); });
    m_undo = toolButton(QStringLiteral("Desfazer"), "DesfazerLote");
    // Undo starts disabled and becomes enabled only when runBulk records a non-empty snapshot from
    // a finished command.
    m_undo->setEnabled(false);
    connect(m_undo, &QToolButton::clicked, this, [this] { undo(); });
    for (QToolButton *button : {m_copyTab, copyGroup, duplicate, ajustes, m_undo})
        tools->addWidget(button);
}

void FieldGridCommands::addCheckBoxes(QHBoxLayout *boxes)
{
    // Toggling "only marked" goes through refilter(), so it also drops any group filter.
    connect(m_tab.onlyMarked(), &QCheckBox::toggled, this, [this] { refilter(); });
    m_tabPage = new QCheckBox(QStringLiteral("Exibir TabPage"));
    m_tabPage->setObjectName(QStringLiteral("ExibirTabPage"));
    // The TabPage box starts ticked. applyTabColumn treats a ticked box, or one not yet created,
    // as shown.
    m_tabPage->setChecked(true);
    connect(m_tabPage, &QCheckBox::toggled, this, [this] { m_tab.showPageHeader(); });
    m_listingOnly = new QCheckBox(QStringLiteral("Só Campos Listagem"));
    m_listingOnly->setObjectName(QStringLiteral("SoCamposListagem"));
    // The listing-only flag is stored in the shared row filter before the field grid is refiltered
    // to the block.
    connect(m_listingOnly, &QCheckBox::toggled, this, [this](bool ticked) {
        m_context.rows.setListingOnly(ticked);
        m_tab.fieldsFollowBlock();
    });
    boxes->addWidget(m_tabPage);
    boxes->addWidget(m_listingOnly);
}

void FieldGridCommands::addMenuItems(QMenu *menu)
{
    TDados &dados = m_context.dados;
    // Adds one menu action per flag, each running selecionarTodos with that flag through runBulk.
    for (const FieldBulkCommands::Flag &flag : FieldBulkCommands::flags()) {
        connect(menu->addAction(flag.caption), &QAction::triggered, this, [this, &dados, &flag] {
            runBulk([&dados, &flag] { return FieldBulkCommands(dados).selecionarTodos(flag); });
        });
    }
    menu->addSeparator();
    // Adds one menu action per import kind, each running importar with that kind through runBulk.
    for (const FieldImport::Kind &kind : FieldImport::kinds()) {
        connect(menu->addAction(kind.caption), &QAction::triggered, this, [this, &dados, &kind] {
            runBulk([&dados, &kind] { return FieldImport(dados).importar(kind); });
        });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Filtrar somente o Grupo")), &QAction::triggered, this, [this] {
        RowSet &campos = m_context.dados.Campos();
        // Does nothing when Campos is closed or has no current row. Otherwise it filters to the
        // GRUPO of the current field.
        if (!campos.isOpen() || campos.currentRow() < 0)
            return;
        m_context.rows.setGroupFilter(campos.value(QStringLiteral("GRUPO")).toString());
        m_tab.fieldsFollowBlock();
    });
    connect(menu->addAction(QStringLiteral("Cancelar o Filtro")), &QAction::triggered, this,
            [this] { refilter(); });
    connect(menu->addAction(QStringLiteral("Exibir String SQL de Consulta Otimizado")), &QAction::triggered,
            this, [this] { showOptimisedQuery(); });
}

// TABULACAO is hidden only when the TabPage box exists and is unticked and the grid has that
// column. The method never un-hides the column. The copy-tabulation button is shown or hidden by
// the same flag.
void FieldGridCommands::applyTabColumn()
{
    RowSetGrid *grid = m_tab.fieldGrid();
    const bool shown = !m_tabPage || m_tabPage->isChecked();
    const int column = grid->columnOf(QStringLiteral("TABULACAO"));
    if (!shown && column >= 0)
        grid->setColumnHidden(column, true);
    if (m_copyTab)
        m_copyTab->setVisible(shown);
}

// "Somente Campos Selecionados" and "Cancelar o Filtro": the box's filter,
// without a group filter.
void FieldGridCommands::refilter()
{
    // Clearing the group filter first means "Cancelar o Filtro" leaves only the marked-fields
    // filter that the check box asks for.
    m_context.rows.clearGroupFilter();
    m_context.rows.setOnlyMarkedFields(m_tab.onlyMarked()->isChecked());
    m_tab.fieldsFollowBlock();
}

void FieldGridCommands::runBulk(const std::function<FieldBulkRun::Result()> &command)
{
    RowSet &campos = m_context.dados.Campos();
    // The current INDICE is read before the command runs. A closed row set or no current row gives
    // a null value, and then no row is located afterwards.
    const QVariant current = campos.isOpen() && campos.currentRow() >= 0 ? campos.value(kIndice) : QVariant();
    m_context.run([this, &command] {
        const FieldBulkRun::Result result = command();
        // Only a Done result with a non-empty snapshot replaces m_last; any other result keeps the
        // previous undo point. The tooltip names the command that would be undone.
        if (result.status == FieldBulkRun::Status::Done && !result.snapshot.isEmpty()) {
            m_last = result.snapshot;
            m_undo->setEnabled(true);
            m_undo->setToolTip(QStringLiteral("Desfazer \"%1\"").arg(m_last.command));
        }
    });
    // The field grid is refiltered after the command, whatever its outcome, and the remembered row
    // is located only after that.
    m_tab.fieldsFollowBlock();
    if (!current.isNull())
        m_context.run([&campos, &current] { campos.locate(kIndice, current); });
}

void FieldGridCommands::undo()
{
    // The undo works on a copy of the snapshot, because the command itself resets m_last when it
    // succeeds.
    const FieldRowsSnapshot last = m_last;
    runBulk([this, &last] {
        FieldBulkRun::Result result = FieldBulkRun(m_context.dados, QStringLiteral("Desfazer")).undo(last);
        if (result.status == FieldBulkRun::Status::Done) {
            m_last = FieldRowsSnapshot();
            m_undo->setEnabled(false);
            m_undo->setToolTip(QStringLiteral("Desfazer"));
            // Emptying the result's snapshot stops runBulk from recording the undo as a new undo
            // point, so the button stays disabled.
            result.snapshot = FieldRowsSnapshot();
        }
        return result;
    });
}

void FieldGridCommands::showOptimisedQuery()
{
    QString text;
    // When run reports failure by returning false, nothing is shown. Otherwise the output box is
    // ticked and filled with the query text.
    if (!m_context.run([this, &text] { text = OptimisedQuery::forCurrentBlock(m_context.dados); }))
        return;
    m_tab.outputBox()->setChecked(true);
    m_tab.outputText()->setPlainText(text);
    // findChild searches all descendants of the property tabs for a tab widget named "Saida". When
    // it finds one, that page and its output text are brought to the front; when it does not, only
    // the box and the text change.
    if (auto *saida = m_tab.propertyTabs()->findChild<QTabWidget *>(QStringLiteral("Saida"))) {
        m_tab.propertyTabs()->setCurrentWidget(saida);
        saida->setCurrentWidget(m_tab.outputText());
    }
}
