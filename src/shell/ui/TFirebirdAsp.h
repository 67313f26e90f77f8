#pragma once

#include "design/TabelaFireBird.h"
#include "design/TableListRow.h"
#include "generation/GenerationDriver.h"
#include "generation/GenerationSurface.h"
#include "generation/GeneratorRegistry.h"
#include "shell/BrowserPreview.h"
#include "shell/LoginMenuPermissions.h"
#include "shell/PageSearchTicker.h"
#include "shell/PhpPreview.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/WorkspaceContext.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class DatabaseBar;
class TManipularDados;
class DestinationTab;
class DestinationTableController;
class ExportDataController;
class FtpPublishingController;
class ScriptTabController;
class ToolsMenuController;
class SourceTableController;
class ExportTab;
class FunctionsTab;
class MenuTab;
class PageListPanel;
class PageMapView;
class PageTab;
class QAction;
class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTimer;
class RowSetGrid;
class ScriptTab;
class SourceTab;
class TDados;
class UserInteraction;
class VerticalMenuTab;
class VisualMapTab;
class WebPageTab;
class StartPage;
class WelcomeBrowser;
class WorkspaceToolBar;

// The main window "Palomir", the hub of the designer: the tool bar, the
// database bar, the welcome browser and the main tab set ("Origem",
// "Destino", "Script", "Exportar Dados", "Criar Página" with the visual map,
// the page tab, the menu tab and the others). It holds the open project,
// system, page, block and field as the current rows of the data module's
// row sets, narrows them (through WorkspaceRows) and starts every command;
// it is also the surface the generation commands report to.
//
// Created once per run. Its settings come back from ULTIMAENTRADA.TXT and
// the window's own settings (sizes and splitters), and are saved when it
// closes, together with the user's last page.
class TFirebirdAsp : public QMainWindow, public GenerationSurface
{
    Q_OBJECT

  public:
    struct Options
    {
        QString workspaceMemoryPath; // ULTIMAENTRADA.TXT; empty: the user's data folder
        QString settingsPath;        // window settings (INI); empty: the desktop's place for them
        QString welcomeAddress;      // config.ini's html
        QString installationFolder;  // the site kit; empty: found when first needed
    };
    // A window run modally over the main window; true when it ended with
    // "OK". The project list ("Abrir Projeto", TListaProjetos unless set)
    // makes the chosen `Projeto` row current; the wizards ("Criar Novo
    // Projeto" TProjetoNovo, "Criar Nova Página" TPaginaNova, "Criar Nova
    // Tabela para Pagina PHP" TNovaTabela creating a table) write their rows
    // and leave them current. Tests put their own in place.
    using ModalWindow = std::function<bool(QWidget *parent)>;

    static const QString mainCaption; // "Palomir"

    TFirebirdAsp(TDados &dados, UserInteraction &interaction, const Options &options,
                 QWidget *parent = nullptr);
    ~TFirebirdAsp() override;

    void setProjectList(ModalWindow list) { m_projectList = std::move(list); }
    // An empty one makes its command say it is not available.
    void setNewProjectWizard(ModalWindow wizard) { m_newProjectWizard = std::move(wizard); }
    void setNewPageWizard(ModalWindow wizard) { m_newPageWizard = std::move(wizard); }
    void setNewTableWizard(ModalWindow wizard) { m_newTableWizard = std::move(wizard); }

    // After a successful login: the data-tools caption, the permission-guarded
    // menu entries, the focus on "Abrir Projeto".
    void loginSucceeded(const LoginMenuPermissions &permissions);

    // --- project, system, page --------------------------------------------
    // "Abrir Projeto": the project list, then the chosen project opened
    // (remembered for the user, its databases connected) and shown.
    bool abrirProjeto();
    // A project of the start page's "Projetos recentes" list: opened as
    // "Abrir Projeto" opens it when the user's project list still has it,
    // otherwise dropped from the list with a message.
    bool openRecentProject(qint64 key);
    // The project's connections are set up: the workspace shows the project.
    void projectOpened();
    // A double click on the systems grid.
    bool chooseSystem();
    void fecharProjeto();
    // "Criar Novo Projeto" (Ctrl+N): the project wizard; on "OK" the new
    // project is opened as "Abrir Projeto" opens one, and a message says it
    // was created.
    bool criarNovoProjeto();
    // "Criar Nova Página": the page wizard; on "OK" the map is rebuilt.
    // Either way a pending page edit is dropped and "Criar Página" shown.
    bool criarNovaPagina();
    // "Criar Nova Tabela\r para Pagina PHP" of the source tab: with a project
    // open, the table dialog creating a table in the application database;
    // on "OK" the source tables are read again.
    bool criarNovaTabela();
    void rebuildMap();
    // The page search itself (what the timer starts once typing stops).
    void runPageSearch();

    // --- parts, for the window's tests ----------------------------------------
    WorkspaceContext &context() { return m_context; }
    WorkspaceRows &rows() { return m_rows; }
    WorkspaceToolBar *toolBar() const { return m_toolBar; }
    DatabaseBar *databaseBar() const { return m_databaseBar; }
    WelcomeBrowser *welcome() const { return m_welcome; }
    StartPage *startPage() const { return m_startPage; }
    QStackedWidget *workArea() const { return m_workArea; }
    QTabWidget *mainTabs() const { return m_mainTabs; }
    QTabWidget *pageTabs() const { return m_pageTabs; }
    QWidget *criarPagina() const { return m_criarPagina; }
    QLineEdit *pageSearch() const { return m_pageSearch; }
    VisualMapTab *visualMap() const { return m_visualMap; }
    PageMapView *map() const;
    PageTab *pageTab() const { return m_pageTab; }
    MenuTab *menuTab() const { return m_menuTab; }
    FunctionsTab *functionsTab() const { return m_functionsTab; }
    VerticalMenuTab *verticalMenuTab() const { return m_verticalMenuTab; }
    WebPageTab *webPageTab() const { return m_webPageTab; }
    SourceTab *sourceTab() const { return m_sourceTab; }
    DestinationTab *destinationTab() const { return m_destinationTab; }
    ScriptTab *scriptTab() const { return m_scriptTab; }
    ExportTab *exportTab() const { return m_exportTab; }
    ExportDataController *exportController() const { return m_exportController; }
    DestinationTableController *destinationController() const { return m_destinationController; }
    FtpPublishingController *ftpPublishing() const { return m_ftp; }
    PageListPanel *pageList() const { return m_pageList; }
    QLabel *statusLabel() const { return m_status; }
    QAction *action(const QString &caption) const { return m_actions.value(caption); }
    PhpPreview &phpPreview() { return m_phpPreview; }

    // "Construir Todo Projeto": every page, then the shared files and menus.
    void construirTodoProjeto();
    // The page pop-up menu's commands on the current page.
    void propriedadesEEventos();
    void gerarPaginas();
    void incluirNoMenu();
    void excluirPagina();
    // "Visualizar": the current PHP page through the local PHP server in the
    // embedded browser.
    void visualizarPhp();

    // --- GenerationSurface --------------------------------------------------
    void generationStarted() override;
    void generationFinished() override;
    void setTimingLabel(const QString &text) override;
    void showText(const QString &tab, const QString &text) override;
    void refreshButtons() override;
    void selectOnlyMarkedFields() override;
    void clearPageSearch() override;
    bool sendPageByFtp() const override;
    bool sendEverythingByFtp() const override;

  signals:
    // The page search ran (once typing stopped), with its text.
    void pageSearchRan(const QString &text);

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void buildWindow();
    QWidget *buildCriarPagina();
    void buildMenus();
    QAction *addAction(class QMenu *menu, const QString &caption, const QString &hint = QString());
    void connectCommands();
    // Publishing, data transfer, scripts and generator synchronisation.
    void connectMovingData();
    void sincronizarGenerator();
    void restoreMemory();
    void saveMemory();
    void restoreSettings();
    void saveSettings();
    void showRecentProjects();
    void toggleStartPage();
    void enableBrowserButtons();
    void pageChanged();
    void pageTabChanged(int index);
    void mainTabChanged(int index);
    void showWorkArea(bool tabs);
    void setTabShown(QTabWidget *tabs, QWidget *page, bool shown);
    void toggle(QWidget *panel, QAction *action, const QString &shownCaption, const QString &hiddenCaption);
    bool runWizard(const ModalWindow &wizard, const QString &caption);
    bool settleHeldChanges();
    void openCurrentProject();
    void openSource();
    void openDestination();
    void showSourceTables(const QList<TableListRow> &tables);
    void previewIn(BrowserPreview::Browser browser);
    void previewExternal();
    void showPageMenu(const QVariant &key, const QPoint &position);
    void setCache(bool ticked);
    void audit();
    void about();
    void showReference(const QString &address);
    void openUserEditor();
    // The data console of the open project: made at its first use, the same
    // one shown every later time; modal from the buttons, not from the menu.
    void abrirManipularDados(bool modal);

    TDados &m_dados;
    UserInteraction &m_interaction;
    Options m_options;
    WorkspaceRows m_rows;
    TabelaFireBird m_tabela;
    GeneratorRegistry m_registry;
    GenerationDriver m_driver;
    WorkspaceContext m_context;
    PhpPreview m_phpPreview;
    PageSearchTicker m_ticker;
    ModalWindow m_projectList;
    ModalWindow m_newProjectWizard;
    ModalWindow m_newPageWizard;
    ModalWindow m_newTableWizard;
    LoginMenuPermissions m_permissions;
    bool m_loggedIn = false;
    bool m_generating = false;
    RowSetGrid *m_auditGrid = nullptr;

    WorkspaceToolBar *m_toolBar = nullptr;
    DatabaseBar *m_databaseBar = nullptr;
    QStackedWidget *m_workArea = nullptr;
    StartPage *m_startPage = nullptr;
    WelcomeBrowser *m_welcome = nullptr;
    QTabWidget *m_mainTabs = nullptr;
    QPointer<TManipularDados> m_manipularDados;
    SourceTab *m_sourceTab = nullptr;
    DestinationTab *m_destinationTab = nullptr;
    ScriptTab *m_scriptTab = nullptr;
    ExportTab *m_exportTab = nullptr;
    QWidget *m_criarPagina = nullptr;
    QLineEdit *m_pageSearch = nullptr;
    QTimer *m_searchTimer = nullptr;
    QSplitter *m_criarSplit = nullptr;
    QTabWidget *m_pageTabs = nullptr;
    VisualMapTab *m_visualMap = nullptr;
    PageTab *m_pageTab = nullptr;
    MenuTab *m_menuTab = nullptr;
    WebPageTab *m_webPageTab = nullptr;
    FunctionsTab *m_functionsTab = nullptr;
    VerticalMenuTab *m_verticalMenuTab = nullptr;
    PageListPanel *m_pageList = nullptr;
    QLabel *m_status = nullptr;
    QHash<QString, QAction *> m_actions;
    FtpPublishingController *m_ftp = nullptr;
    ToolsMenuController *m_toolsMenu = nullptr;
    DestinationTableController *m_destinationController = nullptr;
    ExportDataController *m_exportController = nullptr;
    ScriptTabController *m_scriptController = nullptr;
    SourceTableController *m_sourceController = nullptr;
};
