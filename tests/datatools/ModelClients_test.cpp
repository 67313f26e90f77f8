#include "datatools/ModelServiceStandIn.h"
#include "support/QtPrinting.h"

#include "datatools/ChatReply.h"
#include "datatools/GeminiClient.h"
#include "datatools/OllamaAddress.h"
#include "datatools/OllamaChat.h"
#include "datatools/TOllamaIntegration.h"
#include "platform/HttpClient.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A port nothing listens on: bound, then closed.
QString deadAddress()
{
    const auto server = std::make_unique<HttpStandIn>([](const HttpStandIn::Request &) { return HttpStandIn::Reply{}; });
    return server->address();
}

} // namespace

TEST(ChatReply, ReadsEveryShapeOfReply)
{
    struct Case
    {
        const char *name;
        QByteArray reply;
        ChatReply::Kind kind;
        QString text;
    };
    const QList<Case> cases{
        {"chat message", R"({"message":{"role":"assistant","content":"SELECT \"A\" FROM T"},"done":true})",
         ChatReply::Kind::Message, QStringLiteral("SELECT \"A\" FROM T")},
        {"generate response", R"({"response":"SELECT 1","done":true})", ChatReply::Kind::Response,
         QStringLiteral("SELECT 1")},
        {"service error", R"({"error":"model 'x' not found"})", ChatReply::Kind::Error,
         QStringLiteral("model 'x' not found")},
        {"streamed lines joined",
         "{\"message\":{\"content\":\"SEL\"},\"done\":false}\n{\"message\":{\"content\":\"ECT 1\"},\"done\":false}\n"
         "{\"message\":{\"content\":\"\"},\"done\":true}\n",
         ChatReply::Kind::Message, QStringLiteral("SELECT 1")},
        {"streamed error", "{\"message\":{\"content\":\"a\"}}\n{\"error\":\"out of memory\"}\n", ChatReply::Kind::Error,
         QStringLiteral("out of memory")},
        {"malformed", R"({"message":{"content":"SELECT 1")", ChatReply::Kind::NotJson, QString()},
        {"html error page", "<html>502 Bad Gateway</html>", ChatReply::Kind::NotJson, QString()},
        {"array", R"([1,2,3])", ChatReply::Kind::NotObject, QString()},
        {"no known member", R"({"done":true})", ChatReply::Kind::Missing, QString()},
    };
    for (const Case &c : cases) {
        const ChatReply read = ChatReply::read(c.reply);
        EXPECT_EQ(read.kind, c.kind) << c.name;
        EXPECT_EQ(read.text, c.text) << c.name;
    }
}

TEST(OllamaChat, BodyCarriesTheQuestionAsTyped)
{
    const QString prompt = QStringLiteral("Pacientes do \"Dr. Zé\"\nem C:\\clínica?");
    const QJsonObject body =
        QJsonDocument::fromJson(OllamaChat::requestBody(QStringLiteral("m"), QStringLiteral("sys"), prompt)).object();
    EXPECT_EQ(body.value(QLatin1String("model")).toString(), QStringLiteral("m"));
    EXPECT_EQ(body.value(QLatin1String("stream")), QJsonValue(false));
    const QJsonArray messages = body.value(QLatin1String("messages")).toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0).toObject().value(QLatin1String("role")).toString(), QStringLiteral("system"));
    EXPECT_EQ(messages.at(1).toObject().value(QLatin1String("content")).toString(), prompt);
    const QJsonObject options = body.value(QLatin1String("options")).toObject();
    EXPECT_EQ(options.value(QLatin1String("num_ctx")).toInt(), 4096);
    EXPECT_EQ(options.value(QLatin1String("num_thread")).toInt(), 8);
    EXPECT_DOUBLE_EQ(options.value(QLatin1String("temperature")).toDouble(), 0.1);
}

TEST(OllamaAddress, EnvironmentOverridesTheLocalPort)
{
    QProcessEnvironment environment;
    EXPECT_EQ(OllamaAddress::resolve(environment), QStringLiteral("http://127.0.0.1:11434"));
    environment.insert(QStringLiteral("PALOMIR_OLLAMA_URL"), QStringLiteral(" http://gpu.local:11434/ "));
    EXPECT_EQ(OllamaAddress::resolve(environment), QStringLiteral("http://gpu.local:11434"));
}

TEST(TOllamaIntegration, ListsTheInstalledModels)
{
    ModelServiceStandIn service;
    const TOllamaIntegration::ModelList list = TOllamaIntegration(service.address()).ListarModelos();
    EXPECT_TRUE(list.ok);
    EXPECT_EQ(list.names, (QStringList{QStringLiteral("llama3.1:8b"), QStringLiteral("qwen2.5-coder:7b")}));
    EXPECT_TRUE(TOllamaIntegration(service.address()).CheckOllamaStatus());
}

TEST(TOllamaIntegration, ServiceDownOrFailingGivesItsMessage)
{
    const QString dead = deadAddress();
    QElapsedTimer timer;
    timer.start();
    const TOllamaIntegration::ModelList down = TOllamaIntegration(dead).ListarModelos();
    EXPECT_FALSE(down.ok);
    EXPECT_TRUE(down.message.startsWith(QStringLiteral("Erro de conexão: "))) << down.message.toStdString();
    EXPECT_TRUE(down.names.isEmpty());
    EXPECT_FALSE(TOllamaIntegration(dead).CheckOllamaStatus());
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(TOllamaIntegration(dead).GenerateSQLFromNaturalLanguage(QStringLiteral("q"), QStringLiteral("s")),
              QStringLiteral("ERRO: Ollama não está disponível em ") + dead);

    HttpStandIn failing([](const HttpStandIn::Request &) {
        HttpStandIn::Reply reply;
        reply.status = 500;
        reply.body = "{\"error\":\"boom\"}";
        return reply;
    });
    EXPECT_EQ(TOllamaIntegration(failing.address()).ListarModelos().message, QStringLiteral("Erro HTTP: 500"));
    EXPECT_EQ(TOllamaIntegration(failing.address()).SendPrompt(QStringLiteral("x")), QStringLiteral("Erro: boom"));
}

TEST(TOllamaIntegration, SendPromptKeepsEscapedQuotesAndFencesAreRemoved)
{
    ModelServiceStandIn service;
    ModelServiceStandIn::Script script;
    script.generate = QStringLiteral("```SQL\nSELECT NOME FROM PACIENTE WHERE NOME = \"Zé\"\n```");
    service.setScript(script);
    TOllamaIntegration client(service.address());
    client.setModelName(QStringLiteral("llama3.1:8b"));
    EXPECT_EQ(client.SendPrompt(QStringLiteral("p")), script.generate);
    EXPECT_EQ(client.GenerateSQLFromNaturalLanguage(QStringLiteral("o \"nome\"?"), QStringLiteral("TABELA: PACIENTE")),
              QStringLiteral("SELECT NOME FROM PACIENTE WHERE NOME = \"Zé\""));
    const HttpStandIn::Request sent = service.requests().last();
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    EXPECT_EQ(body.value(QLatin1String("model")).toString(), QStringLiteral("llama3.1:8b"));
    EXPECT_TRUE(body.value(QLatin1String("prompt")).toString().contains(QStringLiteral("o \"nome\"?")));
    EXPECT_EQ(body.value(QLatin1String("stream")), QJsonValue(false));
}

TEST(HttpClient, CancelFlagStopsASlowReply)
{
    HttpStandIn slow([](const HttpStandIn::Request &) {
        HttpStandIn::Reply reply;
        reply.delayMs = 5000;
        return reply;
    });
    std::atomic<bool> cancel{false};
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    HttpRequest request;
    request.url = slow.address() + QStringLiteral("/api/tags");
    QElapsedTimer timer;
    timer.start();
    try {
        HttpClient::send(request, &cancel);
        ADD_FAILURE() << "no error";
    } catch (const HttpError &error) {
        EXPECT_EQ(error.kind(), HttpError::Kind::Cancelled);
    }
    canceller.join();
    EXPECT_LT(timer.elapsed(), 3000);
}

// Gemini over HTTPS, to a stand-in with its own certificate.
class GeminiTest : public ::testing::Test
{
  protected:
    GeminiTest()
        : certificate(HttpStandIn::Certificate::make(folder.path())),
          server([this](const HttpStandIn::Request &) { return reply; }, &certificate)
    {
    }
    GeminiClient client() const { return GeminiClient(server.address(), certificate.certificateFile); }

    static QByteArray answer(const QString &text)
    {
        return QJsonDocument(
                   QJsonObject{{QStringLiteral("candidates"),
                                QJsonArray{QJsonObject{
                                    {QStringLiteral("content"),
                                     QJsonObject{{QStringLiteral("parts"),
                                                  QJsonArray{QJsonObject{{QStringLiteral("text"), text}}}},
                                                 {QStringLiteral("role"), QStringLiteral("model")}}}}}}})
            .toJson();
    }

    QTemporaryDir folder;
    HttpStandIn::Certificate certificate;
    HttpStandIn::Reply reply;
    HttpStandIn server;
};

TEST_F(GeminiTest, AsksOverHttpsWithTheKeyInAHeader)
{
    reply.body = answer(QStringLiteral("Brasília"));
    const QString key = QStringLiteral("AIzaSy-test-key-0123456789abcdefghijklm");
    EXPECT_EQ(client().ConsultarGemini(QStringLiteral("Qual a capital do \"Brasil\"?"), key), QStringLiteral("Brasília"));
    ASSERT_EQ(server.requests().size(), 1);
    const HttpStandIn::Request sent = server.requests().first();
    EXPECT_EQ(sent.target, QByteArray("/v1beta/models/gemini-2.0-flash:generateContent"));
    EXPECT_EQ(sent.headers.value("x-goog-api-key"), key.toUtf8());
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    EXPECT_EQ(body.value(QLatin1String("contents")).toArray().first().toObject().value(QLatin1String("parts"))
                  .toArray().first().toObject().value(QLatin1String("text")).toString(),
              QStringLiteral("Qual a capital do \"Brasil\"?"));
    EXPECT_EQ(body.value(QLatin1String("safetySettings")).toArray().size(), 2);
    EXPECT_EQ(body.value(QLatin1String("generationConfig")).toObject().value(QLatin1String("maxOutputTokens")).toInt(),
              2048);
}

TEST_F(GeminiTest, RepliesWithoutAnAnswerNameTheMissingPart)
{
    const QList<QPair<QByteArray, QString>> cases{
        {"não é json", QStringLiteral("Erro: Não foi possível fazer o parsing da resposta JSON.")},
        {R"({"candidates":[]})",
         QStringLiteral("Erro: Array \"candidates\" vazio ou não encontrado na resposta do Gemini.")},
        {R"({"candidates":[1]})", QStringLiteral("Erro: Objeto \"candidate\" não encontrado na resposta do Gemini.")},
        {R"({"candidates":[{"finishReason":"SAFETY"}]})",
         QStringLiteral("Erro: Objeto \"content\" não encontrado na resposta do Gemini.")},
        {R"({"candidates":[{"content":{"parts":[]}}]})",
         QStringLiteral("Erro: Array \"parts\" vazio ou não encontrado na resposta do Gemini.")},
        {R"({"candidates":[{"content":{"parts":["x"]}}]})",
         QStringLiteral("Erro: Objeto \"part\" não encontrado na resposta do Gemini.")},
        {R"({"candidates":[{"content":{"parts":[{"inlineData":{}}]}}]})",
         QStringLiteral("Erro: Campo \"text\" não encontrado na resposta do Gemini.")},
    };
    for (const auto &[body, expected] : cases) {
        reply.body = body;
        EXPECT_EQ(client().ConsultarGemini(QStringLiteral("q"), QStringLiteral("k")), expected) << body.constData();
    }
    reply.status = 403;
    reply.body = R"({"error":{"message":"API key not valid"}})";
    EXPECT_EQ(client().ConsultarGemini(QStringLiteral("q"), QStringLiteral("k")),
              QStringLiteral("Erro HTTP 403: ") + QString::fromUtf8(reply.body));
}

TEST_F(GeminiTest, NoKeyOrPlainHttpSendsNothing)
{
    EXPECT_EQ(client().ConsultarGemini(QStringLiteral("q"), QString()), QStringLiteral("Erro: Chave de API não fornecida."));
    HttpStandIn plain([](const HttpStandIn::Request &) { return HttpStandIn::Reply{}; });
    try {
        GeminiClient(plain.address()).ConsultarGemini(QStringLiteral("q"), QStringLiteral("secret-key"));
        ADD_FAILURE() << "plain http was used";
    } catch (const HttpError &error) {
        EXPECT_EQ(error.kind(), HttpError::Kind::Refused);
        EXPECT_FALSE(error.text().contains(QStringLiteral("secret-key")));
    }
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(GeminiTest, AnUntrustedCertificateIsRefused)
{
    reply.body = answer(QStringLiteral("x"));
    EXPECT_THROW(GeminiClient(server.address()).ConsultarGemini(QStringLiteral("q"), QStringLiteral("k")), HttpError);
}
