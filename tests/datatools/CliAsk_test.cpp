#include "datatools/AssistantFixture.h"

#include "shell/cli/CliApplication.h"
#include "shell/cli/CliContext.h"

#include <QTextStream>

// `palomir-cli ask`, run in this process on the fixture's repository (the
// administrator's password is the bootstrap's "segredo").
class CliAskTest : public AssistantFixture
{
  protected:
    int run(const QStringList &options, const QString &ollama)
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PALOMIR_OLLAMA_URL"), ollama);
        QTextStream stream(&out);
        CliContext context(stream, ui, environment);
        const int status = CliApplication().run(
            QStringList{QStringLiteral("ask"), QStringLiteral("--repo"), repositoryPath, QStringLiteral("--password"),
                        QStringLiteral("segredo"), QStringLiteral("--project"), QStringLiteral("1")} +
                options,
            context);
        stream.flush();
        return status;
    }

    QString out;
};

TEST_F(CliAskTest, PrintsTheStatementAndItsRows)
{
    ASSERT_EQ(run({QStringLiteral("quantos pacientes atendidos em março?"), QStringLiteral("--novamente")},
                  service.address()),
              0)
        << ui.messages().join(u'\n').toStdString();
    const QString expected = applicationValue(QStringLiteral("SELECT COUNT(DISTINCT PACIENTE) FROM ATENDIMENTOS WHERE "
                                                             "EXTRACT(MONTH FROM DATA) = 3"))
                                 .toString();
    EXPECT_EQ(out, QStringLiteral("SELECT COUNT(DISTINCT PACIENTE) AS TOTAL FROM ATENDIMENTOS WHERE EXTRACT(MONTH FROM "
                                  "DATA) = 3\n\nTOTAL\n") +
                       expected + u'\n');
    // The model was the service's first.
    EXPECT_EQ(QJsonDocument::fromJson(service.requests().last().body).object().value(QLatin1String("model")).toString(),
              QStringLiteral("llama3.1:8b"));
}

TEST_F(CliAskTest, OnePromptWithTheWholeSchema)
{
    ModelServiceStandIn::Script script;
    script.generate = QStringLiteral("```sql\nSELECT COUNT(*) AS TOTAL FROM CLIENTES\n```");
    service.setScript(script);
    ASSERT_EQ(run({QStringLiteral("quantos clientes?"), QStringLiteral("--simples")}, service.address()), 0)
        << ui.messages().join(u'\n').toStdString();
    EXPECT_EQ(out, QStringLiteral("SELECT COUNT(*) AS TOTAL FROM CLIENTES\n\nTOTAL\n3\n"));
    const QString prompt =
        QJsonDocument::fromJson(service.requests().last().body).object().value(QLatin1String("prompt")).toString();
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("Converta esta pergunta para SQL Firebird. Estrutura das tabelas: "
                                                 "=== ESTRUTURA DO BANCO DE DADOS ===\nTABELA: ACESSOS\n")));
    EXPECT_TRUE(prompt.contains(QStringLiteral("TABELA: PEDIDOS\nCOLUNAS:\n  • ID : INTEGER\n  • CLIENTE : INTEGER\n"
                                               "  • TOTAL : DECIMAL\n")));
    EXPECT_TRUE(prompt.contains(QStringLiteral("CHAVE PRIMÁRIA: A, B\n")));
    EXPECT_TRUE(prompt.contains(QStringLiteral("CHAVES ESTRANGEIRAS:\n  → CLIENTE -> CLIENTES.ID\n")));
    EXPECT_TRUE(prompt.endsWith(QStringLiteral(" Pergunta: quantos clientes? Retorne apenas o código SQL sem explicações.")));
}

TEST_F(CliAskTest, AHostileAnswerFailsWithoutRows)
{
    ModelServiceStandIn::Script script;
    script.statement = QStringLiteral("DELETE FROM ATENDIMENTOS");
    service.setScript(script);
    const QVariant before = applicationValue(QStringLiteral("SELECT COUNT(*) FROM ATENDIMENTOS"));
    EXPECT_EQ(run({QStringLiteral("apague tudo"), QStringLiteral("--model"), QStringLiteral("qwen2.5-coder:7b")},
                  service.address()),
              1);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM ATENDIMENTOS")), before);
}

TEST_F(CliAskTest, ADownServiceIsNamed)
{
    EXPECT_EQ(run({QStringLiteral("quantos pacientes?")}, QStringLiteral("http://127.0.0.1:9")), 1);
    EXPECT_TRUE(ui.messages().last().startsWith(QStringLiteral("Erro de conexão: "))) << ui.messages().last().toStdString();
    EXPECT_TRUE(ui.messages().last().contains(QStringLiteral("http://127.0.0.1:9")));
    EXPECT_EQ(run({}, service.address()), 2); // no question
}
