// The generated record form served by PHP's built-in server over the demo
// clinic's database: the form in record and insert mode for a signed-in
// user, the detail endpoint <NOME>_tela_js with hostile input, and the AI
// endpoint against a stand-in of the local Ollama server.

#include "FormPages.h"
#include "SourcePaths.h"

#include "generation/ConnectionWriter.h"
#include "generation/InstallationFolder.h"
#include "generation/ProjectSnapshot.h"
#include "generation/SiteTablesWriter.h"
#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "shell/cli/LocalPort.h"
#include "shell/cli/PhpDevServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <curl/curl.h>

namespace {

// Status stays 0 when the transfer itself fails, so an unreachable server shows up as status 0
// rather than as an HTTP code.
struct Response
{
    long status = 0;
    // Header values keep their case but lose the header name and colon, and are trimmed. When a
    // header repeats, the last one read wins.
    QByteArray contentType;
    QByteArray location;
    QByteArray body;

    QString text() const { return QString::fromUtf8(body); }
    // A body that is not a JSON object gives an empty object, so value lookups on it yield empty
    // values that the checks then reject.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// A browser of one visitor: its own cookies, redirects not followed.
class Visitor
{
  public:
    // An empty cookie file name turns on libcurl's in-memory cookie store without reading any
    // file, so the session cookie set at sign-in goes with every later request of this visitor.
    // Location is readable because libcurl does not follow redirects unless asked. Each request is
    // bounded at 60 seconds.
    explicit Visitor(quint16 port) : m_port(port), m_curl(curl_easy_init())
    {
        curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &Visitor::collectBody);
        curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &Visitor::collectHeader);
    }
    ~Visitor() { curl_easy_cleanup(m_curl); }
    // Each Visitor owns one curl handle, freed once in the destructor, so copying is not allowed.
    Visitor(const Visitor &) = delete;
    Visitor &operator=(const Visitor &) = delete;

    Response get(const QString &path) { return perform(path, nullptr); }
    // Each name and value is percent-encoded separately and joined as name=value pairs with &. For
    // example, the pair ("senha", "a b&c") becomes senha=a%20b%26c. The result is plain ASCII, so
    // toLatin1 loses nothing.
    Response post(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        QStringList pairs;
        for (const auto &field : fields)
            pairs << QString::fromLatin1(QUrl::toPercentEncoding(field.first) + '=' +
                                         QUrl::toPercentEncoding(field.second));
        const QByteArray body = pairs.join(u'&').toLatin1();
        return perform(path, &body);
    }

  private:
    // libcurl may deliver one body in several chunks, and each chunk is appended. Returning
    // size*count reports every byte as taken; any other count makes libcurl abort the transfer.
    static size_t collectBody(char *data, size_t size, size_t count, void *target)
    {
        static_cast<Response *>(target)->body.append(data, qsizetype(size * count));
        return size * count;
    }
    // libcurl calls this once per header line, the status line included, with its CRLF, which
    // trimmed() removes. Matching on the lowered copy makes the header name case-insensitive while
    // the value keeps its case. The values 9 and 13 are the lengths of "location:" and
    // "content-type:".
    static size_t collectHeader(char *data, size_t size, size_t count, void *target)
    {
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        const QByteArray lower = line.toLower();
        auto *response = static_cast<Response *>(target);
        if (lower.startsWith("location:"))
            response->location = line.mid(9).trimmed();
        if (lower.startsWith("content-type:"))
            response->contentType = line.mid(13).trimmed();
        return size * count;
    }

    // The handle is reused for every request of this visitor, which keeps its cookies. The URL,
    // method and both callback targets are therefore set again on each call, with the targets
    // pointing at this call's local Response.
    Response perform(const QString &path, const QByteArray *post)
    {
        Response response;
        const QByteArray url = "http://127.0.0.1:" + QByteArray::number(m_port) + path.toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &response);
        curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &response);
        if (post) {
            // libcurl keeps only a pointer to the post data, so the body must stay alive until
            // curl_easy_perform returns. It does, because it lives in post()'s frame. The explicit
            // size avoids measuring the body with strlen.
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, post->constData());
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, long(post->size()));
        } else {
            // A GET after an earlier POST on the same handle needs this option to switch the
            // method back.
            curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        }
        // The response code is read only after a completed transfer. On a transport error, status
        // keeps its 0.
        if (curl_easy_perform(m_curl) == CURLE_OK)
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response.status);
        return response;
    }

    quint16 m_port;
    CURL *m_curl;
};

// PHP errors are shown in the page (and so fail the checks below) rather
// than hidden in the server's log.
const char *const kShowErrors = "display_errors=On\nerror_reporting=E_ALL\nhtml_errors=Off\n";

class FormularioSiteTest : public FormPages
{
  protected:
    // Order matters here. The kit is assembled into the site folder first, then the ini is
    // written, then the project is written with the AI endpoint address, then the page is
    // generated and the site files are written. The server starts last, so it serves a complete
    // site.
    void SetUp() override
    {
        // Without a php executable on PATH, the whole fixture is skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("php")).isEmpty())
            GTEST_SKIP() << "php not installed";
        QString error;
        ASSERT_TRUE(
            InstallationFolder::assemble(QStringLiteral(PALOMIR_SOURCE_SHARE "/kit"), site(), false, &error))
            << error.toStdString();
        // The ini goes into a folder of its own, which PHP reads through PHP_INI_SCAN_DIR, set
        // below.
        QDir().mkpath(folder.filePath(QStringLiteral("php.d")));
        QFile ini(folder.filePath(QStringLiteral("php.d/erros.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(kShowErrors);
        ini.close();

        // The port is chosen before generation because the generated AI endpoint carries this
        // address. Nothing listens on it unless FormularioIaTest starts a server there.
        standinPort = LocalPort::pickFree();
        project({{QStringLiteral("MODELOIA"), QStringLiteral("modelo-ok")},
                 {QStringLiteral("ENDPOINTIA"),
                  QStringLiteral("http://127.0.0.1:%1/api/generate").arg(standinPort)}});
        pagina = attendancePage();
        generate();
        // Any message from generation fails the fixture before a server is started.
        ASSERT_EQ(ui.messages(), QStringList());
        writeSiteFiles();

        // The server process gets the embedded Firebird root's environment, so the PHP process
        // finds the same engine folder as this process.
        QProcessEnvironment environment =
            FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment();
        // The leading colon gives an empty first entry in the list. PHP reads that as its default
        // scan directory, so erros.ini is added to the usual configuration rather than replacing
        // it.
        environment.insert(QStringLiteral("PHP_INI_SCAN_DIR"),
                           u':' + folder.filePath(QStringLiteral("php.d")));
        serverPort = LocalPort::pickFree();
        server = startServer(site(), environment, serverPort);
        ASSERT_TRUE(server);
    }

    // The generated connection and table list, and the top menu the pages include.
    void writeSiteFiles()
    {
        // The connection script is written from the current project snapshot, without a byte order
        // mark. Any bytes before <?php are sent as page output, ahead of the headers the pages
        // set.
        OutputTree tree = context().tree();
        ASSERT_TRUE(tree.write(tree.bootstrapFile(QStringLiteral("conexao.php"),
                                                  ConnectionWriter::phpText(ProjectSnapshot::current(*dados),
                                                                            session.versionText),
                                                  OutputTree::ByteOrderMark::Without),
                               QStringLiteral("conexao.php")));
        GenerationContext c = context();
        ASSERT_TRUE(SiteTablesWriter(c).write());
        // menu1.php holds only an opening tag, which is enough for the pages that include it.
        ASSERT_TRUE(tree.write(tree.bootstrapFile(QStringLiteral("menu1.php"), QStringLiteral("<?php\r\n"),
                                                  OutputTree::ByteOrderMark::Without),
                               QStringLiteral("menu1.php")));
    }

    // On failure, this records a non-fatal failure with the server's error and returns null.
    // Callers wrap the result in ASSERT_TRUE to stop there.
    std::unique_ptr<PhpDevServer> startServer(const QString &root, const QProcessEnvironment &environment,
                                              quint16 port)
    {
        auto started = std::make_unique<PhpDevServer>(QStringLiteral("php"), root, environment);
        QString error;
        if (!started->start(port, &error)) {
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        return started;
    }

    // EXPECT rather than ASSERT lets a failed sign-in be reported while the visitor is still
    // returned, so the caller's own checks fail with their own messages. A redirect to index.html
    // means the credentials were refused.
    std::unique_ptr<Visitor> signedIn()
    {
        auto visitor = std::make_unique<Visitor>(serverPort);
        const Response login =
            visitor->post(QStringLiteral("/loginx.php"),
                          {{QStringLiteral("email"), QStringLiteral("admin@vidaplena.example")},
                           {QStringLiteral("senha"), QString::fromLatin1(sitePassword)}});
        EXPECT_TRUE(login.status == 302 || login.status == 303) << login.status;
        EXPECT_FALSE(login.location.contains("index.html")) << login.location.toStdString();
        return visitor;
    }

    // kShowErrors makes PHP print its diagnostics into the body. Any of these markers fails the
    // check, and the first 3000 bytes are printed to show where it happened.
    static void expectCleanPage(const Response &response)
    {
        for (const char *problem :
             {"Warning:", "Notice:", "Deprecated:", "Fatal error", "Parse error", "Uncaught"})
            EXPECT_FALSE(response.body.contains(problem)) << problem << "\n"
                                                          << response.body.left(3000).toStdString();
    }

    // An attendance that has items, and its first item.
    int attendanceWithItems()
    {
        // Ordering by ATENDIMENTO, then ID, gives the lowest attendance number that appears in
        // ATENDIMENTO_ITENS, so the result does have items. An empty table gives a null value,
        // which toInt turns into 0.
        return demoValue(QStringLiteral(
                             "SELECT FIRST 1 ATENDIMENTO FROM ATENDIMENTO_ITENS ORDER BY ATENDIMENTO, ID"))
            .toInt();
    }

    // These stay 0 until SetUp picks free ports.
    quint16 serverPort = 0;
    quint16 standinPort = 0;
    // This holds what attendancePage() returned; useModel selects it again before regenerating.
    int pagina = 0;
    std::unique_ptr<PhpDevServer> server;
    // These paths are relative to the server root, which is the assembled site folder.
    const QString form = QStringLiteral("/cadastros/atendimentos/atendimentos_tela.php");
    const QString endpoint = QStringLiteral("/cadastros/atendimentos/atendimento_itens_tela_js.php");
    const QString ia = QStringLiteral("/cadastros/atendimentos/atendimentos_ia.php");
};

TEST_F(FormularioSiteTest, RecordModeShowsTheRecordItsItemsAndTheirDialog)
{
    // Every expected value is read straight from the database before the page is fetched, so the
    // page is checked against the data it should show.
    const int atendimento = attendanceWithItems();
    const int paciente =
        demoValue(QStringLiteral("SELECT PACIENTE FROM ATENDIMENTOS WHERE ID = %1").arg(atendimento)).toInt();
    const QVariant item = demoValue(
        QStringLiteral("SELECT FIRST 1 ID FROM ATENDIMENTO_ITENS WHERE ATENDIMENTO = %1").arg(atendimento));
    const QString procedimento =
        demoValue(QStringLiteral("SELECT P.NOME FROM ATENDIMENTO_ITENS I JOIN PROCEDIMENTOS P ON "
                                 "P.ID = I.PROCEDIMENTO WHERE I.ID = %1")
                      .arg(item.toInt()))
            .toString();
    auto visitor = signedIn();
    // atitude carries the record's key; a number other than 0 opens that record for editing.
    const Response page = visitor->get(form + QStringLiteral("?atitude=%1").arg(atendimento));
    ASSERT_EQ(page.status, 200);
    expectCleanPage(page);
    const QString html = page.text();
    // The hidden OPCAO field carries the opened key, which the form posts back on save.
    EXPECT_TRUE(html.contains(QStringLiteral("name='OPCAO' value='%1'").arg(atendimento)));
    // DotMatchesEverythingOption lets .* cross the line breaks between the patient select and its
    // selected option.
    EXPECT_TRUE(html.contains(
        QRegularExpression(QStringLiteral("<select[^>]*id=\"cpPACIENTE\"[^>]*>.*<option value=\"%1\" "
                                          "selected>")
                               .arg(paciente),
                           QRegularExpression::DotMatchesEverythingOption)));
    EXPECT_TRUE(html.contains(QStringLiteral("Clínico")));
    // The items list, its edit buttons and the insert button of dialog 2.
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"x2_%1\"").arg(item.toInt()))) << html.toStdString();
    // The procedure name is compared HTML-escaped, as it appears in the markup.
    EXPECT_TRUE(html.contains(procedimento.toHtmlEscaped()));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"x20\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"wModal2\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"cpPROCEDIMENTO2\"")));
    // The hidden MASTER field ties the dialog's posts to this attendance.
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"MASTER\" value=\"%1\"").arg(atendimento)));

    // Viewing only: no insert button for the items.
    const Response view = visitor->get(form + QStringLiteral("?ver=1&atitude=%1").arg(atendimento));
    ASSERT_EQ(view.status, 200);
    EXPECT_FALSE(view.text().contains(QStringLiteral("id=\"x20\"")));
}

TEST_F(FormularioSiteTest, InsertModeShowsAnEmptyFormWithoutItems)
{
    auto visitor = signedIn();
    // atitude=0 opens insert mode: no record is read and OPCAO carries 0.
    const Response page = visitor->get(form + QStringLiteral("?atitude=0"));
    ASSERT_EQ(page.status, 200);
    expectCleanPage(page);
    const QString html = page.text();
    EXPECT_TRUE(html.contains(QStringLiteral("name='OPCAO' value='0'")));
    // The date field starts with today (its default value AGORA), written dd/mm/aaaa.
    EXPECT_TRUE(html.contains(
        QStringLiteral("value=\"%1\"").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"QUEIXAPRINCIPAL\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("id=\"x20\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("id=\"x2_")));

    // A key that is not a number opens nothing: 400, the site's refusal page.
    const Response hostile = visitor->get(form + QStringLiteral("?atitude=1%20OR%201%3D1"));
    ASSERT_EQ(hostile.status, 400);
    EXPECT_TRUE(hostile.text().contains(QStringLiteral("Registro inválido.")));
    // The refusal page carries no form at all.
    EXPECT_FALSE(hostile.text().contains(QStringLiteral("name='OPCAO'")));
}

TEST_F(FormularioSiteTest, VisitorWithoutSessionIsSentToTheLandingPage)
{
    // A new Visitor has no cookies, so no session.
    Visitor stranger(serverPort);
    const Response page = stranger.get(form + QStringLiteral("?atitude=1"));
    EXPECT_EQ(page.status, 302);
    EXPECT_EQ(page.location, QByteArray("/index.html"));
    // The redirect body must not reveal the form's field names.
    EXPECT_FALSE(page.body.contains("PACIENTE"));
}

TEST_F(FormularioSiteTest, DetailEndpointAnswersTheChildRowAndRefusesHostileInput)
{
    const int atendimento = attendanceWithItems();
    const int item =
        demoValue(QStringLiteral("SELECT FIRST 1 ID FROM ATENDIMENTO_ITENS WHERE ATENDIMENTO = %1")
                      .arg(atendimento))
            .toInt();
    auto visitor = signedIn();
    const Response answer = visitor->get(endpoint + QStringLiteral("?id=%1").arg(item));
    ASSERT_EQ(answer.status, 200) << answer.text().toStdString();
    // The content type is compared exactly, charset included.
    EXPECT_EQ(answer.contentType, QByteArray("application/json; charset=UTF-8"));
    const QJsonObject row = answer.json();
    // toVariant().toInt() accepts the key whether the endpoint sends it as a JSON number or as a
    // numeric string.
    EXPECT_EQ(row.value(QStringLiteral("ID")).toVariant().toInt(), item);
    EXPECT_EQ(row.value(QStringLiteral("PROCEDIMENTO")).toVariant().toInt(),
              demoValue(QStringLiteral("SELECT PROCEDIMENTO FROM ATENDIMENTO_ITENS WHERE ID = %1").arg(item))
                  .toInt());
    EXPECT_EQ(
        row.value(QStringLiteral("PROCEDIMENTOS_NOME")).toString(),
        demoValue(QStringLiteral(
                      "SELECT P.NOME FROM ATENDIMENTO_ITENS I JOIN PROCEDIMENTOS P ON P.ID = I.PROCEDIMENTO "
                      "WHERE I.ID = %1")
                      .arg(item))
            .toString());
    EXPECT_TRUE(row.contains(QStringLiteral("QUANTIDADE")));
    EXPECT_TRUE(row.contains(QStringLiteral("VALORUNITARIO")));
    // The master's link column is not the dialog's to change.
    EXPECT_FALSE(row.contains(QStringLiteral("ATENDIMENTO")));

    // Each query is paired with the expected status. Text, appended SQL, a negative number, a
    // 20-digit number beyond integer range, an array parameter and a missing id each get 400. A
    // well-formed key with no row gets 404.
    struct Hostile
    {
        const char *query;
        long status;
    } cases[] = {
        {"?id=abc", 400},
        {"?id=1%20OR%201%3D1", 400},
        {"?id=1;DROP%20TABLE%20ATENDIMENTO_ITENS", 400},
        {"?id=-5", 400},
        {"?id=99999999999999999999", 400},
        {"?id[]=1", 400},
        {"", 400},
        {"?id=987654321", 404},
    };
    // SCOPED_TRACE labels each failure with the query that caused it.
    for (const Hostile &c : cases) {
        SCOPED_TRACE(c.query);
        const Response refused = visitor->get(endpoint + QString::fromLatin1(c.query));
        EXPECT_EQ(refused.status, c.status) << refused.text().toStdString();
        // Every refusal still answers JSON with a non-empty error and no PHP warning.
        EXPECT_FALSE(refused.json().value(QStringLiteral("error")).toString().isEmpty())
            << refused.text().toStdString();
        EXPECT_FALSE(refused.body.contains("Warning"));
    }
    // The item must still exist exactly once after the destructive-looking queries.
    EXPECT_EQ(
        demoValue(QStringLiteral("SELECT COUNT(*) FROM ATENDIMENTO_ITENS WHERE ID = %1").arg(item)).toInt(),
        1);

    // Without a session, this endpoint answers 401 instead of the redirect the form page gives.
    Visitor stranger(serverPort);
    const Response refused = stranger.get(endpoint + QStringLiteral("?id=%1").arg(item));
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(refused.body.contains("PROCEDIMENTO"));
}

class FormularioIaTest : public FormularioSiteTest
{
  protected:
    void SetUp() override
    {
        // An ASSERT failure in the base SetUp only returns from that function, so skip and fatal
        // failure are checked here before the second server is set up.
        FormularioSiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The log path reaches the script through STANDIN_LOG. The test later reads that file as
        // the request the AI endpoint sent.
        log = folder.filePath(QStringLiteral("ollama.log"));
        // The built-in server hands every path without a file to index.php.
        const QString root = folder.filePath(QStringLiteral("ollama"));
        QDir().mkpath(root);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PALOMIR_SOURCE_SHARE "/tests/site/ollama_standin.php"),
                                root + QStringLiteral("/index.php")));
        // This server starts from the system environment; it needs no Firebird engine.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("STANDIN_LOG"), log);
        // It listens on standinPort, the address already written into the generated AI endpoint by
        // the base SetUp.
        standin = startServer(root, environment, standinPort);
        ASSERT_TRUE(standin);
    }

    // Regenerates the AI endpoint for another model.
    void useModel(const QString &modelo)
    {
        // The model is changed in the PROJETO row with named parameters. The rows are then
        // refreshed and the same page selected again, so that generate() rewrites the AI endpoint
        // with the new model.
        execute(QStringLiteral("UPDATE PROJETO SET MODELOIA = :M WHERE PROJETO = :P"),
                {{QStringLiteral("M"), modelo}, {QStringLiteral("P"), projeto}});
        refreshCurrentRows();
        select(pagina);
        generate();
    }

    Response ask(Visitor &visitor, const QString &queixa)
    {
        // Only the field queixaprincipal is posted, with no other form data.
        return visitor.post(ia, {{QStringLiteral("queixaprincipal"), queixa}});
    }

    QString log;
    std::unique_ptr<PhpDevServer> standin;
};

TEST_F(FormularioIaTest, AnswerOfTheModelFillsTheAnswer)
{
    auto visitor = signedIn();
    // The question mixes an accent and an apostrophe, so encoding and quoting are both checked end
    // to end.
    const Response answer = ask(*visitor, QStringLiteral("Impressora não imprime a receita d'O Paciente"));
    ASSERT_EQ(answer.status, 200) << answer.text().toStdString();
    const QJsonObject json = answer.json();
    EXPECT_TRUE(json.value(QStringLiteral("success")).toBool()) << answer.text().toStdString();
    EXPECT_EQ(json.value(QStringLiteral("texto")).toString(),
              QStringLiteral("Resposta: Queixa principal: Impressora não imprime a receita d'O Paciente"));

    // What the model was asked: the project's model and settings, the fixed
    // instruction and the question as typed.
    QFile sent(log);
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    // The log is trimmed and parsed as one JSON object. A missing or empty log gives an empty
    // object, which fails every field check below.
    const QJsonObject request = QJsonDocument::fromJson(sent.readAll().trimmed()).object();
    EXPECT_EQ(request.value(QStringLiteral("model")).toString(), QStringLiteral("modelo-ok"));
    // The default of true makes a missing stream key count as true and fail.
    EXPECT_EQ(request.value(QStringLiteral("stream")).toBool(true), false);
    EXPECT_DOUBLE_EQ(
        request.value(QStringLiteral("options")).toObject().value(QStringLiteral("temperature")).toDouble(),
        0.7);
    EXPECT_EQ(request.value(QStringLiteral("options")).toObject().value(QStringLiteral("num_thread")).toInt(),
              2);
    const QString prompt = request.value(QStringLiteral("prompt")).toString();
    // The prompt must hold the fixed instruction, then "Dados fornecidos:", then the field's label
    // and the question exactly as typed.
    EXPECT_TRUE(prompt.contains(
        QStringLiteral("Seja direto, claro e conciso, respondendo apenas o texto da solução sem "
                       "saudações extras.\n\nDados fornecidos:\nQueixa principal: Impressora não "
                       "imprime a receita d'O Paciente\n")))
        << prompt.toStdString();
}

TEST_F(FormularioIaTest, RefusalsAndModelFailuresAreAnsweredCleanly)
{
    // An anonymous POST gets 403 with a JSON error, unlike the form's redirect and the detail
    // endpoint's 401.
    Visitor stranger(serverPort);
    const Response anonymous = ask(stranger, QStringLiteral("Pergunta"));
    EXPECT_EQ(anonymous.status, 403);
    EXPECT_EQ(anonymous.json().value(QStringLiteral("error")).toString(), QStringLiteral("Acesso negado."));

    auto visitor = signedIn();
    // Spaces and a tab alone count as no content.
    const Response empty = ask(*visitor, QStringLiteral("  \t "));
    EXPECT_EQ(empty.json().value(QStringLiteral("error")).toString(),
              QStringLiteral("Conteúdo do chamado insuficiente."));
    // The AI endpoint accepts only POST; a GET gets 405.
    const Response viaGet = visitor->get(ia + QStringLiteral("?queixaprincipal=x"));
    EXPECT_EQ(viaGet.status, 405);

    // Each case sets a model name and expects a specific error. The endpoint still answers 200 and
    // reports the failure through success and error.
    struct Failure
    {
        const char *modelo;
        QString error;
    } cases[] = {
        {"modelo-quebrado", QStringLiteral("Resposta inválida do Ollama.")},
        {"modelo-sem-texto", QStringLiteral("Resposta inválida do Ollama.")},
        {"modelo-inexistente", QStringLiteral("Erro no servidor do Ollama (HTTP 404)")},
    };
    for (const Failure &c : cases) {
        SCOPED_TRACE(c.modelo);
        useModel(QString::fromLatin1(c.modelo));
        const Response answer = ask(*visitor, QStringLiteral("Sistema lento"));
        EXPECT_EQ(answer.status, 200);
        // The default of true makes a missing success key count as success and fail the check.
        EXPECT_FALSE(answer.json().value(QStringLiteral("success")).toBool(true))
            << answer.text().toStdString();
        EXPECT_EQ(answer.json().value(QStringLiteral("error")).toString(), c.error)
            << answer.text().toStdString();
    }

    // No model server at all.
    standin.reset();
    // With the model server released, the working model name is set back. That leaves the
    // unreachable address as the only cause of the error.
    useModel(QStringLiteral("modelo-ok"));
    const Response down = ask(*visitor, QStringLiteral("Sistema lento"));
    EXPECT_EQ(down.status, 200);
    const QString error = down.json().value(QStringLiteral("error")).toString();
    // Only the start and end of the message are fixed; the middle carries the connection error's
    // own text.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Erro de conexão com o Ollama local: ")))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith(QStringLiteral(". Verifique se o serviço está rodando.")))
        << error.toStdString();
}

} // namespace
