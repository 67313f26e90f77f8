#pragma once

#include "datatools/AssistantPipeline.h"
#include "datatools/DataConsole.h"
#include "datatools/GeminiKeyStore.h"
#include "datatools/QueryResultModel.h"
#include "platform/FirebirdConnection.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class BackgroundCall;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QToolButton;
class RecordNavigator;
class RowSetTableModel;
class TContainer;
class TDados;
class TabelaFireBird;
class UserInteraction;

// The data console "Manipulador de Banco de Dados": the tables of the open
// project's application database, the columns of the table in use, and the
// tabs "Comando" (statements typed by the user, the structure actions, the
// assistant's question), "Dados" (the rows of the last query, editable when
// they come from one keyed table, exportable to CSV) and "I.A." (the
// assistant's panes and the Gemini question).
//
// The assistant and Gemini calls run off the window's thread, with a busy
// bar and "Cancelar"; the window stays responsive, and a second question
// cannot start while one runs.
class TManipularDados : public QDialog
{
    Q_OBJECT

  public:
    struct Options
    {
        QString ollamaAddress;     // empty: OllamaAddress::resolve()
        QString geminiAddress;     // empty: the Gemini service
        QString geminiCaFile;      // extra trusted authorities (a private service)
        QString keyStorePath;      // empty: the user's configuration folder
        ReadOnlyQuery::Limits limits;
    };

    TDados &dados() const { return m_dados; }

    TManipularDados(TDados &dados, TabelaFireBird &tabela, UserInteraction &interaction, const Options &options,
                    QWidget *parent = nullptr);
    ~TManipularDados() override;

    // Re-reads the tables and re-points the assistant's connection at the
    // open project (what each opening of the console does).
    void reload();

    // --- actions, as the buttons run them ---------------------------------
    void tableClicked(const QString &table);
    void tableDoubleClicked(const QString &table);
    void Executar();
    void confirmar();
    void desfazer();
    void criarGenerator();
    void criarTrigger();
    void excluirTabela();
    void excluirCampo();
    void auditoriaDadosSensiveis();
    void incluirCamposAuditoria();
    void incluirNovaTabela();
    // "Incluir um Nova Tabela do modelo da Internet": the model tables window.
    void modelosParaDownloads();
    void incluirNovoCampo();
    void alterarCampo();
    // "Perguntar": the question of the command box to the assistant.
    bool Perguntar();
    // "Enviar": the Gemini question.
    bool Enviar();
    void cancelar();
    // Writes the rows of the "Dados" grid to a CSV file.
    void exportTo(const QString &path);
    // Waits for a running question or Gemini call (tests, closing).
    void waitForCall();

    // --- parts, for tests -------------------------------------------------
    DataConsole &console() { return m_console; }
    AssistantPipeline &pipeline() { return m_pipeline; }
    QListWidget *tabelas() const { return m_tabelas; }
    QTableWidget *campos() const { return m_campos; }
    QPlainTextEdit *comando() const { return m_comando; }
    QCheckBox *todasTabelas() const { return m_todasTabelas; }
    QCheckBox *perguntaDirec() const { return m_perguntaDirec; }
    QComboBox *modeloOllama() const { return m_modeloOllama; }
    QTabWidget *acoes() const { return m_acoes; }
    QTableView *grade() const { return m_grade; }
    QPlainTextEdit *memoResposta() const { return m_memoResposta; }
    QPlainTextEdit *memoLog() const { return m_memoLog; }
    QPlainTextEdit *memoFinal() const { return m_memoFinal; }
    QLineEdit *pergunta() const { return m_pergunta; }
    QLineEdit *apiKey() const { return m_apiKey; }
    QCheckBox *lembrarChave() const { return m_lembrarChave; }
    QPushButton *perguntar() const { return m_perguntar; }
    QPushButton *cancelarButton() const { return m_cancelar; }
    QPushButton *confirmarButton() const { return m_confirmar; }
    QProgressBar *progresso() const { return m_progresso; }
    QWidget *dadosTab() const { return m_dadosTab; }
    QWidget *comandoTab() const { return m_comandoTab; }
    QWidget *iaTab() const { return m_iaTab; }

  protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    QPointer<TContainer> m_models;
    QWidget *buildTablesPanel();
    QWidget *buildColumnsPanel();
    QWidget *buildActionsPanel();
    QWidget *buildCommandTab();
    QWidget *buildDataTab();
    QWidget *buildAssistantTab();
    static QWidget *titled(const QString &title, const QColor &bar, QWidget *content);

    void fillTables();
    void fillColumns();
    QString selectedColumn() const;
    // Runs a console action; errors are shown with the database's text.
    bool act(const std::function<void()> &action);
    void showCommandQuery();
    void showAssistantRows(const QueryResult &result);
    void updatePending();
    void callRunning(bool running);
    void loadModels();
    void moveGrid(int step);
    QPlainTextEdit *pane(AssistantSink::Pane pane) const;

    TDados &m_dados;
    TabelaFireBird &m_tabela;
    UserInteraction &m_interaction;
    Options m_options;
    DataConsole m_console;
    FirebirdConnection m_fdConnection; // FDConnection
    AssistantPipeline m_pipeline;
    GeminiKeyStore m_keyStore;
    QueryResultModel *m_assistantRows;
    RowSetTableModel *m_commandRows;
    BackgroundCall *m_call;

    QListWidget *m_tabelas = nullptr;
    QTableWidget *m_campos = nullptr;
    QTabWidget *m_acoes = nullptr;
    QWidget *m_comandoTab = nullptr;
    QWidget *m_dadosTab = nullptr;
    QWidget *m_iaTab = nullptr;
    QPlainTextEdit *m_comando = nullptr;
    QCheckBox *m_todasTabelas = nullptr;
    QCheckBox *m_perguntaDirec = nullptr;
    QCheckBox *m_avancado = nullptr;
    QComboBox *m_modeloOllama = nullptr;
    QPushButton *m_perguntar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_confirmar = nullptr;
    QPushButton *m_desfazer = nullptr;
    QProgressBar *m_progresso = nullptr;
    QTableView *m_grade = nullptr;
    RecordNavigator *m_navigator = nullptr;
    QPlainTextEdit *m_memoResposta = nullptr;
    QPlainTextEdit *m_memoLog = nullptr;
    QPlainTextEdit *m_memoFinal = nullptr;
    QLineEdit *m_pergunta = nullptr;
    QLineEdit *m_apiKey = nullptr;
    QCheckBox *m_lembrarChave = nullptr;
    QPushButton *m_enviar = nullptr;
};
