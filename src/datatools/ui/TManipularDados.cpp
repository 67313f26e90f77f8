/*
 * A database console dialog with three panels: a list of tables, a grid of the chosen table's
 * columns, and tabs for typed commands, a result grid and the model assistant. Table, column and
 * command work goes through m_console, wrapped by act(), which turns database and standard
 * exceptions into error messages. Model work runs through m_call on its own thread: listing local
 * models, questions to m_pipeline over m_fdConnection, and Gemini queries. Each call's done or
 * sink hands the results back to the widgets, and callRunning() shows progress and cancel while a
 * call runs. reload(), run whenever the dialog is shown, opens m_fdConnection, and Perguntar()
 * refuses to run until it is open.
 */
#include "datatools/ui/TManipularDados.h"

#include "datatools/AssistantConnection.h"
#include "datatools/AssistantHistory.h"
#include "datatools/GeminiClient.h"
#include "datatools/OllamaAddress.h"
#include "datatools/ResultExport.h"
#include "datatools/TOllamaIntegration.h"
#include "datatools/ui/BackgroundCall.h"
#include "datatools/ui/WindowAssistantSink.h"
#include "design/TabelaFireBird.h"
#include "platform/FieldTypes.h"
#include "platform/FirebirdError.h"
#include "platform/HttpClient.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/RowSetTableModel.h"
#include "repository/TDados.h"
#include "shell/ui/RecordNavigator.h"
#include "tools/ui/TContainer.h"
#include "wizards/ui/TNovaTabela.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("Manipulador de Banco de Dados");
const QString kConfirmacao = QStringLiteral("Confirmação");

// Odd record numbers (1, 3, 5, ...: the rows 0, 2, 4, ...) in light blue.
const QString kGridStyle = QStringLiteral(
    "QTableView, QTableWidget { background-color: rgb(196, 225, 255); alternate-background-color: white; "
    "color: black; }");

// Adds the new button to layout and returns it so the caller can connect it or keep it in a
// member; an empty name leaves the object name unset.
QPushButton *button(const QString &caption, QLayout *layout, const QString &name = QString())
{
    auto *b = new QPushButton(caption);
    if (!name.isEmpty())
        b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

} // namespace

// Empty option strings fall back to the resolved local service address and the default key store.
// The command grid model wraps the console's query row set, so every query the console opens shows
// through it.
TManipularDados::TManipularDados(TDados &dados, TabelaFireBird &tabela, UserInteraction &interaction,
                                 const Options &options, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_tabela(tabela), m_interaction(interaction), m_options(options),
      m_console(dados, interaction),
      m_pipeline(m_fdConnection,
                 options.ollamaAddress.isEmpty() ? OllamaAddress::resolve() : options.ollamaAddress),
      m_keyStore(options.keyStorePath.isEmpty() ? GeminiKeyStore() : GeminiKeyStore(options.keyStorePath)),
      m_assistantRows(new QueryResultModel(this)), m_commandRows(new RowSetTableModel(m_console.ConsultaSQL(), this)),
      m_call(new BackgroundCall(this))
{
    setObjectName(QStringLiteral("TManipularDados"));
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_pipeline.setLimits(options.limits);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(buildTablesPanel());
    splitter->addWidget(buildColumnsPanel());
    splitter->addWidget(buildActionsPanel());
    // Only the actions panel takes extra width when the dialog grows.
    splitter->setStretchFactor(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(1200, 700);

    connect(m_call, &BackgroundCall::runningChanged, this, [this](bool running) { callRunning(running); });
    // Hides the progress bar and the cancel button before any call exists. loadModels() then
    // starts a call at once, so Perguntar and Enviar stay disabled until the model list arrives.
    callRunning(false);
    updatePending();
    loadModels();
}

TManipularDados::~TManipularDados()
{
    // Stop a running call before the connection it uses goes away.
    m_call->cancel();
    // wait() also runs the pending call's done here, while the widgets it touches still exist,
    // since child widgets are deleted only after this body.
    m_call->wait();
}

// Puts a coloured title bar above content. bar.name() gives the colour in "#rrggbb" form for the
// style sheet, and content takes all the remaining height.
QWidget *TManipularDados::titled(const QString &title, const QColor &bar, QWidget *content)
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(title);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: %1; color: white; font: bold; font-family: Arial; "
                                        "padding: 4px;")
                             .arg(bar.name()));
    layout->addWidget(label);
    layout->addWidget(content, 1);
    return panel;
}

QWidget *TManipularDados::buildTablesPanel()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    m_tabelas = new QListWidget;
    m_tabelas->setObjectName(QStringLiteral("Tabelas"));
    layout->addWidget(m_tabelas, 1);
    // A single click makes the table current for the column grid; a double click writes it into
    // the command box.
    connect(m_tabelas, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { tableClicked(item->text()); });
    connect(m_tabelas, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { tableDoubleClicked(item->text()); });
    auto *buttons = new QVBoxLayout;
    connect(button(QStringLiteral("Excluir Tabela Selecionada"), buttons), &QPushButton::clicked, this,
            [this] { excluirTabela(); });
    connect(button(QStringLiteral("Incluir um Nova Tabela "), buttons), &QPushButton::clicked, this,
            [this] { incluirNovaTabela(); });
    connect(button(QStringLiteral("Incluir um Nova Tabela do modelo da Internet"), buttons), &QPushButton::clicked,
            this, [this] { modelosParaDownloads(); });
    layout->addLayout(buttons);
    return titled(QStringLiteral("Tabelas do Banco de Dados"), QColor(87, 154, 227), content);
}

QWidget *TManipularDados::buildColumnsPanel()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    // Two read-only columns, name and type, with whole-row single selection; selectedColumn()
    // reads the name from column 0 of the current row.
    m_campos = new QTableWidget(0, 2);
    m_campos->setObjectName(QStringLiteral("ListagemCampos"));
    m_campos->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Tipo")});
    m_campos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_campos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_campos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_campos->setAlternatingRowColors(true);
    m_campos->setStyleSheet(kGridStyle);
    m_campos->horizontalHeader()->setStretchLastSection(true);
    m_campos->verticalHeader()->hide();
    layout->addWidget(m_campos, 1);
    auto *buttons = new QVBoxLayout;
    connect(button(QStringLiteral("Alterar o Campo Selecionado"), buttons), &QPushButton::clicked, this,
            [this] { alterarCampo(); });
    connect(button(QStringLiteral("Auditoria de Dados Sensiveis"), buttons), &QPushButton::clicked, this,
            [this] { auditoriaDadosSensiveis(); });
    connect(button(QStringLiteral("Excluir o Campo Selecionado"), buttons), &QPushButton::clicked, this,
            [this] { excluirCampo(); });
    connect(button(QStringLiteral("Incluir um Novo Campo"), buttons), &QPushButton::clicked, this,
            [this] { incluirNovoCampo(); });
    connect(button(QStringLiteral("Incluir Campos de Auditoria"), buttons), &QPushButton::clicked, this,
            [this] { incluirCamposAuditoria(); });
    layout->addLayout(buttons);
    return titled(QStringLiteral("Listagem de Campos"), QColor(Qt::darkBlue), content);
}

QWidget *TManipularDados::buildActionsPanel()
{
    m_acoes = new QTabWidget;
    m_acoes->setObjectName(QStringLiteral("Acoes"));
    // The tab pages are kept in members so other methods can switch to them with
    // setCurrentWidget().
    m_comandoTab = buildCommandTab();
    m_dadosTab = buildDataTab();
    m_iaTab = buildAssistantTab();
    m_acoes->addTab(m_comandoTab, QStringLiteral("Comando"));
    m_acoes->addTab(m_dadosTab, QStringLiteral("Dados"));
    m_acoes->addTab(m_iaTab, QStringLiteral("I.A."));

    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_acoes, 1);
    auto *busy = new QHBoxLayout;
    m_progresso = new QProgressBar;
    m_progresso->setObjectName(QStringLiteral("Progresso"));
    m_progresso->setRange(0, 0); // busy: a model's answer has no known length
    m_progresso->setTextVisible(false);
    busy->addWidget(m_progresso, 1);
    // Shown only while a call runs (see callRunning).
    m_cancelar = button(QStringLiteral("Cancelar"), busy, QStringLiteral("Cancelar"));
    connect(m_cancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    layout->addLayout(busy);
    return titled(QStringLiteral("Ações"), QColor(Qt::red), panel);
}

QWidget *TManipularDados::buildCommandTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *top = new QHBoxLayout;
    connect(button(QStringLiteral("Executar"), top, QStringLiteral("Executar")), &QPushButton::clicked, this,
            [this] { Executar(); });
    connect(button(QStringLiteral("Criar Trigger de Inserção"), top), &QPushButton::clicked, this,
            [this] { criarTrigger(); });
    connect(button(QStringLiteral("Criar Gererator"), top), &QPushButton::clicked, this,
            [this] { criarGenerator(); });
    m_todasTabelas = new QCheckBox(QStringLiteral("Inserir em Todas as Tabelas"));
    top->addWidget(m_todasTabelas);
    top->addStretch(1);
    m_confirmar = button(QStringLiteral("Confirmar Alterações"), top, QStringLiteral("Confirmar"));
    m_confirmar->setToolTip(QStringLiteral("Grava as alterações de registros feitas pelos comandos e pela grade"));
    connect(m_confirmar, &QPushButton::clicked, this, [this] { confirmar(); });
    m_desfazer = button(QStringLiteral("Desfazer Alterações"), top, QStringLiteral("Desfazer"));
    connect(m_desfazer, &QPushButton::clicked, this, [this] { desfazer(); });
    layout->addLayout(top);

    m_comando = new QPlainTextEdit;
    m_comando->setObjectName(QStringLiteral("Comando"));
    m_comando->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_comando->setStyleSheet(QStringLiteral("QPlainTextEdit { font-weight: bold; background-color: rgb(226, 226, "
                                            "197); }"));
    layout->addWidget(m_comando, 1);

    auto *bottom = new QHBoxLayout;
    // The step values are read by moveGrid(): -2 is the first row, -1 the previous, 1 the next and
    // 2 the last. The icons list runs parallel, so index i of each belongs to the same button.
    const QList<QPair<QString, int>> moves{{QStringLiteral("Primeiro Registro"), -2},
                                           {QStringLiteral("Registro Anterior"), -1},
                                           {QStringLiteral("Proximo Registro"), 1},
                                           {QStringLiteral("Ultimo Registro"), 2}};
    const QList<QStyle::StandardPixmap> icons{QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                              QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    for (int i = 0; i < moves.size(); ++i) {
        auto *move = new QToolButton;
        move->setIcon(style()->standardIcon(icons.at(i)));
        move->setToolTip(moves.at(i).first);
        const int step = moves.at(i).second;
        // step is captured by value, so each button keeps its own move.
        connect(move, &QToolButton::clicked, this, [this, step] { moveGrid(step); });
        bottom->addWidget(move);
    }
    // Perguntar takes its question from the command box above, not from the assistant tab's
    // question field.
    m_perguntar = button(QStringLiteral("Perguntar"), bottom, QStringLiteral("Perguntar"));
    connect(m_perguntar, &QPushButton::clicked, this, [this] { Perguntar(); });
    m_modeloOllama = new QComboBox;
    m_modeloOllama->setObjectName(QStringLiteral("modeloOllama"));
    m_modeloOllama->setMinimumWidth(160);
    bottom->addWidget(m_modeloOllama);
    m_perguntaDirec = new QCheckBox(QStringLiteral("Pergunta Direcionada a Banco de dados?"));
    m_perguntaDirec->setChecked(true);
    bottom->addWidget(m_perguntaDirec);
    m_avancado = new QCheckBox(QStringLiteral("Avançado"));
    m_avancado->setChecked(true);
    bottom->addWidget(m_avancado);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    return tab;
}

QWidget *TManipularDados::buildDataTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    m_grade = new QTableView;
    m_grade->setObjectName(QStringLiteral("GradeDados"));
    m_grade->setAlternatingRowColors(true);
    m_grade->setStyleSheet(kGridStyle);
    // The grid starts on the command query model; showAssistantRows() and showCommandQuery() swap
    // it later.
    m_grade->setModel(m_commandRows);
    layout->addWidget(m_grade, 1);
    auto *bottom = new QHBoxLayout;
    // The navigator is bound to the command row set only, so it is disabled whenever the grid
    // shows assistant rows.
    m_navigator = new RecordNavigator(m_console.ConsultaSQL());
    bottom->addWidget(m_navigator);
    bottom->addStretch(1);
    auto *exportar = button(QStringLiteral("Exportar..."), bottom, QStringLiteral("Exportar"));
    exportar->setToolTip(QStringLiteral("Grava as linhas da grade num arquivo CSV"));
    connect(exportar, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar Resultado"), QString(),
                                                          QStringLiteral("Planilha CSV (*.csv)"));
        // The path is empty when the dialog is cancelled, and then nothing is written.
        if (!path.isEmpty())
            exportTo(path);
    });
    layout->addLayout(bottom);
    // Row changes made in the grid wait for "Confirmar Alterações" like the typed ones.
    connect(&m_console.ConsultaSQL(), &RowSet::stateChanged, this, [this] { updatePending(); });
    return tab;
}

QWidget *TManipularDados::buildAssistantTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *panes = new QSplitter(Qt::Horizontal);
    m_memoResposta = new QPlainTextEdit;
    m_memoResposta->setObjectName(QStringLiteral("MemoResposta"));
    m_memoLog = new QPlainTextEdit;
    m_memoLog->setObjectName(QStringLiteral("MemoLog"));
    m_memoFinal = new QPlainTextEdit;
    m_memoFinal->setObjectName(QStringLiteral("MemoFinal"));
    // All three panes are read-only outputs; pane() maps the sink's pane names onto them.
    for (QPlainTextEdit *memo : {m_memoResposta, m_memoLog, m_memoFinal}) {
        memo->setReadOnly(true);
        panes->addWidget(memo);
    }
    // The answer pane gets twice the share of width of the two others.
    panes->setStretchFactor(0, 2);
    layout->addWidget(panes, 1);

    auto *gemini = new QHBoxLayout;
    gemini->addWidget(new QLabel(QStringLiteral("Pergunta")));
    m_pergunta = new QLineEdit(QStringLiteral("Qual a capital do Brasil"));
    m_pergunta->setObjectName(QStringLiteral("Pergunta"));
    gemini->addWidget(m_pergunta, 2);
    gemini->addWidget(new QLabel(QStringLiteral("Chave da API")));
    // The key field starts with whatever the store holds, and the tick below reflects whether the
    // store currently remembers a key.
    m_apiKey = new QLineEdit(m_keyStore.load());
    m_apiKey->setObjectName(QStringLiteral("apiKey"));
    m_apiKey->setEchoMode(QLineEdit::Password);
    m_apiKey->setPlaceholderText(QStringLiteral("chave do Gemini"));
    gemini->addWidget(m_apiKey, 1);
    m_lembrarChave = new QCheckBox(QStringLiteral("Lembrar a chave neste computador"));
    m_lembrarChave->setChecked(m_keyStore.remembers());
    m_lembrarChave->setToolTip(QStringLiteral("Guarda a chave num arquivo só seu (%1), fora do repositório")
                                   .arg(m_keyStore.path()));
    gemini->addWidget(m_lembrarChave);
    m_enviar = button(QStringLiteral("Enviar"), gemini, QStringLiteral("Button2"));
    connect(m_enviar, &QPushButton::clicked, this, [this] { Enviar(); });
    layout->addLayout(gemini);
    return tab;
}

// --- tables and columns -------------------------------------------------

void TManipularDados::showEvent(QShowEvent *event)
{
    // The lists and the assistant connection are refreshed on every show, not only the first.
    QDialog::showEvent(event);
    reload();
}

void TManipularDados::closeEvent(QCloseEvent *event)
{
    // The question is asked only when changes are pending. Its default is No, and declining
    // ignores the close and keeps the dialog open.
    if (m_console.hasPendingChanges() &&
        !m_interaction.askYesNo(QStringLiteral("Há alterações de registros não confirmadas, que serão desfeitas. "
                                               "Deseja fechar assim mesmo?"),
                                UserInteraction::Answer::No, kConfirmacao)) {
        event->ignore();
        return;
    }
    // The user has accepted the loss, so the pending changes are undone before closing.
    if (m_console.hasPendingChanges())
        act([this] { m_console.desfazer(); });
    // No call is left running once the dialog closes; wait() also runs the call's done.
    m_call->cancel();
    m_call->wait();
    QDialog::closeEvent(event);
}

// Reloads the table list and column grid, then opens m_fdConnection for the assistant. This is
// skipped while a call runs, because that call may be using the connection.
void TManipularDados::reload()
{
    act([this] { m_console.reloadTables(); });
    fillTables();
    fillColumns();
    if (m_call->isRunning())
        return;
    try {
        const ConnectionParameters parameters = AssistantConnection::forProject(m_dados);
        // The connection is reopened only when it is closed or points at another database; for the
        // same database name an open connection is kept as is.
        if (!m_fdConnection.isOpen() || parameters.databaseName() != m_fdConnection.parameters().databaseName()) {
            m_fdConnection.setParameters(parameters);
            m_fdConnection.open();
        }
    } catch (const FirebirdError &) {
        // "Perguntar" says so ("Conecte-se ao banco de dados primeiro!").
        m_fdConnection.close();
    }
}

void TManipularDados::fillTables()
{
    m_tabelas->clear();
    // If NomeTabelaUso is not in the list, indexOf gives -1 and setCurrentRow(-1) leaves no row
    // current.
    m_tabelas->addItems(m_console.tables());
    if (m_tabelas->count() > 0)
        m_tabelas->setCurrentRow(int(m_console.tables().indexOf(m_console.NomeTabelaUso)));
    // With no table in use the title is the plain caption, otherwise the console's caption.
    setWindowTitle(m_console.NomeTabelaUso.isEmpty() ? kCaption : m_console.caption());
}

void TManipularDados::fillColumns()
{
    QList<DataConsole::Column> columns;
    // When columns() throws, act() shows the error and columns stays empty, so the grid is cleared
    // to zero rows.
    act([this, &columns] { columns = m_console.columns(); });
    m_campos->setRowCount(int(columns.size()));
    for (int r = 0; r < columns.size(); ++r) {
        m_campos->setItem(r, 0, new QTableWidgetItem(columns.at(r).campo));
        m_campos->setItem(r, 1, new QTableWidgetItem(columns.at(r).tipo));
    }
}

QString TManipularDados::selectedColumn() const
{
    const int row = m_campos->currentRow();
    // Empty when no row is current or the row has no name item.
    return row >= 0 && m_campos->item(row, 0) ? m_campos->item(row, 0)->text() : QString();
}

void TManipularDados::tableClicked(const QString &table)
{
    m_console.selectTable(table);
    setWindowTitle(m_console.caption());
    fillColumns();
}

void TManipularDados::tableDoubleClicked(const QString &table)
{
    m_acoes->setCurrentWidget(m_comandoTab);
    // DataConsole decides how the table name is combined with the text already in the box.
    m_comando->setPlainText(DataConsole::doubleClickText(m_comando->toPlainText(), table));
}

// Returns true when action finishes, false when it throws a FirebirdError or std::exception, after
// showing the error and refreshing the confirm and undo buttons. Other exception types pass
// through to the caller, and on success the caller refreshes the buttons itself.
bool TManipularDados::act(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    } catch (const std::exception &error) {
        m_interaction.showMessage(QString::fromUtf8(error.what()), UserInteraction::MessageKind::Error);
    }
    updatePending();
    return false;
}

void TManipularDados::updatePending()
{
    const bool pending = m_console.hasPendingChanges();
    m_confirmar->setEnabled(pending);
    m_desfazer->setEnabled(pending);
}

// --- command tab --------------------------------------------------------

void TManipularDados::Executar()
{
    // A blank box does nothing. When Executar throws, act() has already refreshed the buttons, so
    // returning at once is enough.
    const QString box = m_comando->toPlainText();
    if (box.trimmed().isEmpty())
        return;
    DataConsole::Outcome outcome;
    if (!act([&] { outcome = m_console.Executar(box, m_todasTabelas->isChecked()); }))
        return;
    switch (outcome.kind) {
    case DataConsole::Outcome::Kind::Script:
        // Script: the console hands back the text to show in the box, and "Inserir em Todas as
        // Tabelas" is unticked after one use.
        m_comando->setPlainText(outcome.box);
        m_todasTabelas->setChecked(false);
        break;
    case DataConsole::Outcome::Kind::Structure:
        // Structure change: the columns of the table in use are reloaded, and the command box is
        // cleared.
        m_tabela.NaoTemNovoCampo = 1;
        m_comando->clear();
        fillColumns();
        break;
    case DataConsole::Outcome::Kind::RowsChanged:
        m_interaction.showMessage(QStringLiteral("%1 registro(s) alterado(s). Use \"Confirmar Alterações\" para "
                                                 "gravar ou \"Desfazer Alterações\" para voltar atrás.")
                                      .arg(outcome.rowsAffected));
        break;
    case DataConsole::Outcome::Kind::Query:
        // Query: the same text is opened as the grid's query, and the grid is shown only if that
        // open succeeds.
        if (act([&] { m_console.abrirConsulta(box); }))
            showCommandQuery();
        break;
    case DataConsole::Outcome::Kind::Declined:
        break;
    }
    updatePending();
}

void TManipularDados::showCommandQuery()
{
    // The grid may still be showing assistant rows, so the command model is put back first.
    // Editing is enabled only when the console reports the open query as editable.
    m_grade->setModel(m_commandRows);
    m_navigator->setEnabled(true);
    m_grade->setEditTriggers(m_console.consultaEditavel() ? QAbstractItemView::DoubleClicked |
                                                                QAbstractItemView::EditKeyPressed |
                                                                QAbstractItemView::AnyKeyPressed
                                                          : QAbstractItemView::NoEditTriggers);
    m_acoes->setCurrentWidget(m_dadosTab);
}

// Assistant rows are read-only and the navigator, bound to the command row set, is disabled.
void TManipularDados::showAssistantRows(const QueryResult &result)
{
    m_assistantRows->setResult(result);
    m_grade->setModel(m_assistantRows);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_navigator->setEnabled(false);
    m_acoes->setCurrentWidget(m_dadosTab);
}

void TManipularDados::moveGrid(int step)
{
    QAbstractItemModel *model = m_grade->model();
    // A missing model or an empty grid means there is no row to move to.
    if (!model || model->rowCount() == 0)
        return;
    // For "last", every lazily fetched row is loaded first, so the last row is the real end and
    // not the last one fetched so far.
    if (step == 2)
        while (model->canFetchMore({}))
            model->fetchMore({});
    const int current = qMax(0, m_grade->currentIndex().row());
    const int last = model->rowCount() - 1;
    // With no current row, row() is -1 and current becomes 0. Example with 20 rows: current 5 and
    // step -1 gives 4, and current 19 and step 1 is held at 19 by qBound.
    const int row = step == -2 ? 0 : step == 2 ? last : qBound(0, current + step, last);
    m_grade->setCurrentIndex(model->index(row, qMax(0, m_grade->currentIndex().column())));
}

void TManipularDados::confirmar()
{
    act([this] { m_console.confirmar(); });
    updatePending();
}

void TManipularDados::desfazer()
{
    // After a successful undo, the open command query is refreshed so the grid shows the restored
    // values; this is skipped while the grid shows assistant rows.
    if (act([this] { m_console.desfazer(); }) && m_grade->model() == m_commandRows &&
        m_console.ConsultaSQL().isOpen())
        act([this] { m_console.ConsultaSQL().refresh(); });
    updatePending();
}

void TManipularDados::criarGenerator()
{
    // The command box is cleared only when creation succeeds.
    if (act([this] { m_console.criarGenerator(); }))
        m_comando->clear();
}

void TManipularDados::criarTrigger()
{
    if (act([this] { m_console.criarTrigger(); }))
        m_comando->clear();
}

void TManipularDados::excluirTabela()
{
    if (!m_interaction.askYesNo(QStringLiteral("Deseja Realmente Excluir a Tabela?"), UserInteraction::Answer::No,
                                kConfirmacao))
        return;
    // The table list is reloaded only after a successful drop; a failed drop keeps the box and the
    // list as they are.
    if (!act([this] { m_console.excluirTabela(); }))
        return;
    m_comando->clear();
    act([this] { m_console.reloadTables(); });
    fillTables();
}

void TManipularDados::excluirCampo()
{
    if (!m_interaction.askYesNo(QStringLiteral("Deseja Realmente Excluir o Campo?"), UserInteraction::Answer::No,
                                kConfirmacao))
        return;
    m_tabela.NaoTemNovoCampo = 1;
    const QString column = selectedColumn();
    // column may be empty when no row is selected. The steps below run whether or not the drop
    // succeeded: the console is reselected to the current list table and the column grid is
    // rebuilt.
    act([this, &column] { m_console.excluirCampo(column); });
    m_comando->clear();
    m_tabelas->setFocus();
    if (QListWidgetItem *item = m_tabelas->currentItem())
        m_console.selectTable(item->text());
    fillColumns();
}

void TManipularDados::auditoriaDadosSensiveis()
{
    m_tabela.NaoTemNovoCampo = 1;
    // The column grid is rebuilt even when the audit fails, as act() only reports the error.
    act([this] { m_console.auditoriaDadosSensiveis(); });
    fillColumns();
}

void TManipularDados::incluirCamposAuditoria()
{
    m_tabela.NaoTemNovoCampo = 1;
    QStringList failed;
    // Statements that could not be applied are appended to the command box, where the user can see
    // or edit them; the grid is refreshed only when the call itself succeeded.
    if (!act([this, &failed] { failed = m_console.incluirCamposAuditoria(); }))
        return;
    for (const QString &statement : std::as_const(failed))
        m_comando->appendPlainText(statement);
    fillColumns();
}

void TManipularDados::incluirNovaTabela()
{
    TNovaTabela::run(m_dados, m_tabela, true, true, QString(), QStringLiteral("ID"), QString(), this);
}

void TManipularDados::incluirNovoCampo()
{
    // The column grid is rebuilt only when run() returns true.
    if (TNovaTabela::run(m_dados, m_tabela, false, true, m_console.NomeTabelaUso, QString(),
                         QStringLiteral("Criar Tabela"), this))
        fillColumns();
}

void TManipularDados::alterarCampo()
{
    if (TNovaTabela::run(m_dados, m_tabela, false, false, m_console.NomeTabelaUso, selectedColumn(),
                         QStringLiteral("Alterar Tabela"), this))
        fillColumns();
}

void TManipularDados::exportTo(const QString &path)
{
    // Exports whichever model the grid shows at the moment, either command query rows or assistant
    // rows.
    if (QAbstractItemModel *model = m_grade->model())
        act([model, &path] { ResultExport::toCsv(*model, path); });
}

// --- assistant and Gemini -----------------------------------------------

void TManipularDados::loadModels()
{
    // The list lives in a shared_ptr because the job and done are separate closures that must see
    // the same object. The job fills it on the worker thread, and done reads it on the window's
    // thread.
    auto models = std::make_shared<TOllamaIntegration::ModelList>();
    const QString base = m_options.ollamaAddress.isEmpty() ? OllamaAddress::resolve() : m_options.ollamaAddress;
    const std::atomic<bool> *cancel = m_call->cancelFlag();
    // The job builds its own TOllamaIntegration from the copied base, so it touches no window
    // state. If another call is running, start() returns false and no list is loaded.
    m_call->start([models, base, cancel] { *models = TOllamaIntegration(base).ListarModelos(cancel); },
                  [this, models] {
                      m_modeloOllama->clear();
                      m_modeloOllama->addItems(models->names);
                      if (m_modeloOllama->count() > 0)
                          m_modeloOllama->setCurrentIndex(0);
                      // A failure caused by cancelling is not reported; any other failure shows
                      // the client's message, and the combo then stays empty.
                      if (!models->ok && !m_call->cancelled())
                          m_interaction.showMessage(models->message, UserInteraction::MessageKind::Error);
                  });
}

QPlainTextEdit *TManipularDados::pane(AssistantSink::Pane which) const
{
    switch (which) {
    case AssistantSink::Pane::Resposta:
        return m_memoResposta;
    case AssistantSink::Pane::Log:
        return m_memoLog;
    case AssistantSink::Pane::Final:
        return m_memoFinal;
    }
    // Reached only for a value outside the three named panes.
    return m_memoResposta;
}

bool TManipularDados::Perguntar()
{
    // Returns false when a call is already running, when there is no connection, when the question
    // is blank, or when the history lookup fails; otherwise it returns start()'s result.
    if (m_call->isRunning())
        return false;
    const QString question = m_comando->toPlainText();
    if (!m_fdConnection.isOpen()) {
        m_interaction.showMessage(QStringLiteral("Conecte-se ao banco de dados primeiro!"),
                                  UserInteraction::MessageKind::Error, QStringLiteral("Erro"));
        return false;
    }
    if (question.trimmed().isEmpty()) {
        m_interaction.showMessage(QStringLiteral("Digite uma pergunta primeiro!"),
                                  UserInteraction::MessageKind::Warning, QStringLiteral("Aviso"));
        return false;
    }
    // The one question of the road is asked here, before it leaves this thread.
    bool searchAgain = true;
    try {
        AssistantHistory history(m_fdConnection);
        // The history lookup uses the trimmed question. When a stored answer exists and the user
        // answers No, searchAgain becomes false and is handed to the sink; without a stored answer
        // it stays true.
        if (history.exists() && history.lookup(question.trimmed()))
            searchAgain = m_interaction.askYesNo(QStringLiteral("Já existe resposta para isso. Pesquisa Novamente?"),
                                                 UserInteraction::Answer::No, QStringLiteral("Aviso"));
    } catch (const FirebirdError &error) {
        m_memoResposta->setPlainText(QStringLiteral("❌ ERRO CRÍTICO: ") + error.message() +
                                     QStringLiteral("\nClasse: FirebirdError"));
        m_acoes->setCurrentWidget(m_iaTab);
        return false;
    }
    m_acoes->setCurrentWidget(m_iaTab);

    WindowAssistantSink::Handlers handlers;
    // The handlers only reach widgets through pane() and the display methods, so the pipeline
    // writes to the window only through the sink.
    handlers.appendLine = [this](AssistantSink::Pane which, const QString &line) { pane(which)->appendPlainText(line); };
    handlers.setText = [this](AssistantSink::Pane which, const QString &text) { pane(which)->setPlainText(text); };
    handlers.refuse = [this](const QString &text, const QString &title) {
        m_interaction.showMessage(text, UserInteraction::MessageKind::Warning, title);
    };
    handlers.showRows = [this](const QueryResult &result) { showAssistantRows(result); };
    handlers.showGeneralAnswer = [this] { m_acoes->setCurrentWidget(m_comandoTab); };
    auto sink = std::make_shared<WindowAssistantSink>(this, handlers, searchAgain);
    // The model is the combo's current text, which is empty if no models were loaded.
    const AssistantPipeline::Question asked{question, m_modeloOllama->currentText(), m_perguntaDirec->isChecked()};
    const std::atomic<bool> *cancel = m_call->cancelFlag();
    // No done is given, because the pipeline reports through the sink. this is captured so the job
    // can use m_pipeline, which outlives the call since the destructor waits for it.
    return m_call->start([this, sink, asked, cancel] { m_pipeline.perguntar(asked, *sink, cancel); });
}

bool TManipularDados::Enviar()
{
    if (m_call->isRunning())
        return false;
    // The two blank lines separate this answer from earlier output and are added even when the
    // checks below return early.
    m_memoResposta->appendPlainText(QString());
    m_memoResposta->appendPlainText(QString());
    const QString question = m_pergunta->text();
    const QString key = m_apiKey->text().trimmed();
    if (question.isEmpty()) {
        m_interaction.showMessage(QStringLiteral("Por favor, digite uma pergunta no campo \"Pergunta\"."));
        return false;
    }
    if (key == QLatin1String("SUA_CHAVE_DE_API_AQUI")) {
        m_interaction.showMessage(
            QStringLiteral("Por favor, substitua \"SUA_CHAVE_DE_API_AQUI\" pela sua chave de API real."));
        return false;
    }
    // Key storage: with the tick and a non-empty key the key is saved and a failure only warns;
    // without the tick the stored key is forgotten; with the tick and an empty key the store is
    // left unchanged.
    if (m_lembrarChave->isChecked() && !key.isEmpty()) {
        if (!m_keyStore.save(key))
            m_interaction.showMessage(QStringLiteral("Não foi possível guardar a chave em %1").arg(m_keyStore.path()),
                                      UserInteraction::MessageKind::Warning);
    } else if (!m_lembrarChave->isChecked()) {
        m_keyStore.forget();
    }
    m_acoes->setCurrentWidget(m_iaTab);
    m_memoResposta->appendPlainText(QStringLiteral("Consultando Gemini... Por favor, aguarde."));
    // The job writes the answer on the worker thread, and done copies it into the pane on the
    // window's thread, replacing the waiting message and all earlier text.
    auto answer = std::make_shared<QString>();
    const GeminiClient client(m_options.geminiAddress.isEmpty() ? QString::fromLatin1(GeminiClient::defaultAddress)
                                                                : m_options.geminiAddress,
                              m_options.geminiCaFile);
    const std::atomic<bool> *cancel = m_call->cancelFlag();
    return m_call->start(
        [client, question, key, answer, cancel] {
            try {
                *answer = client.ConsultarGemini(question, key, cancel);
            } catch (const HttpError &error) {
                *answer = error.kind() == HttpError::Kind::Cancelled
                              ? QStringLiteral("Consulta ao Gemini cancelada.")
                              : QStringLiteral("Ocorreu um erro ao consultar o Gemini: ") + error.text();
            }
        },
        [this, answer] { m_memoResposta->setPlainText(*answer); });
}

void TManipularDados::cancelar()
{
    // Only raises the flag; the call ends when its job notices it, and done then runs as usual.
    m_call->cancel();
}

void TManipularDados::waitForCall()
{
    m_call->wait();
    // wait() has already run done; sendPostedEvents then delivers the events still queued for this
    // window before returning.
    QCoreApplication::sendPostedEvents(this);
}

void TManipularDados::callRunning(bool running)
{
    // Progress and cancel are visible, and the two call-starting buttons disabled, only while a
    // call runs.
    m_progresso->setVisible(running);
    m_cancelar->setVisible(running);
    m_perguntar->setEnabled(!running);
    m_enviar->setEnabled(!running);
}

void TManipularDados::modelosParaDownloads()
{
    // The model window is created once and reused; later calls only show it and bring it to the
    // front.
    if (!m_models)
        m_models = new TContainer(m_dados, m_interaction, this);
    m_models->show();
    m_models->raise();
    m_models->activateWindow();
}
