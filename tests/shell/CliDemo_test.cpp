/*
 * End-to-end tests of the command-line program, run as a child process through CliHome. init makes
 * a repository, demo creates a sample project with its site database, build writes the site, and
 * serve runs it on a local port. The CliDemo fixture runs init and demo once per suite and shares
 * the result, so its tests read the same repository. CliServe instead writes a small project row
 * by SQL for each test. Helpers open their own Firebird connections to read or change data between
 * program runs. Served wraps a running serve process and Listener holds a port busy.
 */
#include <gtest/gtest.h>

#include "CliProcess.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "shell/cli/DemoPanelPages.h"
#include "support/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The admin password is passed to init and to every signed-in command; the site password goes to
// demo and is later checked by signing in to the site.
const QString kAdminPassword = QStringLiteral("Administrador 1");
const QString kSitePassword = QStringLiteral("Clinica-2025");

// Opens a fresh SYSDBA connection with an empty password for each query and collects the first
// column of every row; everything closes when the function returns.
QVariantList column(const QString &database, const QString &sql)
{
    FirebirdConnection connection(ConnectionParameters(database, 3, QStringLiteral("SYSDBA"), QString()));
    connection.open();
    FirebirdTransaction transaction(connection);
    FirebirdStatement statement(transaction, sql);
    statement.execute();
    QVariantList values;
    while (statement.next())
        values << statement.value(0);
    return values;
}

// An empty result gives a null QVariant instead of failing.
QVariant scalar(const QString &database, const QString &sql)
{
    const QVariantList values = column(database, sql);
    return values.isEmpty() ? QVariant() : values.first();
}

// Runs one statement through executeImmediate on its own connection, used to change the repository
// between runs of the program.
void execute(const QString &database, const QString &sql)
{
    FirebirdConnection connection(ConnectionParameters(database, 3, QStringLiteral("SYSDBA"), QString()));
    connection.open();
    connection.executeImmediate(sql);
}

// A socket listening on a free port of 127.0.0.1 for the object's life.
class Listener
{
  public:
    // The zero-initialised address asks for port 0 on loopback, so the system picks a free port,
    // which getsockname reads back; the socket listens, so the port stays taken while the object
    // lives.
    Listener() : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_fd, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(m_fd); }
    quint16 port() const { return m_port; }

  private:
    int m_fd;
    quint16 m_port = 0;
};

// A running `serve`: waits for the address it writes, stops it on request.
class Served
{
  public:
    // Starts serve with --port 0 plus the given arguments, then waits until the process writes a
    // line or stops running. That first line, trimmed, becomes the address.
    Served(const CliHome &home, const QStringList &arguments)
        : m_process(
              home.start(QStringList{QStringLiteral("serve"), QStringLiteral("--port"), QStringLiteral("0")} +
                         arguments))
    {
        // Each wait is bounded at 30 seconds, but the loop repeats for as long as the process
        // keeps running without a full line.
        while (!m_process->canReadLine() && m_process->state() == QProcess::Running)
            m_process->waitForReadyRead(30000);
        m_address = QString::fromUtf8(m_process->readLine()).trimmed();
    }
    // A server still running when the object is destroyed is killed, so a failing test leaves no
    // process behind.
    ~Served()
    {
        if (m_process->state() == QProcess::Running) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    QString address() const { return m_address; }
    QString errors() { return QString::fromUtf8(m_process->readAllStandardError()); }
    // SIGTERM, as a service manager would; true when it ended cleanly.
    bool stop()
    {
        // terminate sends SIGTERM on Unix; success needs a normal exit with code 0 within 20
        // seconds.
        m_process->terminate();
        return m_process->waitForFinished(20000) && m_process->exitStatus() == QProcess::NormalExit &&
               m_process->exitCode() == 0;
    }

  private:
    std::unique_ptr<QProcess> m_process;
    QString m_address;
};

// A status of 0 is taken as no answer; used after stop to confirm nothing listens on the address.
bool accepts(const QString &address)
{
    SiteClient client;
    return client.get(address).status != 0;
}

// One repository with the demo made by `init` and `demo`, per test program
// run (each test of this suite needs it and making it takes a while).
class CliDemo : public ::testing::Test
{
  protected:
    // Runs init, then demo signed in with the admin password and given the site password through
    // the environment instead of the arguments. demo writes the new project number on standard
    // output, which is kept in project for every test.
    static void SetUpTestSuite()
    {
        home = new CliHome;
        const CliHome::Result init =
            home->run(QStringList{QStringLiteral("init")} + repo() +
                      QStringList{QStringLiteral("--admin-password"), kAdminPassword});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
        demo = new CliHome::Result(
            home->run(QStringList{QStringLiteral("demo")} + signedIn() +
                          QStringList{QStringLiteral("--output"), home->path(QStringLiteral("demo"))},
                      {{QStringLiteral("PALOMIR_SITE_PASSWORD"), kSitePassword}}));
        project = demo->out.trimmed().toInt();
    }
    static void TearDownTestSuite()
    {
        delete demo;
        delete home;
    }
    // Each test stops here first if demo failed, showing its error output.
    void SetUp() override { ASSERT_EQ(demo->status, 0) << demo->err.toStdString(); }

    static QString repository() { return home->path(QStringLiteral("PROJETOS.FDB")); }
    // repo, signedIn and inProject build on each other: the repository path, then the admin
    // password, then the project number.
    static QStringList repo() { return {QStringLiteral("--repo"), repository()}; }
    static QStringList signedIn()
    {
        return repo() + QStringList{QStringLiteral("--password"), kAdminPassword};
    }
    static QStringList inProject()
    {
        return signedIn() + QStringList{QStringLiteral("--project"), QString::number(project)};
    }
    // demo's --output folder holds the site database and the site folder that build fills and
    // serve publishes.
    static QString database() { return home->path(QStringLiteral("demo/clinica.fdb")); }
    static QString site() { return home->path(QStringLiteral("demo/site")); }
    static QVariant repositoryValue(const QString &sql) { return scalar(repository(), sql); }
    static int count(const QString &sql) { return repositoryValue(sql).toInt(); }

    static CliHome *home;
    static CliHome::Result *demo;
    static int project;
};

// Shared by all CliDemo tests; set in SetUpTestSuite and freed in TearDownTestSuite.
CliHome *CliDemo::home = nullptr;
CliHome::Result *CliDemo::demo = nullptr;
int CliDemo::project = 0;

TEST_F(CliDemo, MakesTheProjectAsTheDesignerWouldAndRefusesASecondRun)
{
    // demo printed a positive project number.
    ASSERT_GT(project, 0) << demo->out.toStdString();
    EXPECT_TRUE(demo->err.contains(QStringLiteral("admin@vidaplena.example"))) << demo->err.toStdString();
    // The admin's sign-in address is reported on stderr, but the site password given is not.
    EXPECT_FALSE(demo->err.contains(kSitePassword)) << "a given password is not echoed";

    const CliHome::Result projects = home->run(QStringList{QStringLiteral("projects")} + signedIn());
    EXPECT_TRUE(
        projects.out.contains(QStringLiteral("%1\tClínica Vida Plena\tPHP\t%2").arg(project).arg(site())))
        << projects.out.toStdString();
    const CliHome::Result pages = home->run(QStringList{QStringLiteral("pages")} + inProject());
    ASSERT_EQ(pages.status, 0) << pages.err.toStdString();
    // SkipEmptyParts drops the empty piece after the last newline, so only real lines are counted.
    const QStringList pageLines = pages.out.split(u'\n', Qt::SkipEmptyParts);
    // A heading, the 22 table pages, the dashboard, the form sheet and the five reports.
    EXPECT_EQ(pageLines.size(), 30) << pages.out.toStdString();
    EXPECT_TRUE(
        pages.out.contains(QStringLiteral("\tAtendimentos\tBanco de Dados\tatendimentos\tATENDIMENTOS\tN")));
    EXPECT_TRUE(pages.out.contains(QStringLiteral("\tPainel de Atendimentos\tDashBoard\t")));
    EXPECT_TRUE(pages.out.contains(QStringLiteral("\tFicha de Admissão do Paciente\tFicha Forms\t")));
    EXPECT_TRUE(pages.out.contains(
        QStringLiteral("\tRelatório de Atendimentos\tRelatório\trel_atendimentos\tATENDIMENTOS\tN")));

    // Made through the row sets: every rule stamped what it writes.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE USER1 IS NULL OR IP1 IS NULL")), 0);
    // Every page is a PHP page stamped with user 1, and exactly one PROJETO_USUARIO row links user
    // 1 to a project, stamped by user 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PAGINAS WHERE LINGUAGEM <> 'PHP' OR USER1 <> 1")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PROJETO_USUARIO WHERE USUARIO = 1 AND USER1 = 1")),
              1);
    // All 29 pages (22 + 1 + 1 + 5) lie under the cadastros path.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PAGINAS WHERE CAMINHO = 'cadastros'")), 29);
    // Their folder is there, so one page can be generated before the whole site.
    EXPECT_TRUE(QFileInfo(QDir(site()).filePath(QStringLiteral("cadastros"))).isDir());
    // Every page has its master block first (the dashboard four, one per chart); the
    // attendances and their master-detail report have their items as a detail.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TABELAS WHERE TIPO = 'M'")), 22 + 4 + 1 + 5);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM TABELAS WHERE TIPO = 'D' AND NOME = 'ATENDIMENTO_ITENS' "
                             "AND CAMPOLIGACAO = 'ID'")),
        2);
    // In both detail blocks the ATENDIMENTO field links to ID, has MARCADO1 'N' and is not a
    // LISTA.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CAMPOS C JOIN TABELAS T ON T.INDICE = C.TABELA "
                                   "WHERE T.NOME = 'ATENDIMENTO_ITENS' AND C.CAMPO = 'ATENDIMENTO' "
                                   "AND C.LIGACAO = 'ID' AND C.MARCADO1 = 'N' AND C.TIPO <> 'LISTA'")),
              2);
    // A tabbed page, a grouped page, lookups, date filters, an on-line page.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CAMPOS C JOIN PAGINAS P ON P.INDICE = C.PAGINA "
                                   "WHERE P.TABELAPADRAO = 'PACIENTE' AND P.TIPO = 'Banco de Dados' "
                                   "AND C.MARCADO1 = 'S' AND COALESCE(C.TABULACAO, '') = ''")),
              0);
    // Together with the statement above, which finds no patient field with MARCADO1 'S' and no
    // TABULACAO, this shows the patient fields are spread over 5 distinct tabs.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT C.TABULACAO) FROM CAMPOS C JOIN PAGINAS P ON "
                                   "P.INDICE = C.PAGINA WHERE P.TABELAPADRAO = 'PACIENTE' AND P.TIPO = 'Banco de Dados'")),
              5);
    // On the professional page, every field with MARCADO1 'S' has a GRUPO.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM CAMPOS C JOIN PAGINAS P ON P.INDICE = C.PAGINA "
                  "WHERE P.TABELAPADRAO = 'PROFISSIONAL' AND C.MARCADO1 = 'S' AND C.GRUPO IS NULL")),
              0);
    // At least 15 LISTA or SELECTPICKER fields name a source table and use ID as their key.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE TIPO IN ('LISTA', 'SELECTPICKER') "
                                   "AND TABELAORIGEM > '' AND CAMPOCHAVE = 'ID'")),
              15);
    // Exactly 7 fields carry PESQUISA 'D'.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE PESQUISA = 'D'")), 7);
    // Only the AGENDAMENTOS page is read, and it must be marked ONLINE 'S'.
    EXPECT_EQ(
        repositoryValue(QStringLiteral("SELECT ONLINE FROM PAGINAS WHERE TABELAPADRAO = 'AGENDAMENTOS'"))
            .toString(),
        QStringLiteral("S"));
    // No form line holds more than the 12 grid columns.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT TABELA, TABULACAO, GRUPO, LINHA FROM CAMPOS "
                                   "WHERE MARCADO1 = 'S' AND TIPO <> 'OCULTO' AND LINHA < 999 "
                                   "GROUP BY 1, 2, 3, 4 HAVING SUM(COMPRIMENTO) > 12)")),
              0);
    // The menu of the system; the CEP fields' event has its library function.
    const int system =
        repositoryValue(QStringLiteral("SELECT INDICE FROM SISTEMA WHERE PROJETO = %1").arg(project)).toInt();
    // 27 active entries plus DemoPanelPages::pageCount, so changing the panel pages there moves
    // this total.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE SISTEMA = %1 AND ATIVO = 'S'").arg(system)),
        27 + DemoPanelPages::pageCount);
    // Exactly one library function is called as getCEP(this).
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FUNCOESPADROES WHERE CHAMADA = 'getCEP(this)'")), 1);

    // The site's users sign in with the password given, on the system's menu.
    const QString hash =
        scalar(database(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 1")).toString();
    // The stored site password is checked with PHP's own password_verify in a separate php
    // process, so the hash must be one PHP accepts; exit code 0 means it matched.
    EXPECT_EQ(QProcess::execute(QStringLiteral("php"),
                                {QStringLiteral("-r"),
                                 QStringLiteral("exit(password_verify($argv[1], $argv[2]) ? 0 : 1);"),
                                 kSitePassword, hash}),
              0)
        << hash.toStdString();
    // Every site user has a password and belongs to this project's system.
    EXPECT_EQ(scalar(database(),
                     QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE SENHA IS NULL OR IDSISTEMA <> %1")
                         .arg(system))
                  .toInt(),
              0);

    // Its dates follow the day it is made: the last month has attendances
    // (the still open ones among them), appointments lie ahead, and the
    // triggers moved aside meanwhile are back on duty.
    const QString recent = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM ATENDIMENTOS WHERE DATA BETWEEN CURRENT_DATE - 30 AND CURRENT_DATE) || '/' || "
        "(SELECT COUNT(*) FROM ATENDIMENTOS WHERE SITUACAO = 'ABERTO' AND DATA > CURRENT_DATE - 30) || '/' || "
        "(SELECT COUNT(*) FROM AGENDAMENTOS WHERE DATA > CURRENT_DATE) || '/' || "
        "(SELECT COUNT(*) FROM PACIENTE WHERE DATANASCIMENTO > CURRENT_DATE) || '/' || "
        "(SELECT COUNT(*) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$TRIGGER_INACTIVE = 1) "
        "FROM RDB$DATABASE");
    // The query packs the five counts into one string joined by '/'; the ASSERT on five parts
    // guards the indexes below.
    const QStringList counts = scalar(database(), recent).toString().split(u'/');
    ASSERT_EQ(counts.size(), 5);
    EXPECT_GT(counts[0].toInt(), 0) << recent.toStdString();
    EXPECT_GT(counts[1].toInt(), 0);
    EXPECT_GT(counts[2].toInt(), 0);
    // No patient is born after today.
    EXPECT_EQ(counts[3].toInt(), 0);
    // No user-defined trigger is left inactive.
    EXPECT_EQ(counts[4].toInt(), 0);

    // A second run refuses and changes nothing.
    const QString totals =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM PROJETO) || '/' || (SELECT COUNT(*) FROM PAGINAS) "
                       "|| '/' || (SELECT COUNT(*) FROM CAMPOS) || '/' || (SELECT COUNT(*) FROM MENU) "
                       "FROM RDB$DATABASE");
    // Project, page, field and menu totals are taken before the second run, to be compared after
    // it.
    const QString before = repositoryValue(totals).toString();
    const CliHome::Result again =
        home->run(QStringList{QStringLiteral("demo")} + signedIn() +
                  QStringList{QStringLiteral("--output"), home->path(QStringLiteral("other"))});
    // A second demo exits with 1 and leaves the totals unchanged. It does not create its new
    // output folder.
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existe"))) << again.err.toStdString();
    EXPECT_EQ(repositoryValue(totals).toString(), before);
    EXPECT_FALSE(QFileInfo::exists(home->path(QStringLiteral("other"))));
}

TEST_F(CliDemo, BuildThenServeAnswersTheSignInPageAndAListingsDataEndpoint)
{
    // Builds the whole demo project into the site folder.
    const CliHome::Result build = home->run(QStringList{QStringLiteral("build")} + inProject());
    ASSERT_EQ(build.status, 0) << build.err.toStdString();
    // Progress must reach [29/29], one step per page.
    EXPECT_TRUE(build.err.contains(QStringLiteral("[29/29]"))) << "progress per page";
    // The closing summary must report more than 100 files written and zero warnings or refusals.
    const QRegularExpressionMatch summary =
        QRegularExpression(QStringLiteral("(\\d+) arquivos gravados em .*, 0 avisos ou recusas"))
            .match(build.err);
    ASSERT_TRUE(summary.hasMatch()) << build.err.toStdString();
    EXPECT_GT(summary.captured(1).toInt(), 100);
    EXPECT_TRUE(
        QFileInfo(QDir(site()).filePath(QStringLiteral("cadastros/paciente/paciente_serv.php"))).isFile());

    // The requests below append paths directly to the printed loopback address.
    Served served(*home, inProject());
    ASSERT_TRUE(served.address().startsWith(QStringLiteral("http://127.0.0.1:")))
        << served.errors().toStdString();
    SiteClient client;
    const SiteClient::Response index = client.get(served.address());
    EXPECT_EQ(index.status, 200);
    EXPECT_TRUE(index.body.contains("loginx.php"));
    const SiteClient::Response signIn =
        client.post(served.address() + QStringLiteral("loginx.php"),
                    "email=admin%40vidaplena.example&senha=" + QUrl::toPercentEncoding(kSitePassword));
    // A 303 after posting the sign-in form is taken as success; the same client is then used for
    // the listing.
    EXPECT_EQ(signIn.status, 303) << signIn.body.toStdString();

    // draw, start and length ask the listing endpoint for the first 5 rows; recordsTotal must
    // report all 3000 patients while data holds only those 5.
    const SiteClient::Response listing = client.get(
        served.address() + QStringLiteral("cadastros/paciente/paciente_serv.php?draw=1&start=0&length=5"));
    ASSERT_EQ(listing.status, 200) << listing.body.toStdString();
    const QJsonObject answer = QJsonDocument::fromJson(listing.body).object();
    EXPECT_EQ(answer.value(QStringLiteral("recordsTotal")).toInt(), 3000) << listing.body.toStdString();
    EXPECT_EQ(answer.value(QStringLiteral("data")).toArray().size(), 5);

    // Stopped as a service manager would stop it: the PHP server goes too.
    EXPECT_TRUE(served.stop()) << served.errors().toStdString();
    EXPECT_FALSE(accepts(served.address()));
}

TEST_F(CliDemo, UnknownProjectsAndPagesAndLockedPagesAreRefused)
{
    struct Case
    {
        QStringList arguments;
        QString expected;
    };
    // An unknown project is refused by pages, build and serve alike, and an unknown page by build.
    const QList<Case> cases{
        {QStringList{QStringLiteral("pages"), QStringLiteral("--project"), QStringLiteral("999")} +
             signedIn(),
         QStringLiteral("Projeto 999 não encontrado")},
        {QStringList{QStringLiteral("build"), QStringLiteral("--project"), QStringLiteral("999")} +
             signedIn(),
         QStringLiteral("Projeto 999 não encontrado")},
        {QStringList{QStringLiteral("serve"), QStringLiteral("--project"), QStringLiteral("999")} +
             signedIn(),
         QStringLiteral("Projeto 999 não encontrado")},
        {QStringList{QStringLiteral("build"), QStringLiteral("--page"), QStringLiteral("99999")} +
             inProject(),
         QStringLiteral("Página 99999 não encontrada")},
    };
    for (const Case &c : cases) {
        const CliHome::Result result = home->run(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.expected)) << result.err.toStdString();
        // Each refusal is a single line on stderr.
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }

    // The LEITOS page is locked with 'T' only around one build, then reset to 'N' before the
    // checks, so later tests find it unlocked.
    const int page =
        repositoryValue(QStringLiteral("SELECT INDICE FROM PAGINAS WHERE TABELAPADRAO = 'LEITOS'")).toInt();
    execute(repository(), QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'T' WHERE INDICE = %1").arg(page));
    const CliHome::Result locked = home->run(
        QStringList{QStringLiteral("build"), QStringLiteral("--page"), QString::number(page)} + inProject());
    execute(repository(), QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'N' WHERE INDICE = %1").arg(page));
    EXPECT_EQ(locked.status, 1);
    EXPECT_TRUE(locked.err.contains(QStringLiteral("Página Travada para Gerar Codigo. Impossivel alterar")))
        << locked.err.toStdString();
    // The locked page's own file must not exist after the refused build.
    EXPECT_FALSE(QFileInfo::exists(QDir(site()).filePath(QStringLiteral("cadastros/leitos/leitos.php"))))
        << "nothing of the locked page written";
}

// What needs no demo: a project row written directly, its folder served.
class CliServe : public ::testing::Test
{
  protected:
    // Runs init with admin password x, creates a site folder, and inserts project 7 pointing at
    // it. It then links user 1 to that project, all by SQL.
    void SetUp() override
    {
        ASSERT_EQ(home.run({QStringLiteral("init"), QStringLiteral("--repo"), repository(),
                            QStringLiteral("--admin-password"), QStringLiteral("x")})
                      .status,
                  0);
        ASSERT_TRUE(QDir().mkpath(home.path(QStringLiteral("site"))));
        execute(repository(),
                QStringLiteral(
                    "INSERT INTO PROJETO (PROJETO, NOME, CAMINHO, TIPO) VALUES (7, 'Vitrine', '%1', 'PHP')")
                    .arg(home.path(QStringLiteral("site"))));
        execute(repository(),
                QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, DATAUSER1) "
                               "VALUES (7, 1, 1, CURRENT_TIMESTAMP)"));
    }
    QString repository() const { return home.path(QStringLiteral("PROJETOS.FDB")); }
    // Arguments for signing in and choosing project 7 in this fixture's repository.
    QStringList project() const
    {
        return {QStringLiteral("--repo"),     repository(),
                QStringLiteral("--password"), QStringLiteral("x"),
                QStringLiteral("--project"),  QStringLiteral("7")};
    }

    CliHome home;
};

TEST_F(CliServe, ServesTheProjectFolderUntilStopped)
{
    // A static page is enough to show the folder is being served.
    QFile index(home.path(QStringLiteral("site/index.html")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<html><body>Vitrine</body></html>\n");
    index.close();

    Served served(home, project());
    ASSERT_FALSE(served.address().isEmpty()) << served.errors().toStdString();
    SiteClient client;
    const SiteClient::Response page = client.get(served.address() + QStringLiteral("index.html"));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("Vitrine"));
    EXPECT_TRUE(served.stop());
    EXPECT_FALSE(accepts(served.address()));
}

TEST_F(CliServe, ABusyPortOrAMissingFolderIsRefusedBeforeAnythingStarts)
{
    // Holds a port taken for the whole test so serve must find it busy.
    const Listener busy;
    const CliHome::Result taken = home.run(
        QStringList{QStringLiteral("serve"), QStringLiteral("--port"), QString::number(busy.port())} +
        project());
    // serve exits 1 with an in-use message and writes no address to standard output.
    EXPECT_EQ(taken.status, 1);
    EXPECT_TRUE(taken.err.contains(QStringLiteral("já está em uso"))) << taken.err.toStdString();
    EXPECT_TRUE(taken.out.isEmpty());

    // With the site folder gone, serve refuses and suggests the build command for project 7.
    ASSERT_TRUE(QDir(home.path(QStringLiteral("site"))).removeRecursively());
    const CliHome::Result missing = home.run(QStringList{QStringLiteral("serve")} + project());
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("palomir-cli build --project 7")))
        << missing.err.toStdString();
}

TEST_F(CliServe, DemoRefusesPathsItCannotKeepAndWritesNothing)
{
    const QString totals =
        QStringLiteral("SELECT (SELECT COUNT(*) FROM PROJETO) || '/' || (SELECT COUNT(*) FROM PAGINAS) "
                       "FROM RDB$DATABASE");
    const QString before = scalar(repository(), totals).toString();

    // PROJETO.BANCO keeps 60 characters: a longer path is refused up front.
    const QString deep =
        home.path(QStringLiteral("uma/pasta/com/um/caminho/longo/demais/para/o/repositorio"));
    // The deep output path is refused, the message names --output, and no folder is created.
    const CliHome::Result tooLong = home.run(QStringList{QStringLiteral("demo"), QStringLiteral("--output"),
                                                         deep, QStringLiteral("--repo"), repository(),
                                                         QStringLiteral("--password"), QStringLiteral("x")});
    EXPECT_EQ(tooLong.status, 1);
    EXPECT_TRUE(tooLong.err.contains(QStringLiteral("--output"))) << tooLong.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(deep));

    // An existing database file is never overwritten.
    const QString folder = home.path(QStringLiteral("d"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile existing(QDir(folder).filePath(QStringLiteral("clinica.fdb")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("dados do cliente");
    existing.close();
    // demo refuses because clinica.fdb is already in the chosen folder, and the file keeps its
    // bytes.
    const CliHome::Result occupied = home.run(QStringList{QStringLiteral("demo"), QStringLiteral("--output"),
                                                          folder, QStringLiteral("--repo"), repository(),
                                                          QStringLiteral("--password"), QStringLiteral("x")});
    EXPECT_EQ(occupied.status, 1);
    EXPECT_TRUE(occupied.err.contains(QStringLiteral("já existe"))) << occupied.err.toStdString();
    QFile kept(QDir(folder).filePath(QStringLiteral("clinica.fdb")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("dados do cliente"));

    // Neither refused run added a project or a page.
    EXPECT_EQ(scalar(repository(), totals).toString(), before);
}

} // namespace
