#pragma once

#include "shell/MudaBotao.h"

#include <QWidget>

#include <functional>

#include <memory>

class ConsultaSQL;
class FieldEventsPanel;
class FieldGridCommands;
class FieldPropertyPanel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class RowSetGrid;
struct WorkspaceContext;

// The page tab ("Página"): the table blocks of the current page, the field
// rows of the current block with their search panel, line total and grid
// commands, the property tabs (field properties, events, block properties,
// connection, head and footer code, buttons, onload, final, output) and the
// generation buttons whose captions follow the project's language and the
// page kind (`MudaBotao`).
class PageTab : public QWidget
{
    Q_OBJECT

  public:
    PageTab(WorkspaceContext &context, QWidget *parent = nullptr);
    ~PageTab() override;

    // Entering the tab: the blocks follow the current page.
    void entered();
    // Selected through the page tabs: the group's title, the columns of the
    // page kind, the page's fields rebuilt from its table, the buttons.
    void selected();
    // "Definição da Página: " + the current page's file name, and the grids'
    // columns for its kind.
    void showPageHeader();
    // `MudaBotao`: the generation buttons follow the page.
    void refreshButtons();
    // The project's language changed (a "PHP" project hides the "ASP" tab,
    // "Manipular Tabela" and relabels two editors).
    void setProjectLanguage(const QString &tipo);
    // The field rows follow the block again (after a command moved them).
    void fieldsFollowBlock();
    // "Esconder Propriedades": 30 pixels or 599.
    void toggleProperties();
    // While generators run the panels do not follow the field rows.
    void setGenerating(bool generating);
    // The text of the last generated main file ("Saida").
    void showOutput(const QString &text);
    void setTimingLabel(const QString &text);

    RowSetGrid *blockGrid() const { return m_blockGrid; }
    RowSetGrid *fieldGrid() const { return m_fieldGrid; }
    FieldPropertyPanel *propertyPanel() const { return m_propertyPanel; }
    FieldEventsPanel *eventsPanel() const { return m_eventsPanel; }
    QTabWidget *propertyTabs() const { return m_propertyTabs; }
    QGroupBox *pageGroup() const { return m_pageGroup; }
    QLabel *lineTotal() const { return m_lineTotal; }
    QLabel *listingTotal() const { return m_listingTotal; }
    QWidget *searchPanel() const { return m_searchPanel; }
    QLineEdit *fieldSearch() const { return m_fieldSearch; }
    QLineEdit *titleSearch() const { return m_titleSearch; }
    QCheckBox *onlyMarked() const { return m_onlyMarked; }
    QCheckBox *outputBox() const { return m_outputBox; }
    QPushButton *mainButton() const { return m_mainButton; }
    QPushButton *recordFormButton() const { return m_recordFormButton; }
    QPushButton *dataButton() const { return m_dataButton; }
    QPushButton *tudoButton() const { return m_tudoButton; }
    // "Manipular Tabela": the main window opens the data console from it.
    QPushButton *manipularTabelaButton() const { return m_manipularTabela; }
    QToolButton *fieldAuditButton() const { return m_fieldAudit; }
    QToolButton *blockAuditButton() const { return m_blockAudit; }
    QPlainTextEdit *outputText() const { return m_output; }
    GenerationButtons buttons() const { return m_buttons; }
    FieldGridCommands *gridCommands() const { return m_gridCommands; }

    // "Apagar Campo" (asks first) and "Excluir Campo" (does not).
    bool apagarCampo(bool ask);
    // "Apagar Todos os Campos da Tabela".
    int apagarTodosOsCampos();

  signals:
    // The audit viewer's target changed to this grid's row set.
    void auditTargetChanged(RowSetGrid *grid);

  private:
    QWidget *buildTop();
    QWidget *buildFields();
    QWidget *buildPropertyTabs();
    QWidget *buildConnectionTab();
    QWidget *buildButtonsTab();
    QWidget *buildOutputTab();
    void buildFieldMenu();
    void buildBlockMenu();
    void showTab(QWidget *page, bool shown);
    void blockMoved();
    void fieldMoved();
    void updateAuditButtons();
    void generate(const std::function<void()> &command);

    WorkspaceContext &m_context;
    std::unique_ptr<ConsultaSQL> m_consulta;
    FieldGridCommands *m_gridCommands;
    GenerationButtons m_buttons;
    bool m_generating = false;
    bool m_php = false;
    int m_propertiesWidth = 599;

    QGroupBox *m_pageGroup = nullptr;
    RowSetGrid *m_blockGrid = nullptr;
    RowSetGrid *m_fieldGrid = nullptr;
    QSplitter *m_split = nullptr;
    QSplitter *m_fieldSplit = nullptr;
    QTabWidget *m_propertyTabs = nullptr;
    FieldPropertyPanel *m_propertyPanel = nullptr;
    FieldEventsPanel *m_eventsPanel = nullptr;
    QWidget *m_blockProperties = nullptr;
    QWidget *m_connectionTab = nullptr;
    QWidget *m_aspTab = nullptr;
    QWidget *m_outputTab = nullptr;
    QWidget *m_searchPanel = nullptr;
    QLineEdit *m_fieldSearch = nullptr;
    QLineEdit *m_titleSearch = nullptr;
    QCheckBox *m_onlyMarked = nullptr;
    QCheckBox *m_outputBox = nullptr;
    QLabel *m_lineTotal = nullptr;
    QLabel *m_lineBox = nullptr;
    QLabel *m_listingTotal = nullptr;
    QLabel *m_timing = nullptr;
    QSpinBox *m_comprimentoEdicao = nullptr;
    QLabel *m_comprimentoEdicaoLabel = nullptr;
    QPushButton *m_mainButton = nullptr;
    QPushButton *m_recordFormButton = nullptr;
    QPushButton *m_dataButton = nullptr;
    QPushButton *m_tudoButton = nullptr;
    QPushButton *m_manipularTabela = nullptr;
    QToolButton *m_fieldAudit = nullptr;
    QToolButton *m_blockAudit = nullptr;
    QPlainTextEdit *m_output = nullptr;
    QPlainTextEdit *m_outputHtml = nullptr;
    QTableView *m_queryResult = nullptr;
};
