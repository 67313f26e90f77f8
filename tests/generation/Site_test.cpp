/*
 * Generates a PHP project into a temporary site, serves it with PHP's built-in server and checks
 * the pages over HTTP. freePort picks a loopback port, PhpServer starts php on it and polls with
 * request until something answers, and the test then sends its own requests. Each request uses a
 * fresh curl handle, so no cookie or session carries from one request to the next. The server
 * lives in a local object and is stopped when the test ends.
 */
#include "GenerationFixture.h"
#include "SourcePaths.h"

#include "generation/GenerationDriver.h"
#include "generation/InstallationFolder.h"

#include <QStandardPaths>
#include <QThread>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// status stays 0 when the transfer fails; location holds the Location value without its line
// break.
struct Response
{
    long status = 0;
    QByteArray location;
    QByteArray body;
};

size_t collectBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// The line is not trimmed before matching, so only a header that starts the line counts; trimming
// after cutting the nine characters of "location:" drops the space and the CRLF.
size_t collectHeader(char *data, size_t size, size_t count, void *target)
{
    const QByteArray line(data, qsizetype(size * count));
    if (line.toLower().startsWith("location:"))
        *static_cast<QByteArray *>(target) = line.mid(9).trimmed();
    return size * count;
}

// One request, redirects not followed; status 0 when nothing answered.
Response request(int port, const char *path, const char *post = nullptr)
{
    Response response;
    CURL *curl = curl_easy_init();
    const QByteArray url = QByteArray("http://127.0.0.1:") + QByteArray::number(port) + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.location);
    // Setting post data makes the request a POST; the data is not copied, so it must outlive
    // curl_easy_perform.
    if (post)
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post);
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);
    return response;
}

int freePort()
{
    // Binding to port 0 on loopback lets the kernel pick an unused port, which getsockname reads
    // back; the socket is closed so that php can bind that port.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr *>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// PHP's built-in server on a free local port, stopped with the object.
class PhpServer
{
  public:
    // m_port is declared before m_process, so the port is chosen before the process is set up.
    explicit PhpServer(const QString &root) : m_port(freePort())
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(
            QStringLiteral("php"),
            {QStringLiteral("-S"), QStringLiteral("127.0.0.1:%1").arg(m_port), QStringLiteral("-t"), root});
        // Polls up to 100 times with 50 ms pauses, about five seconds, until any HTTP answer
        // arrives; the constructor does not fail when none does, so the test's first status check
        // reports it.
        for (int attempt = 0; attempt < 100 && request(m_port, "/").status == 0; ++attempt)
            QThread::msleep(50);
    }
    ~PhpServer()
    {
        // terminate asks php to stop; kill follows only if it is still running after five seconds,
        // and the last wait reaps the process.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

  private:
    int m_port;
    QProcess m_process;
};

// The shared files and menus generated for a PHP project, with the real kit
// copied in, served by PHP: the landing page comes up and posts to the kit's
// sign-in, the menu sends a visitor without a session back to it, and the
// kit's pages run with the generated connection file.
TEST_F(GenerationFixture, GeneratedSiteServesTheLandingPageAndGuardsTheMenu)
{
    // Skipped rather than failed when php is not on the PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("php")).isEmpty())
        GTEST_SKIP() << "php not installed";
    const QString kit = folder.filePath(QStringLiteral("instalacao"));
    QString error;
    ASSERT_TRUE(InstallationFolder::assemble(QStringLiteral(PALOMIR_SOURCE_SHARE "/kit"), kit, false, &error))
        << error.toStdString();

    const int projeto =
        addProject(QStringLiteral("PHP"), {{QStringLiteral("NOME"), QStringLiteral("Clínica São José")}});
    addSystem(projeto, 1, QStringLiteral("Principal"));
    insert(QStringLiteral("MENU"),
           {{QStringLiteral("PROJETO"), projeto},
            {QStringLiteral("SISTEMA"), 1},
            {QStringLiteral("ITEM"), QStringLiteral("Clientes")},
            {QStringLiteral("HORIZONTAL"), 0},
            {QStringLiteral("VERTICAL"), 1},
            {QStringLiteral("ATIVO"), QStringLiteral("S")},
            {QStringLiteral("HTTP"), QStringLiteral("/cadastros/clientes/clientes.php")},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Clientes")}});
    const int pagina = addPage(projeto, QStringLiteral("Clientes"), QStringLiteral("Banco de Dados"));
    addBlock(projeto, pagina, QStringLiteral("CLIENTES"));
    openProject(projeto);
    RecordingSurface surface;
    GeneratorRegistry registry;
    GenerationDriver driver(*dados, surface, registry, {}, kit);
    ASSERT_EQ(driver.BotaoGerarTudoClick(), GenerationDriver::Outcome::Done);
    // Each file is checked separately so that a failure names the missing one.
    for (const char *file : {"index.html", "conexao.php", "tabelas_site.php", "menu1.php", "loginx.php",
                             "rotina.php", "lib/core/session.php", "imagens/logo.png", "tabelaslistD.php"})
        EXPECT_TRUE(QFile::exists(sitePath(QString::fromLatin1(file)))) << file;

    PhpServer server(site());
    const Response index = request(server.port(), "/index.html");
    ASSERT_EQ(index.status, 200) << "PHP server did not answer";
    EXPECT_TRUE(index.body.contains("action=\"/loginx.php\""));
    // The body is compared as raw bytes, so the title also checks the encoding in which the
    // project's NOME is written.
    EXPECT_TRUE(index.body.contains("<title>Cl\xC3\xADnica S\xC3\xA3o Jos\xC3\xA9</title>"));

    const Response menu = request(server.port(), "/menu1.php");
    // Without a session the menu answers with a redirect to the landing page, and its body must
    // not contain "navbar".
    EXPECT_EQ(menu.status, 302);
    EXPECT_EQ(menu.location, QByteArray("/index.html"));
    EXPECT_FALSE(menu.body.contains("navbar"));

    // The application database of this project does not exist: the kit's
    // sign-in opens it through the generated conexao.php and says so.
    const Response login = request(server.port(), "/loginx.php", "email=a%40b.com&senha=x");
    EXPECT_EQ(login.status, 503) << login.body.toStdString();
}

} // namespace
