/*
 * Builds the page editing tab. The top of a vertical splitter holds the block grid over Tabelas
 * and the generation buttons. Below it, a horizontal splitter holds the field grid over Campos and
 * a tab widget of property, event, connection, ASP, button and output pages, most of them memos
 * bound to row-set columns. Signals connected in the constructor run blockMoved, fieldMoved and
 * updateAuditButtons whenever the two row sets change, so the totals, captions and audit buttons
 * track the current rows. Data work is wrapped in m_context.run. While m_generating is set, the
 * follow and move handlers return at once and the generation buttons are disabled.
 */
#include "shell/ui/PageTab.h"

#include "design/ConsultaSQL.h"
#include "design/FieldBuilder.h"
#include "design/QueryFieldBuilder.h"
#include "generation/GenerationDriver.h"
#include "platform/UserInteraction.h"
#include "repository/RowSetTableModel.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"
#include "shell/WorkspaceGridColumns.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/BusyIndicator.h"
#include "shell/ui/ChoiceDelegate.h"
#include "shell/ui/FieldEventsPanel.h"
#include "shell/ui/FieldGridCommands.h"
#include "shell/ui/FieldPropertyPanel.h"
#include "shell/ui/RecordNavigator.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/RowSetTextBinding.h"
#include "tools/FieldDomains.h"
#include "shell/ui/WorkspaceContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDeleteFieldQuestion = QStringLiteral("Deseja deletar o Campo");
const QString kConfirmation = QStringLiteral("Confirmação");

// With no hint, the caption doubles as the tooltip.
QToolButton *toolButton(const QString &caption, const QString &hint = QString())
{
    auto *button = new QToolButton;
    button->setText(caption);
    button->setToolTip(hint.isEmpty() ? caption : hint);
    button->setAutoRaise(false);
    return button;
}

// The object name is the only setup; callers add bindings and read-only flags themselves.
QPlainTextEdit *memo(const char *name)
{
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Wraps a widget in a captioned group box with 4-pixel margins.
QWidget *titled(const QString &caption, QWidget *inner)
{
    auto *box = new QGroupBox(caption);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(inner);
    return box;
}

// Reads a column of the current Paginas row as text. A closed row set yields an empty string, so
// callers can concatenate without checking.
QString pageText(TDados &dados, const char *column)
{
    RowSet &paginas = dados.Paginas();
    return paginas.isOpen() ? paginas.value(QString::fromLatin1(column)).toString() : QString();
}

} // namespace

// m_gridCommands is created in the initializer list because buildFields and buildFieldMenu call it
// while the widgets are being built.
PageTab::PageTab(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_consulta(std::make_unique<ConsultaSQL>(context.dados)),
      m_gridCommands(new FieldGridCommands(context, *this))
{
    setObjectName(QStringLiteral("Pagina"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_split = new QSplitter(Qt::Vertical);
    m_split->setObjectName(QStringLiteral("SplitterPagina"));
    // The top part is built first; buildFields must come before buildPropertyTabs, because the
    // connection tab's button later reads m_onlyMarked.
    m_split->addWidget(buildTop());
    m_fieldSplit = new QSplitter(Qt::Horizontal);
    m_fieldSplit->setObjectName(QStringLiteral("SplitterCampos"));
    m_fieldSplit->addWidget(buildFields());
    m_fieldSplit->addWidget(buildPropertyTabs());
    // Extra width goes to the field grid, not the property tabs.
    m_fieldSplit->setStretchFactor(0, 1);
    m_split->addWidget(m_fieldSplit);
    // Extra height goes to the lower, field half of the page.
    m_split->setStretchFactor(1, 1);
    layout->addWidget(m_split);

    RowSet &tabelas = context.dados.Tabelas();
    RowSet &campos = context.dados.Campos();
    // A move in Tabelas re-filters Campos and refreshes the listing total and the record form
    // button through blockMoved.
    connect(&tabelas, &RowSet::currentRowChanged, this, [this] { blockMoved(); });
    connect(&tabelas, &RowSet::stateChanged, this, [this] { updateAuditButtons(); });
    connect(&campos, &RowSet::currentRowChanged, this, [this] { fieldMoved(); });
    connect(&campos, &RowSet::rowChanged, this, [this](int row) {
        // The line total adds up what is stored: what is being typed counts
        // once it is posted.
        RowSet &rows = m_context.dados.Campos();
        // Other rows, and the current row while it is still in insert or edit state, leave the
        // total alone.
        if (row == rows.currentRow() && rows.state() == RowSet::State::Browse)
            fieldMoved();
    });
    connect(&campos, &RowSet::stateChanged, this, [this] { updateAuditButtons(); });
    // Sets the initial enabled state before any row-set signal has fired.
    updateAuditButtons();
    // The output tab starts hidden to match the unticked m_outputBox. This needs m_propertyTabs,
    // so it comes after all the building.
    showTab(m_outputTab, false);
}

PageTab::~PageTab() = default;

QWidget *PageTab::buildTop()
{
    m_pageGroup = new QGroupBox(QStringLiteral("Definição da Página: "));
    m_pageGroup->setObjectName(QStringLiteral("DefinicaoPagina"));
    auto *layout = new QVBoxLayout(m_pageGroup);
    layout->setContentsMargins(4, 4, 4, 4);

    // The TIPO column of the block grid is limited to the two choices of the delegate.
    m_blockGrid =
        new RowSetGrid(m_context.dados.Tabelas(), WorkspaceGridColumns::blockGrid(), m_context.interaction);
    m_blockGrid->setObjectName(QStringLiteral("DBGridTabelas"));
    m_blockGrid->setItemDelegateForColumn(
        m_blockGrid->columnOf(QStringLiteral("TIPO")),
        new ChoiceDelegate({QStringLiteral("Master"), QStringLiteral("Detalhe")}, m_blockGrid));
    // Focusing the block grid shows the block property and connection tabs, hides Eventos and
    // reports the block grid as the audit target.
    connect(m_blockGrid, &RowSetGrid::focusEntered, this, [this] {
        showTab(m_blockProperties, true);
        showTab(m_connectionTab, true);
        m_propertyTabs->setTabVisible(m_propertyTabs->indexOf(m_eventsPanel), false);
        emit auditTargetChanged(m_blockGrid);
    });
    buildBlockMenu();
    layout->addWidget(m_blockGrid, 1);

    auto *blockRow = new QHBoxLayout;
    m_blockAudit = toolButton(QStringLiteral("Auditória - F12"), QStringLiteral("Auditória da tabela (F12)"));
    m_blockAudit->setObjectName(QStringLiteral("AuditoriaTabela"));
    // The button's enabled state comes from updateAuditButtons, which needs Tabelas in Browse with
    // a current row.
    connect(m_blockAudit, &QToolButton::clicked, this,
            [this] { m_context.run([this] { m_context.dados.showAudit(m_context.dados.Tabelas()); }); });
    m_listingTotal = new QLabel;
    m_listingTotal->setObjectName(QStringLiteral("ComprimentoTotalListagem"));
    blockRow->addWidget(m_blockAudit);
    blockRow->addWidget(new QLabel(QStringLiteral("Comprimento Total na Listagem")));
    blockRow->addWidget(m_listingTotal);
    blockRow->addStretch(1);
    layout->addLayout(blockRow);

    auto *generation = new QHBoxLayout;
    m_mainButton = new QPushButton(QStringLiteral("Gerar Página de Consultas"));
    m_mainButton->setObjectName(QStringLiteral("BotaoLista"));
    m_mainButton->setToolTip(QStringLiteral("Gera a página principal (listagem) da página atual"));
    // These captions are only the initial ones; refreshButtons and blockMoved replace them from
    // the MudaBotao result.
    m_recordFormButton = new QPushButton(MudaBotao::manipulationCaption());
    m_recordFormButton->setObjectName(QStringLiteral("BotaoGeraPaginaManipulacao"));
    m_recordFormButton->setToolTip(
        QStringLiteral("Gera a página de manipulação (formulário) da página atual"));
    m_dataButton = new QPushButton(MudaBotao::dataCaption());
    m_dataButton->setObjectName(QStringLiteral("BotaoDados"));
    m_dataButton->setToolTip(QStringLiteral("Gera os arquivos de dados (back end) da página atual"));
    m_tudoButton = new QPushButton(QStringLiteral("Tudo"));
    m_tudoButton->setObjectName(QStringLiteral("BotaoTudo"));
    m_tudoButton->setToolTip(QStringLiteral("Gerar todos os forms da Página (F9)"));
    m_tudoButton->setShortcut(QKeySequence(Qt::Key_F9));
    // Each button hands its driver call to generate(), which shows the wait cursor around
    // m_context.run.
    GenerationDriver &driver = m_context.driver;
    connect(m_mainButton, &QPushButton::clicked, this,
            [this, &driver] { generate([&driver] { driver.BotaoConsultaSQLClick(); }); });
    connect(m_recordFormButton, &QPushButton::clicked, this,
            [this, &driver] { generate([&driver] { driver.BitBtn13Click(); }); });
    connect(m_dataButton, &QPushButton::clicked, this,
            [this, &driver] { generate([&driver] { driver.BotaoDadosClick(); }); });
    connect(m_tudoButton, &QPushButton::clicked, this,
            [this, &driver] { generate([&driver] { driver.BotaoTudoClick(); }); });
    m_comprimentoEdicaoLabel = new QLabel(QStringLiteral("Comprimento Edição"));
    m_comprimentoEdicao = new QSpinBox;
    m_comprimentoEdicao->setObjectName(QStringLiteral("ComprimentoEdicao"));
    // Allows 0 to 999.
    m_comprimentoEdicao->setRange(0, 999);
    m_comprimentoEdicao->setToolTip(QStringLiteral("Comprimento das caixas de edição das páginas geradas"));
    m_outputBox = new QCheckBox(QStringLiteral("Arquivo de Saida"));
    m_outputBox->setObjectName(QStringLiteral("ArquivoSaida"));
    m_outputBox->setToolTip(QStringLiteral("Mostra o texto da última página gerada"));
    // Ticking the box shows the Saida tab; unticking hides it.
    connect(m_outputBox, &QCheckBox::toggled, this, [this](bool shown) { showTab(m_outputTab, shown); });
    m_timing = new QLabel;
    m_timing->setObjectName(QStringLiteral("LabelTempo"));
    // The casts give the braced list a single element type, so it can be iterated as an
    // initializer_list.
    for (QWidget *widget :
         {static_cast<QWidget *>(m_mainButton), static_cast<QWidget *>(m_recordFormButton),
          static_cast<QWidget *>(m_dataButton), static_cast<QWidget *>(m_tudoButton),
          static_cast<QWidget *>(m_comprimentoEdicaoLabel), static_cast<QWidget *>(m_comprimentoEdicao),
          static_cast<QWidget *>(m_outputBox), static_cast<QWidget *>(m_timing)})
        generation->addWidget(widget);
    generation->addStretch(1);
    layout->addLayout(generation);
    return m_pageGroup;
}

QWidget *PageTab::buildFields()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    // The search panel starts hidden, and the Ctrl+F tool button toggles it.
    m_searchPanel = new QWidget;
    m_searchPanel->setObjectName(QStringLiteral("PanelBuscaCampo"));
    auto *search = new QHBoxLayout(m_searchPanel);
    search->setContentsMargins(0, 0, 0, 0);
    m_fieldSearch = new QLineEdit;
    m_fieldSearch->setObjectName(QStringLiteral("BuscarCampo"));
    m_fieldSearch->setMaxLength(40);
    m_fieldSearch->setToolTip(QStringLiteral("Mostra só os campos cujo nome contém o texto"));
    m_titleSearch = new QLineEdit;
    m_titleSearch->setObjectName(QStringLiteral("BuscarTitulo"));
    m_titleSearch->setToolTip(QStringLiteral("Vai ao primeiro campo cujo título começa com o texto"));
    search->addWidget(new QLabel(QStringLiteral("Buscar pelo Campo")));
    search->addWidget(m_fieldSearch);
    search->addWidget(new QLabel(QStringLiteral("Buscar pelo Titulo")));
    search->addWidget(m_titleSearch);
    // A name search narrows the rows through m_context.rows, then re-follows the block so the grid
    // shows the narrowed set.
    connect(m_fieldSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_context.rows.setFieldSearch(text);
        fieldsFollowBlock();
    });
    // A title search only moves to a row; it does not narrow the grid.
    connect(m_titleSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_context.run([this, &text] { m_context.rows.locateFieldTitle(text); });
    });
    m_searchPanel->hide();
    layout->addWidget(m_searchPanel);

    auto *tools = new QHBoxLayout;
    auto *visible = toolButton(QStringLiteral("Visivel - Buscar Campo"));
    visible->setObjectName(QStringLiteral("SpeedButton43"));
    visible->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(visible, &QToolButton::clicked, this,
            [this] { m_searchPanel->setVisible(!m_searchPanel->isVisible()); });
    auto *refresh = toolButton(QStringLiteral("Refresh"), QStringLiteral("Lê os campos de novo"));
    // Refresh does nothing while Campos is closed.
    connect(refresh, &QToolButton::clicked, this, [this] {
        m_context.run([this] {
            RowSet &campos = m_context.dados.Campos();
            if (campos.isOpen())
                campos.refresh();
        });
    });
    auto *excluir = toolButton(QStringLiteral("Excluir Campo"));
    excluir->setObjectName(QStringLiteral("ExcluirCampo"));
    // The tool button deletes without asking; the menu item of the same purpose passes true and
    // asks first.
    connect(excluir, &QToolButton::clicked, this, [this] { m_context.run([this] { apagarCampo(false); }); });
    m_fieldAudit = toolButton(QStringLiteral("Auditória - F12"), QStringLiteral("Auditória do campo (F12)"));
    m_fieldAudit->setObjectName(QStringLiteral("AuditoriaCampo"));
    connect(m_fieldAudit, &QToolButton::clicked, this,
            [this] { m_context.run([this] { m_context.dados.showAudit(m_context.dados.Campos()); }); });
    tools->addWidget(visible);
    tools->addWidget(refresh);
    tools->addWidget(excluir);
    tools->addWidget(m_fieldAudit);
    // The grid commands put their own tool buttons after the built-in ones, before the stretch.
    m_gridCommands->addToolButtons(tools);
    tools->addStretch(1);
    layout->addLayout(tools);

    auto *boxes = new QHBoxLayout;
    // The connection tab's Gravar String button reads this box's state.
    m_onlyMarked = new QCheckBox(QStringLiteral("Somente Campos Selecionados"));
    m_onlyMarked->setObjectName(QStringLiteral("SomenteCamposSelecionados"));
    m_onlyMarked->setToolTip(QStringLiteral("Mostra só os campos que aparecem na listagem"));
    boxes->addWidget(m_onlyMarked);
    m_gridCommands->addCheckBoxes(boxes);
    boxes->addStretch(1);
    layout->addLayout(boxes);

    m_fieldGrid =
        new RowSetGrid(m_context.dados.Campos(), WorkspaceGridColumns::fieldGrid(), m_context.interaction);
    m_fieldGrid->setObjectName(QStringLiteral("DBGridCampos"));
    // The empty first choice lets PESQUISA be set back to no value.
    m_fieldGrid->setItemDelegateForColumn(
        m_fieldGrid->columnOf(QStringLiteral("PESQUISA")),
        new ChoiceDelegate(
            {QString(), QStringLiteral("T-Pesquisa Campo Texto"), QStringLiteral("N-Não Pesquisa"),
             QStringLiteral("D-Pesq. por Intervalo de Data"), QStringLiteral("I -Intervalo do Banco"),
             QStringLiteral("U -Unica opção do Banco"), QStringLiteral("O-Liga/Desliga"),
             QStringLiteral("M-Multipla Seleção Check"), QStringLiteral("S--Multipla Seleção Select")},
            m_fieldGrid));
    // Clicking a column title sets the order in m_context.rows and reloads the rows in that order.
    connect(m_fieldGrid, &RowSetGrid::titleClicked, this, [this](const QString &column) {
        m_context.rows.setFieldOrder(column);
        fieldsFollowBlock();
    });
    // Focusing the field grid shows the field property and event tabs and hides the block
    // properties. The connection tab keeps whatever visibility it had.
    connect(m_fieldGrid, &RowSetGrid::focusEntered, this, [this] {
        showTab(m_propertyPanel, true);
        showTab(m_eventsPanel, true);
        showTab(m_blockProperties, false);
        emit auditTargetChanged(m_fieldGrid);
    });
    buildFieldMenu();
    layout->addWidget(m_fieldGrid, 1);

    m_lineTotal = new QLabel;
    m_lineTotal->setObjectName(QStringLiteral("ComprimentoTotalLinha"));
    // The label stays hidden until fieldMoved obtains a line width.
    m_lineTotal->hide();
    layout->addWidget(m_lineTotal);
    return panel;
}

void PageTab::buildFieldMenu()
{
    // The menu is parented to the grid and built once. Positions from customContextMenuRequested
    // on a scroll area are viewport coordinates, hence the viewport mapping.
    m_fieldGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(m_fieldGrid);
    m_gridCommands->addMenuItems(menu);
    QAction *dominio = menu->addAction(QStringLiteral("Adicionar como Dominio"));
    connect(dominio, &QAction::triggered, this, [this] {
        // A fresh FieldDomains is built on each trigger, over the shared data and interaction.
        m_context.run([this] { FieldDomains(m_context.dados, m_context.interaction).adicionarComoDominio(); });
    });
    menu->addSeparator();
    QAction *apagar = menu->addAction(QStringLiteral("Apagar Campo"));
    connect(apagar, &QAction::triggered, this, [this] { m_context.run([this] { apagarCampo(true); }); });
    connect(m_fieldGrid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &point) { menu->popup(m_fieldGrid->viewport()->mapToGlobal(point)); });
}

void PageTab::buildBlockMenu()
{
    m_blockGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(m_blockGrid);
    // The bulk delete clears the grid's filters first; see apagarTodosOsCampos.
    QAction *apagarTodos = menu->addAction(QStringLiteral("Apagar Todos os Campos da Tabela"));
    connect(apagarTodos, &QAction::triggered, this,
            [this] { m_context.run([this] { apagarTodosOsCampos(); }); });
    QAction *criar = menu->addAction(QStringLiteral("Criar Campos"));
    connect(criar, &QAction::triggered, this, [this] {
        m_context.run([this] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The scope guard restores the cursor even when MontaCampos2 throws.
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            FieldBuilder(m_context.dados, m_context.tabela).MontaCampos2(true);
            // Reloads the field grid so it shows the fields just built.
            fieldsFollowBlock();
        });
    });
    connect(m_blockGrid, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &point) { menu->popup(m_blockGrid->viewport()->mapToGlobal(point)); });
}

QWidget *PageTab::buildPropertyTabs()
{
    m_propertyTabs = new QTabWidget;
    m_propertyTabs->setObjectName(QStringLiteral("PageControlPropriedades"));
    // Both field panels are built from the shared context; showTab later picks between them and
    // the block tabs.
    m_propertyPanel = new FieldPropertyPanel(m_context);
    m_eventsPanel = new FieldEventsPanel(m_context);
    m_propertyTabs->addTab(m_propertyPanel, QStringLiteral("Propriedades"));
    m_propertyTabs->addTab(m_eventsPanel, QStringLiteral("Eventos"));

    auto *beforeInsert = memo("BEFOREINSERT");
    // The memo edits the BEFOREINSERT column of the current Tabelas row.
    new RowSetTextBinding(m_context.dados.Tabelas(), QStringLiteral("BEFOREINSERT"), beforeInsert,
                          m_context.interaction);
    m_blockProperties = titled(QStringLiteral("Código antes da inclusão (BeforeInsert)"), beforeInsert);
    // This tab shares the caption "Propriedades" with the field panel. showTab finds tabs by
    // widget pointer, so the two stay distinct.
    m_propertyTabs->addTab(m_blockProperties, QStringLiteral("Propriedades"));
    m_connectionTab = buildConnectionTab();
    m_propertyTabs->addTab(m_connectionTab, QStringLiteral("Conexão"));

    // setProjectLanguage hides the ASP tab for PHP projects.
    m_aspTab = new QWidget;
    auto *asp = new QVBoxLayout(m_aspTab);
    auto *cabecalho = memo("CABECALHO");
    auto *fimDePagina = memo("FIMDEPAGINA");
    // Both memos edit columns of the current Paginas row, not of the block.
    new RowSetTextBinding(m_context.dados.Paginas(), QStringLiteral("CABECALHO"), cabecalho,
                          m_context.interaction);
    new RowSetTextBinding(m_context.dados.Paginas(), QStringLiteral("FIMDEPAGINA"), fimDePagina,
                          m_context.interaction);
    asp->addWidget(titled(QStringLiteral("Cabecalho (Head)"), cabecalho));
    asp->addWidget(titled(QStringLiteral("Final da Página (Tela de Edição)"), fimDePagina));
    m_propertyTabs->addTab(m_aspTab, QStringLiteral("ASP"));
    m_propertyTabs->addTab(buildButtonsTab(), QStringLiteral("Butões"));
    for (const char *caption : {"Onload", "Final"}) {
        auto *onload = memo("ONLOAD");
        new RowSetTextBinding(m_context.dados.Paginas(), QStringLiteral("ONLOAD"), onload,
                              m_context.interaction);
        m_propertyTabs->addTab(titled(QStringLiteral("Onload da Página"), onload),
                               QString::fromLatin1(caption));
    }
    m_outputTab = buildOutputTab();
    m_propertyTabs->addTab(m_outputTab, QStringLiteral("Saida"));
    // The minimum width of 30 matches the collapsed width used by toggleProperties.
    m_propertyTabs->setMinimumWidth(30);
    return m_propertyTabs;
}

QWidget *PageTab::buildConnectionTab()
{
    TDados &dados = m_context.dados;
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *blockSql = memo("STRINGSQL");
    new RowSetTextBinding(dados.Tabelas(), QStringLiteral("STRINGSQL"), blockSql, m_context.interaction);
    layout->addWidget(titled(QStringLiteral("String SQL da Tabela"), blockSql), 2);

    auto *flags = new QHBoxLayout;
    const QList<QPair<QString, QString>> flagColumns{
        {QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("Não mudar String SQL da Consulta")},
        {QStringLiteral("NAOADICIONARWHERE"),
         QStringLiteral("Não adicionar where a Consulta ao Banco de Dados")}};
    // Each flag column gets a checkbox that writes "S" or "N" to the current Tabelas row.
    for (const auto &[column, caption] : flagColumns) {
        auto *box = new QCheckBox(caption);
        box->setObjectName(column);
        connect(box, &QCheckBox::clicked, this, [this, box, column](bool ticked) {
            m_context.run([this, &column, ticked] {
                RowSetWrite::edit(m_context.dados.Tabelas(),
                                  {{column, ticked ? QStringLiteral("S") : QStringLiteral("N")}});
            });
            // After the write, the box is set again from the stored value, so it shows what the
            // row holds. The blocker stops setChecked from emitting toggled.
            RowSet &tabelas = m_context.dados.Tabelas();
            const QSignalBlocker blocker(box);
            box->setChecked(tabelas.isOpen() && tabelas.value(column).toString() == QLatin1String("S"));
        });
        // With the box as receiver, the connection ends when the box is destroyed. A move to a row
        // with no current row, or a closed Tabelas, leaves the box unticked.
        connect(&dados.Tabelas(), &RowSet::currentRowChanged, box, [this, box, column] {
            RowSet &tabelas = m_context.dados.Tabelas();
            const QSignalBlocker blocker(box);
            box->setChecked(tabelas.isOpen() && tabelas.currentRow() >= 0 &&
                            tabelas.value(column).toString() == QLatin1String("S"));
        });
        flags->addWidget(box);
    }
    flags->addStretch(1);
    layout->addLayout(flags);

    auto *pageSql = memo("STRINGSQLPAGINA");
    // Binds the Paginas STRINGSQL column, separate from the Tabelas STRINGSQL bound above.
    new RowSetTextBinding(dados.Paginas(), QStringLiteral("STRINGSQL"), pageSql, m_context.interaction);
    layout->addWidget(titled(QStringLiteral("String Somente da Conexão da Listagem (Paginas)"), pageSql), 1);
    auto *selectSql = memo("STRINGSQLSELECT");
    new RowSetTextBinding(dados.Tabelas(), QStringLiteral("STRINGSQLSELECT"), selectSql,
                          m_context.interaction);
    layout->addWidget(titled(QStringLiteral("Somente SQL Selecet"), selectSql), 1);

    auto *buttons = new QHBoxLayout;
    auto *gravarString = new QPushButton(QStringLiteral("Gravar String da Consulta"));
    gravarString->setObjectName(QStringLiteral("BotaoGravarTabela"));
    gravarString->setToolTip(QStringLiteral("Grava a consulta da tabela e cria os campos que ela devolve"));
    connect(gravarString, &QPushButton::clicked, this, [this] {
        m_context.run([this] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            // The builder gets the state of the "Somente Campos Selecionados" box, then the grid
            // reloads.
            QueryFieldBuilder(m_context.dados).BotaoGravarTabelaClick(m_onlyMarked->isChecked());
            fieldsFollowBlock();
        });
    });
    auto *executar = new QPushButton(QStringLiteral("Executar SQL"));
    executar->setObjectName(QStringLiteral("BotaoMostraDadosTabela"));
    executar->setToolTip(QStringLiteral("Mostra o que a consulta da tabela devolve"));
    m_queryResult = new QTableView;
    m_queryResult->setObjectName(QStringLiteral("ResultadoConsulta"));
    m_queryResult->setAlternatingRowColors(true);
    // The result table shows m_consulta's rows read-only; executar refills them.
    m_queryResult->setModel(new RowSetTableModel(m_consulta->rows(), m_queryResult));
    m_queryResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(executar, &QPushButton::clicked, this, [this] {
        m_context.run([this] {
            RowSet &tabelas = m_context.dados.Tabelas();
            // Runs the current block's STRINGSQL, or an empty string when Tabelas is closed.
            m_consulta->executar(tabelas.isOpen() ? tabelas.value(QStringLiteral("STRINGSQL")).toString()
                                                  : QString());
        });
    });
    auto *criar = new QPushButton(QStringLiteral("Criar Campos"));
    criar->setToolTip(QStringLiteral("Cria os campos da tabela pelo construtor antigo"));
    connect(criar, &QPushButton::clicked, this, [this] {
        m_context.run([this] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            FieldBuilder(m_context.dados, m_context.tabela).MontaCampos2(true);
            fieldsFollowBlock();
        });
    });
    auto *rebuild = new QPushButton(QStringLiteral("Atualizar Campos da Tabela"));
    rebuild->setObjectName(QStringLiteral("AtualizarCampos"));
    rebuild->setToolTip(QStringLiteral("Cria os campos das colunas que ainda não têm campo"));
    connect(rebuild, &QPushButton::clicked, this, [this] {
        m_context.run([this] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            // MontaCampos, not the MontaCampos2 of the button above; both reload the grid
            // afterwards.
            FieldBuilder(m_context.dados, m_context.tabela).MontaCampos(true);
            fieldsFollowBlock();
        });
    });
    // setProjectLanguage hides this button for PHP projects.
    m_manipularTabela = new QPushButton(QStringLiteral("Manipular Tabela"));
    m_manipularTabela->setObjectName(QStringLiteral("ManipularTabela"));
    for (QPushButton *button : {gravarString, executar, criar, rebuild, m_manipularTabela})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(m_queryResult, 2);
    return tab;
}

QWidget *PageTab::buildButtonsTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    // The grid and the navigator share the row set named "Botao", so moving with either moves
    // both.
    RowSet &botao = m_context.dados.rowSet(QStringLiteral("Botao"));
    auto *grid = new RowSetGrid(botao, WorkspaceGridColumns::buttonGrid(), m_context.interaction);
    grid->setObjectName(QStringLiteral("DBGridBotao"));
    layout->addWidget(new QLabel(QStringLiteral("Botões Especiais TITULO: WHATSAPP, MAPA")));
    layout->addWidget(new RecordNavigator(botao));
    layout->addWidget(grid, 1);
    return tab;
}

QWidget *PageTab::buildOutputTab()
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("Saida"));
    // Both output memos are read-only and unwrapped, so generated lines keep their layout;
    // showOutput fills them.
    m_output = memo("MemoSaida");
    m_output->setReadOnly(true);
    m_output->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_outputHtml = memo("MemoSaidaHtml");
    m_outputHtml->setReadOnly(true);
    m_outputHtml->setLineWrapMode(QPlainTextEdit::NoWrap);
    tabs->addTab(m_output, QStringLiteral("Pagina .asp"));
    tabs->addTab(m_outputHtml, QStringLiteral("Página .html"));
    return tabs;
}

// Widgets that are not pages of m_propertyTabs are ignored.
void PageTab::showTab(QWidget *page, bool shown)
{
    const int index = m_propertyTabs->indexOf(page);
    if (index >= 0)
        m_propertyTabs->setTabVisible(index, shown);
}

void PageTab::entered()
{
    // Fields are re-followed only when blocksFollowPage reports true.
    m_context.run([this] {
        if (m_context.rows.blocksFollowPage())
            fieldsFollowBlock();
    });
    // Hiding comes after the run, so the line total is hidden even if the re-follow just showed
    // it.
    m_lineTotal->hide();
}

// The header and the grids' columns follow the current page, whichever way
// it became current.
void PageTab::showPageHeader()
{
    TDados &dados = m_context.dados;
    // The title names the page file. The tooltip joins the project CAMINHO, the page CAMINHO and
    // TABELAPADRAO with backslashes, so "a", "b" and "c" give "a\b\c", and closed row sets leave
    // just two backslashes.
    m_pageGroup->setTitle(QStringLiteral("Definição da Página: ") + pageText(dados, "NOMEARQUIVO"));
    const QString projectFolder =
        dados.Projeto().isOpen() ? dados.Projeto().value(QStringLiteral("CAMINHO")).toString() : QString();
    m_pageGroup->setToolTip(projectFolder + u'\\' + pageText(dados, "CAMINHO") + u'\\' +
                            pageText(dados, "TABELAPADRAO"));
    const QString kind = pageText(dados, "TIPO");
    // The page TIPO decides which columns both grids hide. applyTabColumn runs afterwards, so its
    // column setting comes last.
    m_blockGrid->showAllBut(PageKindColumns::hiddenBlockColumns(kind));
    m_fieldGrid->showAllBut(PageKindColumns::hiddenFieldColumns(kind));
    m_gridCommands->applyTabColumn();
}

void PageTab::selected()
{
    // Only the panel is hidden; any search text stays in effect.
    m_searchPanel->hide();
    showPageHeader();
    m_context.run([this] {
        // The busy indicator lasts only for the lambda, covering the block follow and the field
        // build.
        const BusyIndicator busy(this, QStringLiteral("Montando os campos da página %1...")
                                           .arg(pageText(m_context.dados, "NOMEARQUIVO")));
        m_context.rows.blocksFollowPage();
        FieldBuilder(m_context.dados, m_context.tabela).MontaCampos(true);
    });
    // Called outside the run because fieldsFollowBlock wraps its own work in m_context.run.
    fieldsFollowBlock();
    showTab(m_propertyPanel, true);
    m_propertyTabs->setCurrentWidget(m_propertyPanel);
    refreshButtons();
}

void PageTab::setProjectLanguage(const QString &tipo)
{
    // Only "PHP" after trimming counts, case-sensitively; any other value shows the ASP tab and
    // the button.
    m_php = tipo.trimmed() == QLatin1String("PHP");
    showTab(m_aspTab, !m_php);
    m_manipularTabela->setVisible(!m_php);
    m_propertyPanel->setPhpLabels(m_php);
}

void PageTab::refreshButtons()
{
    TDados &dados = m_context.dados;
    const QString tipo =
        dados.Projeto().isOpen() ? dados.Projeto().value(QStringLiteral("TIPO")).toString() : QString();
    RowSet &tabelas = dados.Tabelas();
    const QString editavel =
        tabelas.isOpen() ? tabelas.value(QStringLiteral("EDITAVEL")).toString() : QString();
    // Sets every caption and visibility from the project TIPO, page TIPO and block EDITAVEL.
    // blockMoved later redoes only the record form button.
    m_buttons = MudaBotao::forPage(tipo, pageText(dados, "TIPO"), editavel);
    m_mainButton->setText(m_buttons.mainCaption);
    m_recordFormButton->setText(m_buttons.recordFormCaption);
    m_recordFormButton->setVisible(m_buttons.recordFormVisible);
    m_dataButton->setVisible(m_buttons.dataVisible);
    m_comprimentoEdicao->setVisible(m_buttons.comprimentoEdicaoVisible);
    m_comprimentoEdicaoLabel->setVisible(m_buttons.comprimentoEdicaoVisible);
}

void PageTab::fieldsFollowBlock()
{
    // Skipped during generation, when the rows are being moved by the generator.
    if (m_generating)
        return;
    m_context.run([this] { m_context.rows.fieldsFollowBlock(); });
    fieldMoved();
}

void PageTab::blockMoved()
{
    if (m_generating)
        return;
    fieldsFollowBlock();
    TDados &dados = m_context.dados;
    RowSet &tabelas = dados.Tabelas();
    const bool hasBlock = tabelas.isOpen() && tabelas.currentRow() >= 0;
    // The block's TOTAL shows as is; with no current block the label is blank.
    m_listingTotal->setText(hasBlock ? tabelas.value(QStringLiteral("TOTAL")).toString() : QString());
    const QString tipo =
        dados.Projeto().isOpen() ? dados.Projeto().value(QStringLiteral("TIPO")).toString() : QString();
    // Rebuilt from the current block's EDITAVEL, empty when there is no block. Only the record
    // form button takes the result here.
    m_buttons =
        MudaBotao::forBlock(tipo, pageText(dados, "TIPO"),
                            hasBlock ? tabelas.value(QStringLiteral("EDITAVEL")).toString() : QString());
    m_recordFormButton->setText(m_buttons.recordFormCaption);
    m_recordFormButton->setVisible(m_buttons.recordFormVisible);
    updateAuditButtons();
}

void PageTab::fieldMoved()
{
    if (m_generating)
        return;
    std::optional<CalculatedColumns::LineWidth> width;
    m_context.run([this, &width] { width = m_context.dados.lineWidth(); });
    // An empty result from lineWidth hides the total instead of showing a stale number.
    if (!width) {
        m_lineTotal->hide();
        return;
    }
    m_lineTotal->setText(QStringLiteral("Comp. Total Linha (Manipulação=S): %1").arg(width->total));
    QPalette palette = m_lineTotal->palette();
    // Red when the width exceeds the grid, navy otherwise.
    palette.setColor(QPalette::WindowText, width->exceedsGrid() ? QColor(Qt::red) : QColor(0x00, 0x00, 0x80));
    m_lineTotal->setPalette(palette);
    m_lineTotal->show();
}

void PageTab::updateAuditButtons()
{
    TDados &dados = m_context.dados;
    RowSet &campos = dados.Campos();
    RowSet &tabelas = dados.Tabelas();
    // Audit is enabled only in Browse with a current row, so it is off while a row is being edited
    // or inserted.
    m_fieldAudit->setEnabled(campos.isOpen() && campos.state() == RowSet::State::Browse &&
                             campos.currentRow() >= 0);
    m_blockAudit->setEnabled(tabelas.isOpen() && tabelas.state() == RowSet::State::Browse &&
                             tabelas.currentRow() >= 0);
}

void PageTab::toggleProperties()
{
    QList<int> sizes = m_fieldSplit->sizes();
    if (sizes.size() != 2)
        return;
    // With sizes 600 and 400, the right side is over 30 and collapses, giving 970 and 30. The next
    // call finds 30 and restores m_propertiesWidth. qMax keeps the left size from going negative.
    const int total = sizes.at(0) + sizes.at(1);
    const int width = sizes.at(1) > 30 ? 30 : m_propertiesWidth;
    m_fieldSplit->setSizes({qMax(0, total - width), width});
}

void PageTab::setGenerating(bool generating)
{
    m_generating = generating;
    // The property panel stops following the rows while generation runs.
    m_propertyPanel->setFollowing(!generating);
    for (QPushButton *button : {m_mainButton, m_recordFormButton, m_dataButton, m_tudoButton})
        button->setEnabled(!generating);
}

void PageTab::showOutput(const QString &text)
{
    // The .asp and .html tabs get the same text.
    m_output->setPlainText(text);
    m_outputHtml->setPlainText(text);
}

void PageTab::setTimingLabel(const QString &text)
{
    m_timing->setText(text);
}

void PageTab::generate(const std::function<void()> &command)
{
    // The scope guard restores the cursor even if the command throws.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_context.run(command);
}

bool PageTab::apagarCampo(bool ask)
{
    RowSet &campos = m_context.dados.Campos();
    // With Campos closed or no current row, nothing is deleted.
    if (!campos.isOpen() || campos.currentRow() < 0)
        return false;
    // Asking defaults to No. Declining, like any deleteRow outcome other than Done, returns false.
    if (ask &&
        !m_context.interaction.askYesNo(kDeleteFieldQuestion, UserInteraction::Answer::No, kConfirmation))
        return false;
    return campos.deleteRow() == RowSet::Outcome::Done;
}

int PageTab::apagarTodosOsCampos()
{
    // Every row of the block, whatever the grid is narrowed to.
    WorkspaceRows &rows = m_context.rows;
    // The current filter and search are saved so the scope guard can put them back and reload the
    // grid on every return path, early ones included.
    const bool onlyMarked = rows.onlyMarkedFields();
    const QString search = m_fieldSearch->text();
    rows.setOnlyMarkedFields(false);
    rows.setFieldSearch(QString());
    const auto restore = qScopeGuard([this, &rows, onlyMarked, search] {
        rows.setOnlyMarkedFields(onlyMarked);
        rows.setFieldSearch(search);
        fieldsFollowBlock();
    });
    // If the unfiltered rows cannot be loaded, nothing is deleted; the guard still restores the
    // filters.
    if (!rows.fieldsFollowBlock())
        return 0;
    RowSet &campos = m_context.dados.Campos();
    int deleted = 0;
    // Deletes the first row until Campos is empty, stopping at the first failed delete. With five
    // rows and a failure on the third attempt, it returns 2.
    while (campos.isOpen() && !campos.isEmpty()) {
        campos.first();
        if (campos.deleteRow() != RowSet::Outcome::Done)
            break;
        ++deleted;
    }
    return deleted;
}
