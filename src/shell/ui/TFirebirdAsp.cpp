/*
 * Builds the main window: a toolbar and database bar over a stack switching between a start page
 * and the main tabs, where "Criar Página" holds its own page tabs, and wires menus, buttons and
 * tab changes to commands. Database work goes through m_context.run, and commands that replace,
 * close or leave the project call settleHeldChanges first. Opening runs abrirProjeto or
 * openRecentProject into openCurrentProject and projectOpened, which rebuilds the map and calls
 * pageChanged; fecharProjeto goes back to the start page. Between generationStarted and
 * generationFinished, m_generating keeps pageChanged from touching the tabs.
 */
#include "shell/ui/TFirebirdAsp.h"

#include "design/FieldBuilder.h"
#include "design/ui/DestinationTableController.h"
#include "design/ui/ExportDataController.h"
#include "design/ui/ScriptTabController.h"
#include "design/ui/SourceTableController.h"
#include "design/SourceSchemaReader.h"
#include "platform/UserInteraction.h"
#include "publishing/ui/FtpPublishingController.h"
#include "repository/TDados.h"
#include "shell/AppPaths.h"
#include "shell/HeldChangesGuard.h"
#include "shell/MenuCommands.h"
#include "shell/PageCommands.h"
#include "shell/PageMapSource.h"
#include "shell/ProgramSettings.h"
#include "shell/ProjectOpening.h"
#include "shell/RecentProjects.h"
#include "shell/UserMemory.h"
#include "shell/WorkspaceMemory.h"
#include "shell/ui/BusyIndicator.h"
#include "shell/ui/DatabaseBar.h"
#include "shell/ui/DestinationTab.h"
#include "shell/ui/ExportTab.h"
#include "shell/ui/FunctionsTab.h"
#include "shell/ui/MenuTab.h"
#include "shell/ui/PageListPanel.h"
#include "shell/ui/PageMapView.h"
#include "datatools/ui/TManipularDados.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/ScriptTab.h"
#include "shell/ui/SourceTab.h"
#include "shell/ui/TableListWidget.h"
#include "shell/ui/Tcad_usuarios.h"
#include "shell/ui/ToolsMenuController.h"
#include "shell/ui/VerticalMenuTab.h"
#include "shell/ui/VisualMapTab.h"
#include "shell/ui/WebPageTab.h"
#include "shell/ui/StartPage.h"
#include "shell/ui/WelcomeBrowser.h"
#include "shell/ui/WindowFit.h"
#include "shell/ui/WorkspaceToolBar.h"
#include "tools/ui/TCad_Generator.h"
#include "wizards/NewProject.h"
#include "wizards/ui/TListaProjetos.h"
#include "wizards/ui/TNovaTabela.h"
#include "wizards/ui/TPaginaNova.h"
#include "wizards/ui/TProjetoNovo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves both as the vertical-menu tab's title and as the page TIPO value pageChanged compares
// against to choose that tab.
const QString kMenuVertical = QStringLiteral("Menu Vertical");
// Given to the toolbar's database button once the login succeeds; the newline splits the caption
// over two lines.
const QString kDataToolsCaption = QStringLiteral("Manipulador da Estrutura\ndo Banco de Dados");

// The public references the help menu shows in the welcome browser.
const QString kReferenceWap = QStringLiteral("https://en.wikipedia.org/wiki/Wireless_Markup_Language");
const QString kReferenceAsp =
    QStringLiteral("https://learn.microsoft.com/en-us/previous-versions/iis/6.0-sdk/ms524664(v=vs.90)");
const QString kReferencePhp = QStringLiteral("https://www.php.net/manual/pt_BR/");
const QString kReferenceJavaScript =
    QStringLiteral("https://developer.mozilla.org/pt-BR/docs/Web/JavaScript");

// Reads a column of the current Projeto row as text; a closed row set gives an empty string
// instead of being read. The column name is taken as Latin-1.
QString projectValue(TDados &dados, const char *column)
{
    RowSet &projeto = dados.Projeto();
    return projeto.isOpen() ? projeto.value(QString::fromLatin1(column)).toString() : QString();
}

// Same as projectValue, for the current Paginas row.
QString pageValue(TDados &dados, const char *column)
{
    RowSet &paginas = dados.Paginas();
    return paginas.isOpen() ? paginas.value(QString::fromLatin1(column)).toString() : QString();
}

} // namespace

// The title whenever no project is open; fecharProjeto puts it back.
const QString TFirebirdAsp::mainCaption = QStringLiteral("Palomir");

// m_driver receives two callbacks that run later, during generation, so they read m_dados,
// m_tabela and m_ftp at call time rather than at construction.
TFirebirdAsp::TFirebirdAsp(TDados &dados, UserInteraction &interaction, const Options &options,
                           QWidget *parent)
    : QMainWindow(parent), m_dados(dados), m_interaction(interaction), m_options(options), m_rows(dados),
      m_tabela(dados),
      m_driver(dados, *this, m_registry,
               GenerationServices{[this](int argument) {
                                      // The field-building callback passes true only for argument
                                      // 1 (0 or 2 give false) and reports success for every status
                                      // except Failed.
                                      return FieldBuilder(m_dados, m_tabela).MontaCampos(argument == 1).status !=
                                             FieldBuildResult::Status::Failed;
                                  },
                                  [this] {
                                      // m_ftp is created in connectMovingData, after this callback
                                      // exists; until then a call sends nothing.
                                      if (m_ftp)
                                          m_ftp->sendPage();
                                  }},
               options.installationFolder),
      m_context{dados, interaction, m_rows, m_tabela, m_driver}, m_phpPreview(interaction)
{
    // The generator registry is filled before any command can run a generation through m_driver.
    registerStandardGenerators(m_registry);
    // Each wizard is a callable, so runWizard can run it inside m_context.run and report an empty
    // one by its command's caption.
    m_newProjectWizard = [this](QWidget *parent) { return TProjetoNovo::run(m_context, parent); };
    m_newPageWizard = [this](QWidget *parent) { return TPaginaNova::run(m_context, parent); };
    // A new table of the application database, to design a page on.
    m_newTableWizard = [this](QWidget *parent) {
        return TNovaTabela::run(m_dados, m_tabela, true, false, QString(), QString(), QString(), parent);
    };
    setObjectName(QStringLiteral("FirebirdAsp"));
    setWindowTitle(mainCaption);
    // A run starts with its login pending and with no new field; the
    // generators' debug switch is off.
    m_tabela.NaoTemNovoCampo = 1;
    m_dados.session().xDebug = false;
    buildWindow();
    buildMenus();
    // connectCommands, connectMovingData and restoreMemory use widgets and m_actions entries that
    // buildWindow and buildMenus create, so this order must hold; m_actions.value gives a null
    // pointer for a caption not yet added.
    connectCommands();
    connectMovingData();
    restoreMemory();
    restoreSettings();
    // A non-blank welcome address from the options loads in the start page's browser.
    if (!m_options.welcomeAddress.trimmed().isEmpty())
        m_welcome->showAddress(m_options.welcomeAddress);
    // Criar Página is made current even though it is still hidden; the work area itself starts on
    // the start page.
    m_mainTabs->setCurrentWidget(m_criarPagina);
    showWorkArea(false);
}

TFirebirdAsp::~TFirebirdAsp() = default;

PageMapView *TFirebirdAsp::map() const
{
    return m_visualMap->map();
}

// --- building -----------------------------------------------------------------

void TFirebirdAsp::buildWindow()
{
    // A starting size only; restoreSettings later replaces it with the stored geometry fitted to
    // the screen.
    resize(1280, 800);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_toolBar = new WorkspaceToolBar;
    m_databaseBar = new DatabaseBar;
    layout->addWidget(m_toolBar);
    layout->addWidget(m_databaseBar);

    // The stack holds the start page and the main tabs; showWorkArea switches between them.
    m_workArea = new QStackedWidget;
    m_workArea->setObjectName(QStringLiteral("AreaDeTrabalho"));
    m_startPage = new StartPage;
    // m_welcome is the start page's own browser, so showing an address there also needs the start
    // page in front, as showReference does.
    m_welcome = m_startPage->browser();
    m_mainTabs = new QTabWidget;
    m_mainTabs->setObjectName(QStringLiteral("PageControl1"));
    m_sourceTab = new SourceTab(m_context);
    m_destinationTab = new DestinationTab(m_context);
    m_scriptTab = new ScriptTab(m_context);
    m_exportTab = new ExportTab(m_context);
    // buildCriarPagina creates m_pageTab and the other page tabs, which the hiding calls at the
    // end of this method rely on.
    m_criarPagina = buildCriarPagina();
    m_mainTabs->addTab(m_sourceTab, QStringLiteral("Origem"));
    m_mainTabs->addTab(m_destinationTab, QStringLiteral("Destino"));
    m_mainTabs->addTab(m_scriptTab, QStringLiteral("Script"));
    m_mainTabs->addTab(m_exportTab, QStringLiteral("Exportar Dados"));
    m_mainTabs->addTab(m_criarPagina, QStringLiteral("Criar Página"));
    m_workArea->addWidget(m_startPage);
    m_workArea->addWidget(m_mainTabs);
    layout->addWidget(m_workArea, 1);
    // On a small or scaled screen (1366x768 at 150% leaves 910x480) the
    // work area scrolls instead of pushing the window past the screen's edge.
    auto *scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("AreaRolavel"));
    scroller->setFrameShape(QFrame::NoFrame);
    // widgetResizable lets the central widget fill the scroller whenever the window has room, so
    // scroll bars appear only when it has not.
    scroller->setWidgetResizable(true);
    scroller->setWidget(central);
    setCentralWidget(scroller);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("StatusPaginas"));
    statusBar()->addWidget(m_status);

    // Hidden until used: the source and destination tabs (opened from the
    // database bar), the output tab, the block's property tab.
    setTabShown(m_mainTabs, m_sourceTab, false);
    setTabShown(m_mainTabs, m_destinationTab, false);
    setTabShown(m_mainTabs, m_criarPagina, false);
    setTabShown(m_pageTab->propertyTabs(), m_pageTab->propertyTabs()->widget(2), false);
    m_exportTab->generatorBox()->setToolTip(QStringLiteral(
        "Caso nao Exista Generator associado para um trigger na tabela\nFavor limpar o nome do Generator"));
}

QWidget *TFirebirdAsp::buildCriarPagina()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("CriarPagina"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *search = new QHBoxLayout;
    m_pageSearch = new QLineEdit;
    m_pageSearch->setObjectName(QStringLiteral("PesquisarPagina"));
    m_pageSearch->setMaxLength(80);
    m_pageSearch->setPlaceholderText(QStringLiteral("Pesquisar Página"));
    m_pageSearch->setToolTip(QStringLiteral("Pesquisar Página (duplo clique limpa)"));
    // The window filters the box's events so a double click clears it (see eventFilter).
    m_pageSearch->installEventFilter(this);
    auto *searchLabel = new QLabel(QStringLiteral("Pesquisar Página"));
    searchLabel->setBuddy(m_pageSearch);
    search->addWidget(searchLabel);
    search->addWidget(m_pageSearch, 1);
    layout->addLayout(search);
    // The timer is started only by typing and stopped once the ticker says the search is due; its
    // interval comes from PageSearchTicker.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setInterval(PageSearchTicker::intervalMs);

    m_pageTabs = new QTabWidget;
    m_pageTabs->setObjectName(QStringLiteral("PageControlPagina"));
    m_visualMap = new VisualMapTab(m_context);
    m_pageTab = new PageTab(m_context);
    m_menuTab = new MenuTab(m_context);
    m_webPageTab = new WebPageTab(m_context);
    m_functionsTab = new FunctionsTab(m_context);
    m_verticalMenuTab = new VerticalMenuTab(m_context);
    m_pageTabs->addTab(m_visualMap, QStringLiteral("Tela Visual"));
    m_pageTabs->addTab(m_pageTab, QStringLiteral("Página"));
    m_pageTabs->addTab(m_menuTab, QStringLiteral("Menu do Sistema"));
    m_pageTabs->addTab(m_webPageTab, QStringLiteral("Pagina Web"));
    m_pageTabs->addTab(m_functionsTab, QStringLiteral("Funções"));
    m_pageTabs->addTab(m_verticalMenuTab, kMenuVertical);
    // The vertical menu tab stays hidden until pageChanged finds a current page of that type.
    setTabShown(m_pageTabs, m_verticalMenuTab, false);

    m_pageList = new PageListPanel(m_context);
    m_criarSplit = new QSplitter(Qt::Horizontal);
    m_criarSplit->setObjectName(QStringLiteral("SplitterCriarPagina"));
    m_criarSplit->addWidget(m_pageTabs);
    m_criarSplit->addWidget(m_pageList);
    // The page tabs and the page list share extra width three to one.
    m_criarSplit->setStretchFactor(0, 3);
    m_criarSplit->setStretchFactor(1, 1);
    layout->addWidget(m_criarSplit, 1);
    return page;
}

// Every action is registered under its exact caption, ampersand included, so later lookups must
// spell it the same way, as with "&Configuração do Sistema". Without a hint the status tip is the
// caption with ampersands removed: "&Abrir Projeto" gives "Abrir Projeto"; the tooltip copies the
// status tip.
QAction *TFirebirdAsp::addAction(QMenu *menu, const QString &caption, const QString &hint)
{
    QAction *action = menu->addAction(caption);
    action->setStatusTip(hint.isEmpty() ? QString(caption).remove(u'&') : hint);
    action->setToolTip(action->statusTip());
    m_actions.insert(caption, action);
    return action;
}

void TFirebirdAsp::buildMenus()
{
    QMenu *arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction *abrir = addAction(arquivo, QStringLiteral("&Abrir Projeto"));
    abrir->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    connect(abrir, &QAction::triggered, this, [this] { abrirProjeto(); });
    QAction *novo = addAction(arquivo, QStringLiteral("Criar Novo Projeto"));
    novo->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    connect(novo, &QAction::triggered, this, [this] { criarNovoProjeto(); });
    QAction *novaPagina = addAction(arquivo, QStringLiteral("Criar Nova Página"));
    // Disabled until loginSucceeded or projectOpened enables it for a permitted user with a
    // project.
    novaPagina->setEnabled(false);
    connect(novaPagina, &QAction::triggered, this, [this] { criarNovaPagina(); });
    QAction *fechar = addAction(arquivo, QStringLiteral("Fechar Projeto"));
    connect(fechar, &QAction::triggered, this, [this] { fecharProjeto(); });
    arquivo->addSeparator();
    QAction *sair = addAction(arquivo, QStringLiteral("Sair"));
    sair->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // Quitting goes through close, so closeEvent still settles held changes and saves the
    // workspace.
    connect(sair, &QAction::triggered, this, &QWidget::close);

    QMenu *exibir = menuBar()->addMenu(QStringLiteral("&Exibir"));
    QAction *tela = addAction(exibir, QStringLiteral("Tela Inicial"));
    connect(tela, &QAction::triggered, this,
            [this] { toggleStartPage(); });
    QAction *registro =
        addAction(exibir, QStringLiteral("Tabela de Registro"), QStringLiteral("Exibir Tabela de Registro"));
    // After toggling, the tooltip is read back from the panel; isVisibleTo(this) reports the
    // panel's own state even while the window itself is hidden.
    connect(registro, &QAction::triggered, this, [this, registro] {
        toggle(m_pageList, registro, QStringLiteral("Esconder Tabela de Registro"),
               QStringLiteral("Tabela de Registro"));
        registro->setToolTip(m_pageList->isVisibleTo(this) ? QStringLiteral("Esconder Tabela de Registro")
                                                           : QStringLiteral("Exibir Tabela de Registro"));
    });
    QAction *bancos = addAction(exibir, QStringLiteral("Painel de Escolha de Bancos"));
    connect(bancos, &QAction::triggered, this, [this, bancos] {
        toggle(m_databaseBar, bancos, QStringLiteral("Esconder Painel de Escolha de Bancos"),
               QStringLiteral("Painel de Escolha de Bancos"));
    });
    QAction *internet = addAction(exibir, QStringLiteral("Tab da Página Internet"));
    connect(internet, &QAction::triggered, this, [this, internet] {
        // The new state is the opposite of the tab's present visibility, and the caption then
        // offers the reverse action.
        const bool shown = !m_pageTabs->isTabVisible(m_pageTabs->indexOf(m_webPageTab));
        setTabShown(m_pageTabs, m_webPageTab, shown);
        internet->setText(shown ? QStringLiteral("Esconder Tab da Pagina Internet")
                                : QStringLiteral("Tab da Página Internet"));
    });
    QAction *funcoes = addAction(exibir, QStringLiteral("Tab de Funções"));
    connect(funcoes, &QAction::triggered, this, [this, funcoes] {
        const bool shown = !m_pageTabs->isTabVisible(m_pageTabs->indexOf(m_functionsTab));
        setTabShown(m_pageTabs, m_functionsTab, shown);
        funcoes->setText(shown ? QStringLiteral("Esconder Tab de Funções")
                               : QStringLiteral("Tab de Funções"));
    });
    QAction *browsers = addAction(exibir, QStringLiteral("Painel Browsers"));
    connect(browsers, &QAction::triggered, this,
            [this] { m_toolBar->setVisible(!m_toolBar->isVisibleTo(this)); });
    QAction *propriedades = addAction(exibir, QStringLiteral("Esconder Propriedades"));
    connect(propriedades, &QAction::triggered, this, [this] { m_pageTab->toggleProperties(); });

    QMenu *executar = menuBar()->addMenu(QStringLiteral("E&xecutar"));
    QAction *web = addAction(executar, QStringLiteral("Gerar Pagina Web"));
    // Enabled only while the web page tab is current, by pageTabChanged.
    web->setEnabled(false);
    connect(web, &QAction::triggered, this, [this] { m_webPageTab->runShownButton(); });
    QAction *externo = addAction(executar, QStringLiteral("Visualizar Pagina no Browse Externo"));
    connect(externo, &QAction::triggered, this, [this] { previewExternal(); });
    QAction *embutido = addAction(executar, QStringLiteral("Visualizar no Navegador Embutido (PHP)"));
    embutido->setShortcut(QKeySequence(Qt::Key_F6));
    connect(embutido, &QAction::triggered, this, [this] { visualizarPhp(); });

    m_toolsMenu = new ToolsMenuController(m_context, this);
    // After the configuration is saved the browser buttons are checked again against the programs
    // it names.
    connect(m_toolsMenu, &ToolsMenuController::configurationSaved, this, [this] { enableBrowserButtons(); });
    QMenu *cadastros = menuBar()->addMenu(QStringLiteral("&Cadastros"));
    QAction *usuarios = addAction(cadastros, QStringLiteral("Cadastro de Usuários"));
    connect(usuarios, &QAction::triggered, this, [this] { openUserEditor(); });
    // Actions the tools controller adds join m_actions, so lookups by caption below and in
    // loginSucceeded reach them too.
    m_actions.insert(m_toolsMenu->addRegistries(cadastros));

    QMenu *ferramentas = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    QAction *manipulador = addAction(ferramentas, QStringLiteral("Manipulador de Banco de Dados"));
    connect(manipulador, &QAction::triggered, this, [this] { abrirManipularDados(false); });
    manipulador->setEnabled(false);
    QAction *generators = addAction(ferramentas, QStringLiteral("Sincronizar Generator"));
    connect(generators, &QAction::triggered, this, [this] { sincronizarGenerator(); });
    m_actions.insert(m_toolsMenu->addTools(ferramentas));

    QMenu *ajuda = menuBar()->addMenu(QStringLiteral("A&juda"));
    const QList<QPair<QString, QString>> references{
        {QStringLiteral("Referência WAP"), kReferenceWap},
        {QStringLiteral("Referência ASP"), kReferenceAsp},
        {QStringLiteral("Referência PHP"), kReferencePhp},
        {QStringLiteral("Referência JAVASCRIPT"), kReferenceJavaScript}};
    // Each address is captured by value, so every lambda keeps its own copy after the list goes
    // out of scope.
    for (const auto &[caption, address] : references) {
        QAction *reference = addAction(ajuda, caption);
        connect(reference, &QAction::triggered, this, [this, address] { showReference(address); });
    }
    ajuda->addSeparator();
    QAction *sobre = addAction(ajuda, QStringLiteral("&Sobre"));
    connect(sobre, &QAction::triggered, this, [this] { about(); });

    // Until the login says otherwise, the guarded entries are closed.
    for (const QString &caption :
         {QStringLiteral("Cadastro de Dominios"), QStringLiteral("Conversor de Linguagens"),
          QStringLiteral("Cadastro de Funções Padrões"), QStringLiteral("Cadastro de Usuários"),
          QStringLiteral("&Configuração do Sistema")})
        m_actions.value(caption)->setEnabled(false);

    // F12 shows the audit of whichever grid m_auditGrid last pointed at.
    auto *f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, [this] { audit(); });
}

void TFirebirdAsp::connectCommands()
{
    WorkspaceToolBar *bar = m_toolBar;
    connect(bar->telaInicial(), &QToolButton::clicked, this,
            [this] { toggleStartPage(); });
    connect(bar->abrirProjeto(), &QToolButton::clicked, this, [this] { abrirProjeto(); });
    connect(m_startPage, &StartPage::recentChosen, this, [this](qint64 key) { openRecentProject(key); });
    // One toolbar button per browser kind, each previewing in its own browser.
    for (BrowserPreview::Browser which : BrowserPreview::browsers())
        connect(bar->browser(which), &QToolButton::clicked, this, [this, which] { previewIn(which); });
    connect(bar->construirTodoProjeto(), &QToolButton::clicked, this, [this] { construirTodoProjeto(); });
    connect(bar->geraPagina(), &QToolButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The scope guard restores the cursor on every way out of the slot.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        m_context.run([this] { m_driver.BotaoTudoClick(); });
    });
    connect(bar->bancoDeDados(), &QToolButton::clicked, this, [this] {
        // A trimmed project TIPO of PHP or ASP opens the data tool modally; any other type, an
        // empty one included, opens the visual editor.
        const QString tipo = projectValue(m_dados, "TIPO").trimmed();
        if (tipo == QLatin1String("PHP") || tipo == QLatin1String("ASP"))
            abrirManipularDados(true);
        else
            m_toolsMenu->editorVisual();
    });
    connect(m_pageTab->manipularTabelaButton(), &QPushButton::clicked, this, [this] { abrirManipularDados(true); });
    connect(bar->gravarTudo(), &QToolButton::clicked, this,
            [this] { m_context.run([this] { (void)m_dados.applyHeldChanges(); }); });
    connect(bar->phpPreview(), &QToolButton::clicked, this, [this] { visualizarPhp(); });
    // clicked fires for the person's clicks but not for setChecked, so setCache setting the box
    // back does not call itself again.
    connect(bar->cache(), &QCheckBox::clicked, this, [this](bool ticked) { setCache(ticked); });
    // The debug switch follows every change of the box, including ones made in code.
    connect(bar->debugSql(), &QCheckBox::toggled, this,
            [this](bool ticked) { m_dados.session().xDebug = ticked; });

    connect(m_sourceTab->newTableButton(), &QPushButton::clicked, this, [this] { criarNovaTabela(); });
    connect(m_databaseBar, &DatabaseBar::openSourceRequested, this, [this] { openSource(); });
    connect(m_databaseBar, &DatabaseBar::openDestinationRequested, this, [this] { openDestination(); });
    connect(m_databaseBar, &DatabaseBar::closeSourceRequested, this, [this] {
        // Closing the source database also hides the source tab; openSource shows it again.
        m_context.run([this] { m_dados.BancoOrigem().close(); });
        setTabShown(m_mainTabs, m_sourceTab, false);
    });
    connect(m_databaseBar, &DatabaseBar::closeDestinationRequested, this, [this] {
        m_context.run([this] {
            // The MenuOrigem rows are closed before the destination database itself.
            m_dados.rowSet(QStringLiteral("MenuOrigem")).close();
            m_dados.BancoFirebird().close();
        });
        setTabShown(m_mainTabs, m_destinationTab, false);
    });

    connect(m_pageSearch, &QLineEdit::textChanged, this, [this] {
        // Every keystroke tells the ticker and restarts the timer; the search waits for the
        // timeout.
        m_ticker.textChanged();
        m_searchTimer->start();
    });
    connect(m_searchTimer, &QTimer::timeout, this, [this] {
        // The timer keeps firing until the ticker says the search is due; then it stops and the
        // search runs once, so one pause in typing gives one search.
        if (m_ticker.tick()) {
            m_searchTimer->stop();
            runPageSearch();
        }
    });

    connect(m_visualMap, &VisualMapTab::systemChosen, this, [this] { chooseSystem(); });
    connect(m_visualMap, &VisualMapTab::onlySheetsToggled, this, [this] { rebuildMap(); });
    // A click on a map page moves the page rows there inside m_context.run; the Paginas
    // currentRowChanged that follows runs pageChanged.
    connect(map(), &PageMapView::pageClicked, this,
            [this](const QVariant &key) { m_context.run([this, &key] { m_rows.moveToPage(key); }); });
    connect(map(), &PageMapView::pageMenuRequested, this, &TFirebirdAsp::showPageMenu);
    // Every move of the Paginas row, from the map, a grid or code, updates the title, the map's
    // current key and the page tabs.
    connect(&m_dados.Paginas(), &RowSet::currentRowChanged, this, [this] { pageChanged(); });
    connect(m_pageTabs, &QTabWidget::currentChanged, this, [this](int index) { pageTabChanged(index); });
    connect(m_mainTabs, &QTabWidget::currentChanged, this, [this](int index) { mainTabChanged(index); });
    connect(m_pageList, &PageListPanel::accessMenuWritten, this, [this](int rows) {
        m_status->setText(QStringLiteral("Menu de acesso: %1 itens incluídos").arg(rows));
    });
    // The audit target follows the grid the page tab reports, while focus in the page list's grid
    // points it back at the page tab's field grid.
    connect(m_pageTab, &PageTab::auditTargetChanged, this, [this](RowSetGrid *grid) { m_auditGrid = grid; });
    connect(m_pageList->grid(), &RowSetGrid::focusEntered, this,
            [this] { m_auditGrid = m_pageTab->fieldGrid(); });
}

void TFirebirdAsp::connectMovingData()
{
    FtpPublishingController::Workspace ftp;
    ftp.window = this;
    ftp.ftpButton = m_toolBar->ftp();
    ftp.progress = m_toolBar->progress();
    ftp.settingsPath = m_options.settingsPath;
    // Tells the FTP controller which kind of tab is in front: the visual map and the page tab
    // count as Page, the menu tab as Menu, any other as Other.
    ftp.shownTab = [this] {
        QWidget *shown = m_pageTabs->currentWidget();
        if (shown == m_visualMap || shown == m_pageTab)
            return PublishRequest::ShownTab::Page;
        return shown == m_menuTab ? PublishRequest::ShownTab::Menu : PublishRequest::ShownTab::Other;
    };
    ftp.sendEverything = [this] { return sendEverythingByFtp(); };
    // From here on the constructor's generation callback can send pages.
    m_ftp = new FtpPublishingController(m_context, ftp, this);
    connect(m_toolBar->ftp(), &QToolButton::clicked, m_ftp, &FtpPublishingController::sendPage);
    connect(m_menuTab->enviarFtp(), &QPushButton::clicked, m_ftp, &FtpPublishingController::sendMenu);
    connect(m_ftp, &FtpPublishingController::finished, m_status, &QLabel::setText);
    // The security choice sits in "Ferramentas", beside the other tools.
    for (QObject *owner : m_actions.value(QStringLiteral("Sincronizar Generator"))->associatedObjects()) {
        // associatedObjects lists where the action was placed; the TLS choice joins the first menu
        // holding "Sincronizar Generator", after a separator, and the search stops there.
        if (auto *ferramentas = qobject_cast<QMenu *>(owner)) {
            ferramentas->addSeparator();
            ferramentas->addAction(m_ftp->requireTls());
            break;
        }
    }
    // Registered by its own text like the other actions, so it can be looked up by caption.
    m_actions.insert(m_ftp->requireTls()->text(), m_ftp->requireTls());

    m_sourceController = new SourceTableController(m_context, m_sourceTab, this);
    m_destinationController = new DestinationTableController(m_context, m_destinationTab, this);
    // The export controller works with the destination controller as well as with its own tab.
    m_exportController =
        new ExportDataController(m_context, m_exportTab, m_mainTabs, *m_destinationController, this);
    m_scriptController = new ScriptTabController(m_context, m_scriptTab, this);
    connect(m_scriptController, &ScriptTabController::destinationChanged, this, [this] {
        // With the destination database closed there is nothing to re-read; otherwise its tables
        // are listed again, counted when the count box is ticked.
        if (!m_dados.BancoFirebird().isOpen())
            return;
        m_context.run([this] {
            m_destinationTab->tables()->setRows(SourceSchemaReader(m_dados).AbrirTabelaDestino(
                m_databaseBar->destination(), m_sourceTab->countRecords()->isChecked()));
        });
    });
}

void TFirebirdAsp::sincronizarGenerator()
{
    // Both databases must be open; otherwise a message explains what to do and no window appears.
    if (!m_dados.BancoOrigem().isOpen() || !m_dados.BancoFirebird().isOpen()) {
        m_interaction.showMessage(
            QStringLiteral("Abra o banco de origem e o banco de destino no painel de bancos antes de sincronizar os "
                           "generators."));
        return;
    }
    // The window lives on the stack, is reloaded before it is shown, and is gone when the method
    // returns.
    TCad_Generator window(m_dados, m_interaction, this);
    window.reload();
    window.exec();
}

// --- settings -----------------------------------------------------------------

void TFirebirdAsp::restoreMemory()
{
    // An explicit path in the options wins over the default workspace memory path; saveMemory
    // chooses the path the same way.
    const QString path = m_options.workspaceMemoryPath.isEmpty() ? AppPaths::workspaceMemoryPath()
                                                                 : m_options.workspaceMemoryPath;
    const WorkspaceMemory memory = WorkspaceMemory::read(path);
    // The bar's current settings are copied and only the database and password replaced, so every
    // other field keeps its value.
    Connections::DatabaseBar source = m_databaseBar->source();
    source.database = memory.sourceDatabase;
    source.password = memory.sourcePassword;
    m_databaseBar->setSource(source);
    Connections::DatabaseBar destination = m_databaseBar->destination();
    destination.database = memory.destinationDatabase;
    destination.password = memory.destinationPassword;
    m_databaseBar->setDestination(destination);
    setTabShown(m_pageTabs, m_webPageTab, memory.showWebPageTab);
    setTabShown(m_pageTabs, m_functionsTab, memory.showFunctionsTab);
    m_pageList->setVisible(memory.showPageList);
    m_databaseBar->setVisible(memory.showDatabaseBar);
    m_sourceTab->countRecords()->setChecked(memory.countRecords);
    // The menu captions are set to match the restored visibility, so each offers the opposite of
    // what is now shown.
    m_actions.value(QStringLiteral("Tabela de Registro"))
        ->setText(memory.showPageList ? QStringLiteral("Esconder Tabela de Registro")
                                      : QStringLiteral("Tabela de Registro"));
    m_actions.value(QStringLiteral("Painel de Escolha de Bancos"))
        ->setText(memory.showDatabaseBar ? QStringLiteral("Esconder Painel de Escolha de Bancos")
                                         : QStringLiteral("Painel de Escolha de Bancos"));
}

void TFirebirdAsp::saveMemory()
{
    WorkspaceMemory memory;
    const Connections::DatabaseBar source = m_databaseBar->source();
    const Connections::DatabaseBar destination = m_databaseBar->destination();
    memory.sourceDatabase = source.database;
    memory.destinationDatabase = destination.database;
    memory.sourcePassword = source.password;
    memory.destinationPassword = destination.password;
    // Visibility is read with isTabVisible and isVisibleTo, so the stored values hold even once
    // the window itself is hidden.
    memory.showWebPageTab = m_pageTabs->isTabVisible(m_pageTabs->indexOf(m_webPageTab));
    memory.showPageList = m_pageList->isVisibleTo(this);
    memory.showDatabaseBar = m_databaseBar->isVisibleTo(this);
    memory.countRecords = m_sourceTab->countRecords()->isChecked();
    memory.showFunctionsTab = m_pageTabs->isTabVisible(m_pageTabs->indexOf(m_functionsTab));
    const QString path = m_options.workspaceMemoryPath.isEmpty() ? AppPaths::workspaceMemoryPath()
                                                                 : m_options.workspaceMemoryPath;
    memory.write(path, m_interaction);
}

void TFirebirdAsp::restoreSettings()
{
    // The settings object is owned by the unique_ptr and goes away when this method returns.
    const std::unique_ptr<QSettings> stored = ProgramSettings::open(m_options.settingsPath);
    QSettings &settings = *stored;
    settings.beginGroup(QStringLiteral("JanelaPrincipal"));
    // The stored geometry is restored first and then fitted into the screen's available area, so a
    // window saved on a larger screen does not open past the edge.
    restoreGeometry(settings.value(QStringLiteral("geometria")).toByteArray());
    if (QScreen *shownOn = screen())
        setGeometry(WindowFit::fitted(geometry(), shownOn->availableGeometry()));
    // Each named splitter reads its state under "divisoes/" plus its object name, such as
    // "divisoes/SplitterCriarPagina"; unnamed splitters and missing entries are skipped.
    for (QSplitter *splitter : findChildren<QSplitter *>()) {
        const QByteArray state =
            settings.value(QStringLiteral("divisoes/") + splitter->objectName()).toByteArray();
        if (!splitter->objectName().isEmpty() && !state.isEmpty())
            splitter->restoreState(state);
    }
    settings.endGroup();
}

void TFirebirdAsp::saveSettings()
{
    const std::unique_ptr<QSettings> stored = ProgramSettings::open(m_options.settingsPath);
    QSettings &settings = *stored;
    settings.beginGroup(QStringLiteral("JanelaPrincipal"));
    settings.setValue(QStringLiteral("geometria"), saveGeometry());
    // Only named splitters are saved, matching the keys restoreSettings reads.
    for (QSplitter *splitter : findChildren<QSplitter *>()) {
        if (!splitter->objectName().isEmpty())
            settings.setValue(QStringLiteral("divisoes/") + splitter->objectName(), splitter->saveState());
    }
    settings.endGroup();
}

void TFirebirdAsp::enableBrowserButtons()
{
    m_context.run([this] {
        RowSet &configuracao = m_dados.rowSet(QStringLiteral("Configuracao"));
        // A browser button is enabled only when the Configuracao rows give a non-empty program for
        // it.
        for (BrowserPreview::Browser which : BrowserPreview::browsers())
            m_toolBar->browser(which)->setEnabled(!BrowserPreview::program(configuracao, which).isEmpty());
    });
}

// --- login ----------------------------------------------------------------------

void TFirebirdAsp::loginSucceeded(const LoginMenuPermissions &permissions)
{
    m_loggedIn = true;
    m_permissions = permissions;
    // The recent list is read per user through the session's codusuario, so it can only be filled
    // once the login is known.
    showRecentProjects();
    // The browsers' paths are read once the login has reached the
    // repository: on a first start it does not exist before that.
    enableBrowserButtons();
    m_toolBar->bancoDeDados()->setText(kDataToolsCaption);
    m_actions.value(QStringLiteral("Cadastro de Dominios"))->setEnabled(permissions.cadastroDeDominios);
    m_actions.value(QStringLiteral("Conversor de Linguagens"))->setEnabled(permissions.conversorDeLinguagens);
    m_actions.value(QStringLiteral("Cadastro de Funções Padrões"))
        ->setEnabled(permissions.cadastroDeFuncoesPadroes);
    m_actions.value(QStringLiteral("Cadastro de Usuários"))->setEnabled(permissions.cadastroDeUsuarios);
    m_actions.value(QStringLiteral("&Configuração do Sistema"))
        ->setEnabled(permissions.configuracaoDoSistema);
    // A new page needs both the permission and an open project.
    m_actions.value(QStringLiteral("Criar Nova Página"))
        ->setEnabled(permissions.criarNovaPagina && m_rows.hasProject());
    m_toolBar->abrirProjeto()->setFocus();
}

void TFirebirdAsp::openUserEditor()
{
    Tcad_usuarios editor(m_dados, m_interaction, this);
    editor.exec();
}

// --- project, system, page --------------------------------------------------------

// What the "Cache" box holds is written, dropped or kept (and the command
// given up) as the person chooses; true when the command may go on.
bool TFirebirdAsp::settleHeldChanges()
{
    // goOn starts false, so the command goes on only when settle ran and returned true.
    bool goOn = false;
    m_context.run([this, &goOn] { goOn = HeldChangesGuard(m_dados).settle(); });
    return goOn;
}

bool TFirebirdAsp::abrirProjeto()
{
    if (!settleHeldChanges())
        return false;
    bool chosen = false;
    m_context.run([this, &chosen] {
        // A callable in m_projectList, when set, replaces the usual project list window.
        chosen = m_projectList ? m_projectList(this) : TListaProjetos::run(m_context, this);
    });
    // Even an accepted choice opens nothing unless Projeto is open with a current row.
    if (!chosen || !m_dados.Projeto().isOpen() || m_dados.Projeto().currentRow() < 0)
        return false;
    openCurrentProject();
    return true;
}

// The current `Projeto` row becomes the project on screen: remembered for the
// user, its databases connected, its tables in "Origem", its map drawn.
void TFirebirdAsp::openCurrentProject()
{
    setWindowTitle(QStringLiteral("Projeto - ") + projectValue(m_dados, "NOME"));
    // The project opens even when its database is out of reach; the
    // database's text says why.
    m_context.run([this] {
        // Reading the database's tables (and counting their rows) can take a while.
        const BusyIndicator busy(
            this, QStringLiteral("Abrindo o projeto %1...").arg(projectValue(m_dados, "NOME")));
        const SourceSchemaReader::ProjectSource source =
            ProjectOpening(m_dados).open(m_sourceTab->countRecords()->isChecked());
        m_databaseBar->setSource(source.bar);
        showSourceTables(source.tables);
    });
    // The project is remembered for this user after the opening work, whether or not its database
    // could be reached, and the recent list is redrawn.
    RecentProjects(m_options.settingsPath, m_dados.session().codusuario)
        .remember(m_dados.Projeto().value(QStringLiteral("PROJETO")).toLongLong(), projectValue(m_dados, "NOME"));
    showRecentProjects();
    projectOpened();
}

bool TFirebirdAsp::openRecentProject(qint64 key)
{
    if (!settleHeldChanges())
        return false;
    bool found = false;
    m_context.run([this, key, &found] {
        // The project list is reopened first, so the key is searched among the rows openList
        // loads.
        ProjectOpening(m_dados).openList();
        found = m_dados.Projeto().locate(QStringLiteral("PROJETO"), key);
    });
    // A key no longer found is dropped from this user's recent list, which is redrawn before the
    // message. Example: a recent entry whose project was removed disappears from the start page.
    if (!found) {
        RecentProjects(m_options.settingsPath, m_dados.session().codusuario).forget(key);
        showRecentProjects();
        m_interaction.showMessage(
            QStringLiteral("Este projeto não está mais entre os seus projetos; ele saiu da lista de recentes."));
        return false;
    }
    openCurrentProject();
    return true;
}

void TFirebirdAsp::showRecentProjects()
{
    m_startPage->setRecent(RecentProjects(m_options.settingsPath, m_dados.session().codusuario).entries());
}

bool TFirebirdAsp::runWizard(const ModalWindow &wizard, const QString &caption)
{
    // An empty wizard callable gives a message naming the command and returns false.
    if (!wizard) {
        m_interaction.showMessage(QStringLiteral("\"%1\": nenhum assistente está ligado a este comando.").arg(caption));
        return false;
    }
    // accepted stays false unless the wizard ran and accepted.
    bool accepted = false;
    m_context.run([this, &wizard, &accepted] { accepted = wizard(this); });
    return accepted;
}

bool TFirebirdAsp::criarNovoProjeto()
{
    if (!settleHeldChanges())
        return false;
    // Once the wizard accepted, the command counts as done even when no project row is current
    // afterwards.
    if (!runWizard(m_newProjectWizard, QStringLiteral("Criar Novo Projeto")))
        return false;
    // The wizard leaves the new project current: it is the one on screen now.
    if (!m_dados.Projeto().isOpen() || m_dados.Projeto().currentRow() < 0)
        return true;
    // The name is read before openCurrentProject, and the creation message uses it once the
    // project is on screen.
    const QString nome = projectValue(m_dados, "NOME");
    openCurrentProject();
    m_interaction.showMessage(NewProject::createdMessage(nome));
    return true;
}

bool TFirebirdAsp::criarNovaPagina()
{
    if (!m_rows.hasProject())
        return false;
    const bool created = runWizard(m_newPageWizard, QStringLiteral("Criar Nova Página"));
    if (created) {
        // After a new page the Paginas rows are re-read and the map redrawn so the page appears.
        m_context.run([this] { m_dados.Paginas().refresh(); });
        rebuildMap();
    }
    // Whatever the wizard did, Paginas ends in browse state: an insert or edit it left pending is
    // cancelled.
    m_context.run([this] {
        RowSet &paginas = m_dados.Paginas();
        if (paginas.isOpen() && paginas.state() != RowSet::State::Browse)
            paginas.cancel();
    });
    // The command ends on Criar Página either way.
    m_mainTabs->setCurrentWidget(m_criarPagina);
    return created;
}

bool TFirebirdAsp::criarNovaTabela()
{
    if (!m_rows.hasProject()) {
        m_interaction.showMessage(QStringLiteral("Favor abrir Primeiro o Projeto"));
        return false;
    }
    if (!runWizard(m_newTableWizard, QStringLiteral("Criar Nova Tabela para Pagina PHP")))
        return false;
    // After a new table the source list is read again through openSource, so the table shows
    // there.
    openSource();
    return true;
}

void TFirebirdAsp::showSourceTables(const QList<TableListRow> &tables)
{
    m_sourceTab->tables()->setRows(tables);
    setTabShown(m_mainTabs, m_sourceTab, true);
    // The page list is offered the same table names the source tab now shows.
    m_pageList->offerTables(m_sourceTab->tables()->names());
}

void TFirebirdAsp::projectOpened()
{
    // The wait cursor stays until the scope guard restores it at the end of the method.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The old map is cleared before the tabs are shown, and rebuilt below once the rows are ready.
    map()->clear();
    setTabShown(m_mainTabs, m_criarPagina, true);
    showWorkArea(true);
    m_mainTabs->setCurrentWidget(m_criarPagina);
    m_pageTabs->setCurrentWidget(m_visualMap);
    // Creating pages becomes possible for a permitted user now that a project is open.
    m_actions.value(QStringLiteral("Criar Nova Página"))->setEnabled(m_permissions.criarNovaPagina);
    const QString tipo = projectValue(m_dados, "TIPO");
    m_toolBar->language()->setText(tipo);
    m_context.run([this] {
        m_rows.projectOpened();
        UserMemory memory(m_dados);
        const QVariant system = memory.lastSystem();
        // A null or zero last system counts as none, and the menu is filtered without a system
        // choice. Example: lastSystem 0 leads to filterMenu.
        if (!system.isNull() && system.toLongLong() != 0)
            m_rows.chooseSystem(system);
        else
            m_rows.filterMenu();
        // The last page is moved to only when it is neither null nor zero.
        const QVariant page = memory.lastPage();
        if (!page.isNull() && page.toLongLong() != 0)
            m_rows.moveToPage(page);
        // The Botao rows are opened only if they are not open yet.
        RowSet &botao = m_dados.rowSet(QStringLiteral("Botao"));
        if (!botao.isOpen())
            botao.open();
    });
    rebuildMap();
    // The toolbar's FTP part depends on a non-blank FTP value in the project.
    m_toolBar->setProjectOpen(true, !projectValue(m_dados, "FTP").trimmed().isEmpty());
    // The write-all button shows only while the cache box is ticked.
    m_toolBar->gravarTudo()->setVisible(m_toolBar->cache()->isChecked());
    m_actions.value(QStringLiteral("Manipulador de Banco de Dados"))->setEnabled(true);
    m_pageTab->setProjectLanguage(tipo);
    pageChanged();
}

bool TFirebirdAsp::chooseSystem()
{
    bool chosen = false;
    // When no system is chosen nothing on screen changes.
    m_context.run([this, &chosen] { chosen = m_rows.chooseSystem(); });
    if (!chosen)
        return false;
    rebuildMap();
    m_mainTabs->setCurrentWidget(m_criarPagina);
    m_pageTabs->setCurrentWidget(m_visualMap);
    m_toolBar->setProjectOpen(true, !projectValue(m_dados, "FTP").trimmed().isEmpty());
    m_actions.value(QStringLiteral("Manipulador de Banco de Dados"))->setEnabled(true);
    pageChanged();
    return true;
}

void TFirebirdAsp::fecharProjeto()
{
    if (!settleHeldChanges())
        return;
    // With the project closed, the toolbar, the data tool and new-page commands, the map, the
    // status and the PHP preview are reset before the start page returns with its recent list.
    m_context.run([this] { m_rows.closeProject(); });
    m_toolBar->setProjectOpen(false, false);
    m_actions.value(QStringLiteral("Manipulador de Banco de Dados"))->setEnabled(false);
    m_actions.value(QStringLiteral("Criar Nova Página"))->setEnabled(false);
    map()->clear();
    m_status->clear();
    m_phpPreview.stop();
    setWindowTitle(mainCaption);
    m_startPage->setRecentShown(true);
    showWorkArea(false);
}

void TFirebirdAsp::abrirManipularDados(bool modal)
{
    if (!m_rows.hasProject()) {
        m_interaction.showMessage(QStringLiteral("Favor abrir Primeiro o Projeto"));
        return;
    }
    // The data tool window is created on first use, parented to the main window, and reused
    // afterwards, so it keeps its state between openings.
    if (!m_manipularDados)
        m_manipularDados = new TManipularDados(m_dados, m_tabela, m_interaction, {}, this);
    // Modal use blocks until the window closes; otherwise it is shown, raised and activated
    // without blocking.
    if (modal) {
        m_manipularDados->exec();
        return;
    }
    m_manipularDados->show();
    m_manipularDados->raise();
    m_manipularDados->activateWindow();
}

void TFirebirdAsp::rebuildMap()
{
    QList<PageMapLayout::Button> buttons;
    // Pages that cannot be read (the repository gone) leave the map as it
    // was; the database's text has been shown.
    if (!m_context.run([this, &buttons] {
            // Without a project the list stays empty, so the map is cleared.
            if (m_rows.hasProject())
                buttons = PageMapSource::buttons(m_dados, m_rows.chosenSystem(), m_visualMap->onlySheets());
        }))
        return;
    map()->setButtons(buttons);
    map()->setCurrentKey(m_rows.currentPage());
    // The status counts the buttons drawn, e.g. "Páginas: 12".
    m_status->setText(QStringLiteral("Páginas: ") + QString::number(buttons.size()));
}

void TFirebirdAsp::runPageSearch()
{
    const QString text = m_pageSearch->text();
    // The text filters the pages on the visual map tab and the menu on the menu tab; on other tabs
    // nothing is filtered, though the map is still rebuilt when run returns true.
    const bool searched = m_context.run([this, &text] {
        if (!m_rows.hasProject())
            return;
        QWidget *current = m_pageTabs->currentWidget();
        if (current == m_visualMap)
            m_rows.setPageSearch(text);
        else if (current == m_menuTab)
            m_rows.setMenuSearch(text);
    });
    if (searched)
        rebuildMap();
    // pageSearchRan is emitted for every run, even without a project.
    emit pageSearchRan(text);
}

void TFirebirdAsp::pageChanged()
{
    RowSet &paginas = m_dados.Paginas();
    const bool hasPage = paginas.isOpen() && paginas.currentRow() >= 0;
    if (hasPage) {
        QString caption;
        m_context.run([this, &caption] { caption = m_dados.windowCaption(); });
        setWindowTitle(caption);
    } else if (m_rows.hasProject()) {
        // No page (yet): the title names the project, not a page left behind.
        setWindowTitle(QStringLiteral("Projeto - ") + projectValue(m_dados, "NOME"));
    }
    // The map's current key is updated even while generating.
    map()->setCurrentKey(m_rows.currentPage());
    // The generators walk the pages themselves; the tabs catch up afterwards.
    if (m_generating)
        return;
    // Without a current page the page tab is shown and the vertical menu tab hidden.
    const bool vertical = hasPage && pageValue(m_dados, "TIPO") == kMenuVertical;
    setTabShown(m_pageTabs, m_verticalMenuTab, vertical);
    setTabShown(m_pageTabs, m_pageTab, !vertical);
    m_pageTab->showPageHeader();
    m_pageTab->refreshButtons();
    // The page tab's entry work runs only when it is in front; pageTabChanged does it when the tab
    // is chosen later.
    if (m_pageTabs->currentWidget() == m_pageTab)
        m_pageTab->entered();
}

void TFirebirdAsp::pageTabChanged(int index)
{
    QWidget *current = m_pageTabs->widget(index);
    // This runs before the project check, so the action is disabled off the web tab even with no
    // project.
    m_actions.value(QStringLiteral("Gerar Pagina Web"))->setEnabled(current == m_webPageTab);
    if (!m_rows.hasProject())
        return;
    if (current == m_pageTab) {
        m_pageTab->entered();
        m_pageTab->selected();
    } else if (current == m_menuTab) {
        m_menuTab->entered();
    } else if (current == m_functionsTab) {
        m_functionsTab->entered();
    } else if (current == m_verticalMenuTab) {
        m_verticalMenuTab->entered();
    } else if (current == m_visualMap) {
        // Coming back to the visual map redraws it.
        rebuildMap();
    }
}

void TFirebirdAsp::mainTabChanged(int index)
{
    // The page list is offered the source table names each time Criar Página comes to the front
    // with a project open.
    if (m_mainTabs->widget(index) == m_criarPagina && m_rows.hasProject())
        m_pageList->offerTables(m_sourceTab->tables()->names());
}

void TFirebirdAsp::showWorkArea(bool tabs)
{
    m_workArea->setCurrentWidget(tabs ? static_cast<QWidget *>(m_mainTabs)
                                      : static_cast<QWidget *>(m_startPage));
}

// "Tela Inicial": from the tabs to the start page (with its recent
// projects) and back.
void TFirebirdAsp::toggleStartPage()
{
    // Example: from the tabs this shows the start page with its recent list; from the start page
    // it goes back to the tabs.
    const bool toStart = m_workArea->currentWidget() != m_startPage;
    if (toStart)
        m_startPage->setRecentShown(true);
    showWorkArea(!toStart);
}

void TFirebirdAsp::setTabShown(QTabWidget *tabs, QWidget *page, bool shown)
{
    // A page not in the tab widget gives index -1 and is ignored.
    const int index = tabs->indexOf(page);
    if (index >= 0)
        tabs->setTabVisible(index, shown);
}

void TFirebirdAsp::toggle(QWidget *panel, QAction *action, const QString &shownCaption,
                          const QString &hiddenCaption)
{
    // shownCaption goes on the action when the panel becomes visible, hiddenCaption when it is
    // hidden.
    const bool shown = !panel->isVisibleTo(this);
    panel->setVisible(shown);
    action->setText(shown ? shownCaption : hiddenCaption);
}

// --- databases --------------------------------------------------------------------

void TFirebirdAsp::openSource()
{
    // The open button stays disabled during the read, so a second click cannot start another; the
    // scope guard enables it again on every way out.
    m_databaseBar->openSourceButton()->setEnabled(false);
    const auto enable = qScopeGuard([this] { m_databaseBar->openSourceButton()->setEnabled(true); });
    setTabShown(m_mainTabs, m_sourceTab, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The work area switches to the tabs and focus moves to the table list in the same run.
    m_context.run([this] {
        const QList<TableListRow> tables = SourceSchemaReader(m_dados).AbrirTabelaOrigem(
            m_databaseBar->source(), m_sourceTab->countRecords()->isChecked());
        showSourceTables(tables);
        showWorkArea(true);
        m_mainTabs->setCurrentWidget(m_sourceTab);
        m_sourceTab->tables()->setFocus();
    });
}

void TFirebirdAsp::openDestination()
{
    m_databaseBar->openDestinationButton()->setEnabled(false);
    const auto enable = qScopeGuard([this] { m_databaseBar->openDestinationButton()->setEnabled(true); });
    setTabShown(m_mainTabs, m_destinationTab, true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_context.run([this] {
        m_destinationTab->tables()->setRows(SourceSchemaReader(m_dados).AbrirTabelaDestino(
            m_databaseBar->destination(), m_sourceTab->countRecords()->isChecked()));
        showWorkArea(true);
        m_mainTabs->setCurrentWidget(m_destinationTab);
        m_destinationTab->tables()->setFocus();
    });
}

// --- page menu --------------------------------------------------------------------

void TFirebirdAsp::showPageMenu(const QVariant &key, const QPoint &position)
{
    // The page under the menu becomes current first; if that fails no menu appears.
    if (!m_rows.moveToPage(key))
        return;
    QMenu menu(this);
    QAction *propriedades = menu.addAction(QStringLiteral("Propriedades e Eventos da Tabela"));
    // Properties and events are offered only when the page has a non-blank TABELAPADRAO.
    propriedades->setEnabled(!pageValue(m_dados, "TABELAPADRAO").trimmed().isEmpty());
    QAction *gerar = menu.addAction(QStringLiteral("Gerar Páginas"));
    QAction *incluir = menu.addAction(QStringLiteral("Incluir no Menu"));
    QAction *excluir = menu.addAction(QStringLiteral("Excluir Página"));
    connect(propriedades, &QAction::triggered, this, [this] { propriedadesEEventos(); });
    connect(gerar, &QAction::triggered, this, [this] { gerarPaginas(); });
    connect(incluir, &QAction::triggered, this, [this] { incluirNoMenu(); });
    connect(excluir, &QAction::triggered, this, [this] { excluirPagina(); });
    // exec blocks until the menu closes; its actions live on the stack and go with it.
    menu.exec(position);
}

void TFirebirdAsp::construirTodoProjeto()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_context.run([this] { m_driver.BotaoGerarTudoClick(); });
}

void TFirebirdAsp::propriedadesEEventos()
{
    // Selecting the page tab rebuilds the page's fields.
    if (m_pageTabs->currentWidget() == m_pageTab)
        m_pageTab->selected();
    else
        m_pageTabs->setCurrentWidget(m_pageTab);
}

void TFirebirdAsp::gerarPaginas()
{
    // The page tab is brought forward before the page commands run, and the visual map afterwards.
    m_pageTabs->setCurrentWidget(m_pageTab);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    m_context.run([this] { m_driver.runPageCommands(); });
    m_pageTabs->setCurrentWidget(m_visualMap);
}

void TFirebirdAsp::incluirNoMenu()
{
    bool added = false;
    m_context.run([this, &added] { added = MenuCommands(m_dados, m_rows).incluirNoMenu(); });
    // The menu tab comes forward only when the page was actually added.
    if (added)
        m_pageTabs->setCurrentWidget(m_menuTab);
}

void TFirebirdAsp::excluirPagina()
{
    bool deleted = false;
    m_context.run([this, &deleted] { deleted = PageCommands(m_dados).excluirPagina(); });
    // The map is redrawn only after a deletion.
    if (deleted)
        rebuildMap();
}

// --- previews -------------------------------------------------------------------------

void TFirebirdAsp::previewIn(BrowserPreview::Browser browser)
{
    m_context.run([this, browser] {
        // The program comes from the Configuracao rows; the address depends on whether the map is
        // in front, on the project's SITE and TIPO and on the page's NOMEARQUIVO.
        const QString program =
            BrowserPreview::program(m_dados.rowSet(QStringLiteral("Configuracao")), browser);
        const bool onMap = m_pageTabs->currentWidget() == m_visualMap;
        BrowserPreview::open(program,
                             BrowserPreview::address(onMap, projectValue(m_dados, "SITE"),
                                                     projectValue(m_dados, "TIPO"),
                                                     pageValue(m_dados, "NOMEARQUIVO")),
                             m_interaction);
    });
}

void TFirebirdAsp::previewExternal()
{
    // The first browser the configuration names; the desktop's own otherwise.
    for (BrowserPreview::Browser which : BrowserPreview::browsers()) {
        // A button's enabled state reflects whether enableBrowserButtons found a program for it,
        // so the first enabled one is used.
        if (m_toolBar->browser(which)->isEnabled()) {
            previewIn(which);
            return;
        }
    }
    const bool onMap = m_pageTabs->currentWidget() == m_visualMap;
    const QString address =
        BrowserPreview::address(onMap, projectValue(m_dados, "SITE"), projectValue(m_dados, "TIPO"),
                                pageValue(m_dados, "NOMEARQUIVO"));
    // An empty address opens nothing.
    if (!address.isEmpty())
        QDesktopServices::openUrl(WelcomeBrowser::toUrl(address));
}

void TFirebirdAsp::visualizarPhp()
{
    // Only projects whose trimmed TIPO is PHP can be previewed locally.
    if (!m_rows.hasProject() || projectValue(m_dados, "TIPO").trimmed() != QLatin1String("PHP")) {
        m_interaction.showMessage(
            QStringLiteral("A visualização local é para projetos PHP com uma página escolhida."));
        return;
    }
    QString relative;
    // On the visual map with no current page relative stays empty; otherwise it is built from the
    // page's CAMINHO, TABELAPADRAO and NOMEARQUIVO.
    if (m_pageTabs->currentWidget() != m_visualMap || !m_rows.currentPage().isNull())
        relative = PhpPreview::pagePath(pageValue(m_dados, "CAMINHO"), pageValue(m_dados, "TABELAPADRAO"),
                                        pageValue(m_dados, "NOMEARQUIVO"));
    // The preview address also uses the project's CAMINHO; an empty address stops here.
    const QString address = m_phpPreview.address(projectValue(m_dados, "CAMINHO"), relative);
    if (address.isEmpty())
        return;
    // As whom the page opens, or why it opens on the site's sign-in.
    if (!m_phpPreview.note().isEmpty())
        m_status->setText(m_phpPreview.note());
    showReference(address);
}

void TFirebirdAsp::showReference(const QString &address)
{
    // The recent list is hidden while the browser shows an address, and the start page comes to
    // the front.
    m_startPage->setRecentShown(false);
    m_welcome->showAddress(address);
    showWorkArea(false);
}

// --- other commands ------------------------------------------------------------------

void TFirebirdAsp::setCache(bool ticked)
{
    bool switched = false;
    m_context.run([this, ticked, &switched] { switched = m_dados.setCacheEnabled(ticked); });
    // The blocker keeps setChecked from emitting while the box is set to the cache's real state,
    // so a refused switch leaves the box as it was before the click.
    const QSignalBlocker blocker(m_toolBar->cache());
    m_toolBar->cache()->setChecked(m_dados.cacheEnabled());
    // The write-all button follows the same state.
    m_toolBar->gravarTudo()->setVisible(m_dados.cacheEnabled());
    (void)switched;
}

void TFirebirdAsp::audit()
{
    // With no grid chosen yet the page tab's field grid is audited.
    RowSetGrid *grid = m_auditGrid ? m_auditGrid : m_pageTab->fieldGrid();
    m_context.run([this, grid] { m_dados.showAudit(grid->rowSet()); });
}

void TFirebirdAsp::about()
{
    m_interaction.showMessage(m_dados.session().versionText, UserInteraction::MessageKind::Information,
                              QStringLiteral("Sobre"));
}

// --- generation surface ----------------------------------------------------------------

void TFirebirdAsp::generationStarted()
{
    m_generating = true;
    m_pageTab->setGenerating(true);
    m_toolBar->construirTodoProjeto()->setEnabled(false);
    m_toolBar->geraPagina()->setEnabled(false);
    // A range of 0 to 0 turns the progress bar into a busy indicator without a percentage.
    m_toolBar->progress()->setRange(0, 0);
}

void TFirebirdAsp::generationFinished()
{
    m_generating = false;
    m_pageTab->setGenerating(false);
    m_toolBar->construirTodoProjeto()->setEnabled(m_rows.hasProject());
    m_toolBar->geraPagina()->setEnabled(m_rows.hasProject());
    // Range 0 to 1 with value 0 leaves an empty bar.
    m_toolBar->progress()->setRange(0, 1);
    m_toolBar->progress()->setValue(0);
    // The generators narrowed the field rows and the menu their own way.
    m_pageTab->fieldsFollowBlock();
    // The menu filter is applied again and pageChanged catches the tabs up, since m_generating
    // kept it from doing so.
    m_context.run([this] { m_rows.filterMenu(); });
    pageChanged();
}

void TFirebirdAsp::setTimingLabel(const QString &text)
{
    m_pageTab->setTimingLabel(text);
}

void TFirebirdAsp::showText(const QString &tab, const QString &text)
{
    // Text for "Saida", or for a tab the web page tab does not take, goes to the page tab's
    // output.
    if (tab == QLatin1String("Saida") || !m_webPageTab->showText(tab, text))
        m_pageTab->showOutput(text);
}

void TFirebirdAsp::refreshButtons()
{
    m_pageTab->refreshButtons();
}

void TFirebirdAsp::selectOnlyMarkedFields()
{
    m_pageTab->onlyMarked()->setChecked(true);
}

void TFirebirdAsp::clearPageSearch()
{
    m_pageSearch->clear();
}

bool TFirebirdAsp::sendPageByFtp() const
{
    return m_toolBar->enviaPorFtp()->isChecked();
}

bool TFirebirdAsp::sendEverythingByFtp() const
{
    return m_toolBar->mandarTudo()->isChecked();
}

// --- events ---------------------------------------------------------------------------

bool TFirebirdAsp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageSearch && event->type() == QEvent::MouseButtonDblClick) {
        m_pageSearch->clear();
        // Returning true consumes the double click, so the line edit does not also select a word.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFirebirdAsp::closeEvent(QCloseEvent *event)
{
    // Refusing to settle held changes cancels the close, and nothing is saved.
    if (!settleHeldChanges()) {
        event->ignore();
        return;
    }
    saveMemory();
    // The last page is remembered only after a login and with a page current.
    if (m_loggedIn && !m_rows.currentPage().isNull())
        UserMemory(m_dados).rememberPage(m_rows.currentPage());
    saveSettings();
    // The PHP preview is stopped before the close is accepted.
    m_phpPreview.stop();
    event->accept();
}
