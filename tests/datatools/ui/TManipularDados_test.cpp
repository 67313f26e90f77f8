/*
 * Drives the data console window through its public widgets and slots against the fixture's
 * database and a local model service. The tests cover table browsing, typed statements that wait
 * for confirmation, questions that run in the background and can be cancelled, and handling of the
 * API key. Each test builds a fresh window, and settle is called after every background call
 * before its results are checked.
 */
#include "datatools/ModelServiceStandIn.h"
#include "design/DesignFixture.h"
#include "shell/ui/WidgetTestApplication.h"

#include "datatools/ui/TManipularDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// The console window over the clinic's database, its assistant talking to
// the model service stand-in, under the offscreen platform.
class TManipularDadosTest : public DesignFixture
{
  protected:
    TManipularDadosTest()
    {
        // The widget application has to exist before any widget is created.
        widgetTestApplication();
        TManipularDados::Options options;
        // Points the model client at the local service, so the model list and chat replies come
        // from it.
        options.ollamaAddress = service.address();
        // The key file sits under the fixture's folder, so the key test can check whether anything
        // was written there.
        options.keyStorePath = folder.filePath(QStringLiteral("config/gemini.key"));
        // Nothing answers there: Gemini's own answers are the client's tests.
        options.geminiAddress = QStringLiteral("https://127.0.0.1:9");
        window = std::make_unique<TManipularDados>(*dados, *tabela, ui, options);
        // Without this wait the model combo box could still be empty when a test first reads it.
        window->waitForCall(); // the model list
        window->show();
    }

    // Lets the queued progress lines of a finished call arrive.
    void settle()
    {
        // Waiting first and then processing events makes sure that lines queued at the very end of
        // the call are delivered too.
        window->waitForCall();
        QCoreApplication::processEvents();
    }

    QStringList gridColumns() const
    {
        QStringList columns;
        // Reads the header of whatever model the grid holds now, so a later query that replaces
        // the model is seen.
        QAbstractItemModel *model = window->grade()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            columns.append(model->headerData(c, Qt::Horizontal).toString());
        return columns;
    }

    ModelServiceStandIn service;
    std::unique_ptr<TManipularDados> window;
};

TEST_F(TManipularDadosTest, OpensOnTheProjectsTables)
{
    EXPECT_EQ(window->modeloOllama()->currentText(), QStringLiteral("llama3.1:8b"));
    EXPECT_GT(window->tabelas()->count(), 10);
    const QString first = window->tabelas()->item(0)->text();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Manipulador de Banco de Dados: ") + first);
    EXPECT_TRUE(window->perguntaDirec()->isChecked());
    EXPECT_TRUE(window->progresso()->isHidden());

    const QList<QListWidgetItem *> clientes = window->tabelas()->findItems(QStringLiteral("CLIENTES"), Qt::MatchExactly);
    ASSERT_EQ(clientes.size(), 1);
    // Clicking a table retitles the window and fills the field grid with one row per column,
    // giving its name and type code.
    window->tableClicked(clientes.first()->text());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Manipulador de Banco de Dados: CLIENTES"));
    ASSERT_EQ(window->campos()->rowCount(), 5);
    EXPECT_EQ(window->campos()->item(1, 0)->text(), QStringLiteral("NOME"));
    EXPECT_EQ(window->campos()->item(1, 1)->text(), QStringLiteral("ftWideString"));

    // A double click writes a SELECT of the whole table into the command box. Executar then runs
    // it, switches to the data tab and leaves the text unchanged.
    window->tableDoubleClicked(QStringLiteral("CLIENTES"));
    EXPECT_EQ(window->comando()->toPlainText(), QStringLiteral("SELECT * FROM CLIENTES"));
    window->Executar();
    EXPECT_EQ(window->acoes()->currentWidget(), window->dadosTab());
    EXPECT_EQ(window->grade()->model()->rowCount(), 3);
    EXPECT_EQ(window->comando()->toPlainText(), QStringLiteral("SELECT * FROM CLIENTES"));
    window->grab().save(testArtifactPath(QStringLiteral("TManipularDados.png")));
}

TEST_F(TManipularDadosTest, TypedChangesWaitForConfirmar)
{
    window->comando()->setPlainText(QStringLiteral("UPDATE CLIENTES SET CPF = '999' WHERE ID = 3"));
    // Confirmar stays disabled until a changing statement has run, and the click then commits it.
    // Afterwards it is disabled again and the change is visible to a separate read.
    EXPECT_FALSE(window->confirmarButton()->isEnabled());
    window->Executar();
    EXPECT_TRUE(window->confirmarButton()->isEnabled());
    EXPECT_TRUE(ui.messages().last().startsWith(QStringLiteral("1 registro(s) alterado(s).")));
    QTest::mouseClick(window->confirmarButton(), Qt::LeftButton);
    EXPECT_FALSE(window->confirmarButton()->isEnabled());
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT CPF FROM CLIENTES WHERE ID = 3")).toString(), QStringLiteral("999"));
}

TEST_F(TManipularDadosTest, AQuestionRunsOffTheWindowsThreadAndFillsTheGrid)
{
    window->comando()->setPlainText(QStringLiteral("quantos pacientes atendidos em março?"));
    // Perguntar returns true only when it starts a background question, so a second call returns
    // false while the first one is running.
    EXPECT_TRUE(window->Perguntar());
    // While it runs: a busy bar, "Cancelar", no second question.
    EXPECT_FALSE(window->progresso()->isHidden());
    EXPECT_FALSE(window->cancelarButton()->isHidden());
    EXPECT_FALSE(window->perguntar()->isEnabled());
    EXPECT_FALSE(window->Perguntar());
    settle();
    EXPECT_TRUE(window->progresso()->isHidden());
    EXPECT_TRUE(window->perguntar()->isEnabled());
    EXPECT_EQ(window->acoes()->currentWidget(), window->dadosTab());
    // The grid takes the columns of the query the assistant ran, here a single TOTAL column.
    EXPECT_EQ(gridColumns(), QStringList{QStringLiteral("TOTAL")});
    EXPECT_TRUE(window->memoResposta()->toPlainText().contains(QStringLiteral("=== CONSULTA FINALIZADA ===")));
    EXPECT_TRUE(window->memoFinal()->toPlainText().startsWith(QStringLiteral("Tabela: ATENDIMENTOS, campo(s): ")));

    // "Executar" shows the command query's rows again.
    window->comando()->setPlainText(QStringLiteral("SELECT ID, NOME FROM CLIENTES"));
    window->Executar();
    EXPECT_EQ(gridColumns(), (QStringList{QStringLiteral("ID"), QStringLiteral("NOME")}));
}

TEST_F(TManipularDadosTest, ASlowServiceCanBeCancelled)
{
    ModelServiceStandIn::Script script;
    // The service waits 20 s before answering, so only the cancel can end the call within the 5 s
    // checked below.
    script.delayMs = 20000;
    service.setScript(script);
    window->comando()->setPlainText(QStringLiteral("quantos pacientes?"));
    ASSERT_TRUE(window->Perguntar());
    QTest::qWait(200);
    QTest::mouseClick(window->cancelarButton(), Qt::LeftButton);
    QElapsedTimer timer;
    timer.start();
    settle();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(window->memoResposta()->toPlainText().endsWith(QStringLiteral("⏹ Pergunta cancelada.")));
}

TEST_F(TManipularDadosTest, AskingWithoutTextOrDatabaseSaysSo)
{
    window->comando()->clear();
    // With an empty command box no request is made: the service receives no chat prompt and a
    // single message is shown.
    EXPECT_FALSE(window->Perguntar());
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Digite uma pergunta primeiro!")});
    EXPECT_TRUE(service.chatPrompts().isEmpty());
}

TEST_F(TManipularDadosTest, TheGeminiKeyIsKeptOnlyWhenAskedAndOnlyForTheUser)
{
    const QString keyFile = folder.filePath(QStringLiteral("config/gemini.key"));
    window->apiKey()->setText(QStringLiteral("SUA_CHAVE_DE_API_AQUI"));
    // The placeholder text counts as no key, so Enviar refuses it with a message and returns
    // false.
    EXPECT_FALSE(window->Enviar());
    EXPECT_EQ(ui.messages().last(),
              QStringLiteral("Por favor, substitua \"SUA_CHAVE_DE_API_AQUI\" pela sua chave de API real."));

    // Unticked: nothing is written.
    window->apiKey()->setText(QStringLiteral("chave-de-teste"));
    EXPECT_EQ(window->apiKey()->echoMode(), QLineEdit::Password);
    // Nothing listens at the configured address, so the call fails, and the error shown must not
    // echo the key.
    EXPECT_TRUE(window->Enviar());
    settle();
    EXPECT_FALSE(QFile::exists(keyFile));
    EXPECT_TRUE(window->memoResposta()->toPlainText().startsWith(QStringLiteral("Ocorreu um erro ao consultar o Gemini: ")))
        << window->memoResposta()->toPlainText().toStdString();
    EXPECT_FALSE(window->memoResposta()->toPlainText().contains(QStringLiteral("chave-de-teste")));

    window->lembrarChave()->setChecked(true);
    window->apiKey()->clear();
    EXPECT_TRUE(window->Enviar());
    settle();
    EXPECT_EQ(window->memoResposta()->toPlainText(), QStringLiteral("Erro: Chave de API não fornecida."));
    window->apiKey()->setText(QStringLiteral("chave-de-teste"));
    window->Enviar();
    settle();
    // Once the box is ticked and a key is given, the key is written to the file. The mask keeps
    // only the owner and user read and write bits, so any group or other permission fails the
    // check.
    ASSERT_TRUE(QFile::exists(keyFile));
    EXPECT_EQ(QFile::permissions(keyFile) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
}
