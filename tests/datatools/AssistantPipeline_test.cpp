#include "datatools/AssistantFixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>

#include <thread>

using Outcome = AssistantPipeline::Outcome;

TEST_F(AssistantFixture, ThreeStagesGiveTheRowsAndOneHistoryRow)
{
    const qlonglong before = historyRows();
    const QString question = QStringLiteral("quantos pacientes atendidos em março?");
    EXPECT_EQ(ask(question), Outcome::Answered);

    // Tables, then the columns of the one table chosen, then the statement.
    const QStringList prompts = service.chatPrompts();
    // There is one prompt per stage and no retries or extra calls.
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_TRUE(prompts.at(0).startsWith(QStringLiteral("na lista de tabelas do banco de dados :")));
    EXPECT_TRUE(prompts.at(0).contains(QStringLiteral("PACIENTE=Cadastro de pacientes da clínica, ")));
    // The assistant's own history table must never be offered to the model as a table to query.
    EXPECT_FALSE(prompts.at(0).contains(QStringLiteral("HISTORICO_IA")));
    EXPECT_TRUE(prompts.at(1).startsWith(QStringLiteral("Na estrutura da tabela ATENDIMENTOS diante da QUESTÃO: [ ") +
                                         question + u']'));
    EXPECT_TRUE(prompts.at(1).contains(QStringLiteral("PACIENTE (INTEGER) NOT NULL")));
    EXPECT_TRUE(prompts.at(2).contains(QStringLiteral("Tabela: ATENDIMENTOS, campo(s): PACIENTE INTEGER, DATA DATE")));
    // A request body is JSON and carries the model name the question was asked with.
    const QJsonObject first = QJsonDocument::fromJson(service.requests().at(1).body).object();
    EXPECT_EQ(first.value(QLatin1String("model")).toString(), QStringLiteral("llama3.1:8b"));

    // The expected count comes from the database itself, so the test holds whatever rows the
    // clinic data has.
    const QVariant expected = applicationValue(
        QStringLiteral("SELECT COUNT(DISTINCT PACIENTE) FROM ATENDIMENTOS WHERE EXTRACT(MONTH FROM DATA) = 3"));
    ASSERT_EQ(sink.rowsShown, 1);
    EXPECT_EQ(sink.rows.columns, QStringList{QStringLiteral("TOTAL")});
    ASSERT_EQ(sink.rows.rows.size(), 1);
    EXPECT_EQ(sink.rows.rows.first().first().toLongLong(), expected.toLongLong());
    EXPECT_TRUE(sink.resposta().endsWith(QStringLiteral("=== CONSULTA FINALIZADA ===")));
    EXPECT_EQ(pipeline.TipoPergunta, QStringLiteral("Banco de Dados"));

    EXPECT_EQ(historyRows(), before + 1);
    // The statement is stored as it was run, with its TOTAL alias, while PROMPT keeps the question
    // exactly as typed.
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT TEXTOSQL FROM HISTORICO_IA ORDER BY ID DESC ROWS 1")).toString(),
              QStringLiteral("SELECT COUNT(DISTINCT PACIENTE) AS TOTAL FROM ATENDIMENTOS WHERE EXTRACT(MONTH FROM DATA) = 3"));
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT PROMPT FROM HISTORICO_IA ORDER BY ID DESC ROWS 1")).toString(), question);
    EXPECT_TRUE(applicationValue(QStringLiteral("SELECT CONTEXTO_ID FROM HISTORICO_IA ORDER BY ID DESC ROWS 1"))
                    .toString()
                    .startsWith(QStringLiteral("Sessao_")));
}

TEST_F(AssistantFixture, StreamedAnswersAreJoined)
{
    ModelServiceStandIn::Script script;
    // With streaming, the reply arrives in pieces that the pipeline must join before extracting
    // the statement; the result must be the same TOTAL column.
    script.streamed = true;
    service.setScript(script);
    EXPECT_EQ(ask(QStringLiteral("quantos pacientes atendidos em março?")), Outcome::Answered);
    EXPECT_EQ(sink.rows.columns, QStringList{QStringLiteral("TOTAL")});
}

TEST_F(AssistantFixture, AHostileStatementIsShownNotRun)
{
    const qlonglong pacientes = applicationValue(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toLongLong();
    const qlonglong before = historyRows();
    // The replies cover fenced and bare text and three kinds of writing statement; each one must
    // fail before anything runs.
    const QList<QString> hostile{QStringLiteral("```sql\nDELETE FROM PACIENTE\n```"),
                                 QStringLiteral("Claro! DELETE FROM PACIENTE WHERE 1=1"),
                                 QStringLiteral("```sql\nUPDATE PACIENTE SET NOME = 'x'\n```"),
                                 QStringLiteral("```sql\nDROP TABLE PACIENTE\n```")};
    for (const QString &answer : hostile) {
        ModelServiceStandIn::Script script;
        script.statement = answer;
        service.setScript(script);
        // The sink is reset for each reply so that rowsShown and the reply text belong to that
        // reply alone.
        sink = RecordingSink();
        EXPECT_EQ(ask(QStringLiteral("apague os pacientes")), Outcome::Failed) << answer.toStdString();
        EXPECT_EQ(sink.rowsShown, 0) << answer.toStdString();
        EXPECT_TRUE(sink.resposta().contains(QStringLiteral("❌ ERRO CRÍTICO: "))) << sink.resposta().toStdString();
    }
    // Nothing was deleted, updated or dropped, and no failed attempt left a history row.
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM PACIENTE")).toLongLong(), pacientes);
    EXPECT_EQ(historyRows(), before);
}

TEST_F(AssistantFixture, AnAnswerStoredAgainIsReusedOrAskedAgain)
{
    const QString question = QStringLiteral("pacientes ativos");
    // The demo's history holds "Quantos pacientes ativos existem?".
    sink.searchAgain = false;
    const qlonglong before = historyRows();
    EXPECT_EQ(ask(question), Outcome::Reused);
    EXPECT_EQ(sink.searchAgainAsked, 1);
    // Reuse sends no prompt to the model and adds no history row.
    EXPECT_TRUE(service.chatPrompts().isEmpty());
    EXPECT_EQ(sink.resposta(), QStringLiteral("SELECT COUNT(*) AS TOTAL FROM PACIENTE WHERE ATIVO = 'S'"));
    EXPECT_EQ(sink.rows.columns, QStringList{QStringLiteral("TOTAL")});
    EXPECT_EQ(historyRows(), before);

    sink = RecordingSink();
    // Choosing to search again runs all three stages and stores a new row.
    sink.searchAgain = true;
    EXPECT_EQ(ask(question), Outcome::Answered);
    EXPECT_EQ(service.chatPrompts().size(), 3);
    EXPECT_EQ(historyRows(), before + 1);

    // Letter case counts, and a quote is just a character of the question.
    sink = RecordingSink();
    EXPECT_EQ(ask(QStringLiteral("PACIENTES ATIVOS d'água")), Outcome::Answered);
    // No stored question matched, so the sink was never asked whether to search again.
    EXPECT_EQ(sink.searchAgainAsked, 0);
}

TEST_F(AssistantFixture, AStoredStatementThatWritesIsNotRun)
{
    // A writing statement is planted in the history so that reuse meets it; it must be refused
    // just as a fresh model reply would be.
    application.connection().executeImmediate(
        QStringLiteral("INSERT INTO HISTORICO_IA (MODELO, PROMPT, TEXTOSQL) VALUES ('x', 'limpar a agenda', "
                       "'DELETE FROM AGENDAMENTOS')"));
    const QVariant agendamentos = applicationValue(QStringLiteral("SELECT COUNT(*) FROM AGENDAMENTOS"));
    sink.searchAgain = false;
    EXPECT_EQ(ask(QStringLiteral("limpar a agenda")), Outcome::Failed);
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM AGENDAMENTOS")), agendamentos);
}

TEST_F(AssistantFixture, GeneralQuestionsAreAnsweredAsText)
{
    // With direcionada false, the pipeline first asks the model to classify the question; the
    // answer "Sim." sends the question down the general path.
    ModelServiceStandIn::Script script;
    script.classification = QStringLiteral("Sim.");
    service.setScript(script);
    const qlonglong before = historyRows();
    EXPECT_EQ(ask(QStringLiteral("Qual a capital do Brasil?"), false), Outcome::Answered);
    EXPECT_EQ(service.chatPrompts().size(), 2); // the classification, then the question itself
    EXPECT_TRUE(sink.generalAnswer);
    EXPECT_EQ(sink.resposta(), script.general);
    EXPECT_EQ(historyRows(), before + 1);
    // A general answer is still logged, but with a null TEXTOSQL.
    EXPECT_TRUE(applicationValue(QStringLiteral("SELECT TEXTOSQL FROM HISTORICO_IA ORDER BY ID DESC ROWS 1")).isNull());
    const QJsonObject sent = QJsonDocument::fromJson(service.requests().last().body).object();
    EXPECT_EQ(sent.value(QLatin1String("messages")).toArray().first().toObject().value(QLatin1String("content")).toString(),
              QStringLiteral("Você é um IA Geral"));

    // Without the full stop, the exact answer "Sim" takes the database path instead, as shown by
    // the TOTAL column.
    script.classification = QStringLiteral("Sim");
    service.setScript(script);
    sink = RecordingSink();
    EXPECT_EQ(ask(QStringLiteral("quantos pacientes atendidos em março?"), false), Outcome::Answered);
    EXPECT_FALSE(sink.generalAnswer);
    EXPECT_EQ(sink.rows.columns, QStringList{QStringLiteral("TOTAL")});
}

TEST_F(AssistantFixture, ADownServiceGivesAClearMessage)
{
    // A second pipeline on the same connection points at an address the test expects nothing to
    // answer on.
    AssistantPipeline down(fdConnection, QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(down.perguntar({QStringLiteral("quantos pacientes?"), QStringLiteral("m"), true}, sink), Outcome::Failed);
    EXPECT_TRUE(sink.resposta().contains(
        QStringLiteral("❌ ERRO CRÍTICO: O serviço de modelos em http://127.0.0.1:9 não pôde ser alcançado: ")))
        << sink.resposta().toStdString();
    // The message names the address and ends with the error's class.
    EXPECT_TRUE(sink.resposta().endsWith(QStringLiteral("Classe: HttpError")));
}

TEST_F(AssistantFixture, UnreadableRepliesAreWrittenAndTheRoadGoesOn)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        QString line;
    };
    // The cases are JSON cut off mid-string, an error member from the service, HTTP 500 with its
    // body, and a reply with neither message nor response.
    const QList<Case> cases{
        {"malformed", 200, "{\"message\": {\"content\": \"SEL", QStringLiteral("Erro: Resposta JSON inválida")},
        {"service error", 200, "{\"error\":\"model requires more system memory\"}",
         QStringLiteral("Erro da Ollama: model requires more system memory")},
        {"http error", 500, "{\"error\":\"boom\"}", QStringLiteral("Detalhe: {\"error\":\"boom\"}")},
        {"no member", 200, "{\"done\":true}", QStringLiteral("Resposta não contém campo \"message\" ou \"response\"")},
    };
    for (const Case &c : cases) {
        ModelServiceStandIn::Script script;
        script.chatStatus = c.status;
        script.rawChat = c.body;
        service.setScript(script);
        sink = RecordingSink();
        pipeline.ultimaresposta = QStringLiteral("SELECT 7 AS SETE FROM RDB$DATABASE");
        // Every step keeps the previous answer, so the stale one runs at the end.
        EXPECT_EQ(ask(QStringLiteral("q")), Outcome::Answered) << c.name;
        // Each unreadable reply is written out as its own line instead of stopping the question.
        EXPECT_TRUE(sink.resposta().contains(c.line)) << c.name << "\n" << sink.resposta().toStdString();
        EXPECT_EQ(sink.rows.columns, QStringList{QStringLiteral("SETE")}) << c.name;
    }
}

TEST_F(AssistantFixture, NoModelChosenLogsEveryStep)
{
    // A stale answer that is not a valid statement makes the final step fail.
    pipeline.ultimaresposta = QStringLiteral("SELECT FROM");
    EXPECT_EQ(ask(QStringLiteral("q"), true, QString()), Outcome::Failed);
    // Without a model, no request is sent at all.
    EXPECT_TRUE(service.chatPrompts().isEmpty());
    // After the table list clears the log: tables, two column choices (the stale
    // answer read as two names), the statement.
    EXPECT_EQ(sink.log().count(QStringLiteral("❌ Erro: Nenhum modelo selecionado.")), 4);
    EXPECT_TRUE(sink.resposta().contains(QStringLiteral("❌ ERRO CRÍTICO: ")));
}

TEST_F(AssistantFixture, InputIsCheckedFirst)
{
    // Blank input is refused first; then, with the connection closed, a real question is refused
    // too, and the sink records both refusals in that order.
    EXPECT_EQ(ask(QStringLiteral("   ")), Outcome::Refused);
    fdConnection.close();
    EXPECT_EQ(ask(QStringLiteral("q")), Outcome::Refused);
    EXPECT_EQ(sink.refusals, (QStringList{QStringLiteral("Aviso:Digite uma pergunta primeiro!"),
                                          QStringLiteral("Erro:Conecte-se ao banco de dados primeiro!")}));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(AssistantFixture, CancellingStopsASlowService)
{
    ModelServiceStandIn::Script script;
    // The service would take 10000 ms, and the flag is set after 300 ms.
    script.delayMs = 10000;
    service.setScript(script);
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(pipeline.perguntar({QStringLiteral("q"), QStringLiteral("m"), true}, sink, &cancel), Outcome::Cancelled);
    canceller.join();
    // Finishing within 5000 ms shows the wait ended on the flag, not on the service's delay.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(sink.resposta().endsWith(QStringLiteral("⏹ Pergunta cancelada.")));
}

TEST_F(AssistantFixture, WithoutAHistoryTableTheQuestionStillRuns)
{
    // Removing the history table must not stop a question from being answered.
    application.connection().executeImmediate(QStringLiteral("DROP TABLE HISTORICO_IA"));
    EXPECT_EQ(ask(QStringLiteral("quantos pacientes atendidos em março?")), Outcome::Answered);
    EXPECT_EQ(sink.rows.columns, QStringList{QStringLiteral("TOTAL")});
}
