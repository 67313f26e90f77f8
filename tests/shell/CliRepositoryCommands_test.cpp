/*
 * Runs palomir-cli through CliHome and checks its commands from outside: exit codes, what goes to
 * standard output and standard error, and what the repository holds afterwards. Every fixture puts
 * the repository inside its CliHome's temporary folder, so each test starts with none. scalar()
 * reads the repository with a connection of its own, so it sees only what the child committed. The
 * tests cover init and sign-in, refusals, a missing repository, bad command lines and the help
 * text; most checks count the lines of standard error, so a refusal is held to one line.
 */
#include <gtest/gtest.h>

#include "CliProcess.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/PasswordHash.h"
#include "support/QtPrinting.h"

#include <QFileInfo>

namespace {

QStringList lines(const QString &text)
{
    // Empty lines are dropped, so a trailing newline does not add a line; one message ending in a
    // newline counts as 1.
    return text.split(u'\n', Qt::SkipEmptyParts);
}

QVariant scalar(const QString &database, const QString &sql)
{
    FirebirdConnection connection(ConnectionParameters(database, 3, QStringLiteral("SYSDBA"), QString()));
    connection.open();
    FirebirdTransaction transaction(connection);
    FirebirdStatement statement(transaction, sql);
    statement.execute();
    // A query that returns no row gives a null QVariant rather than failing.
    return statement.next() ? statement.value(0) : QVariant();
}

class CliRepositoryCommands : public ::testing::Test
{
  protected:
    QString repository() const { return home.path(QStringLiteral("repo/PROJETOS.FDB")); }
    QStringList repo() const { return {QStringLiteral("--repo"), repository()}; }
    // The password goes on the command line; the default user is taken by the program.
    QStringList signedIn(const QString &password) const
    {
        return repo() + QStringList{QStringLiteral("--password"), password};
    }

    CliHome home;
};

TEST_F(CliRepositoryCommands, InitMakesARepositoryWhoseAdministratorCanListProjects)
{
    const CliHome::Result before = home.run(QStringList{QStringLiteral("status")} + repo());
    EXPECT_EQ(before.status, 0) << before.err.toStdString();
    // Before init the path names no file yet, and status still exits 0 with existe=N.
    EXPECT_TRUE(before.out.contains(QStringLiteral("existe=N"))) << before.out.toStdString();

    const CliHome::Result init =
        home.run(QStringList{QStringLiteral("init")} + repo() +
                 QStringList{QStringLiteral("--admin-password"), QStringLiteral("Segredo 1")});
    ASSERT_EQ(init.status, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.isEmpty()) << "a chosen password is never echoed: " << init.out.toStdString();
    EXPECT_TRUE(init.err.contains(QStringLiteral("Repositório criado"))) << init.err.toStdString();
    // The administrator is user 1, and what is stored for it must be a hash, not the password
    // given.
    EXPECT_TRUE(PasswordHash::isHashed(
        scalar(repository(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 1")).toString()));

    const CliHome::Result status = home.run(QStringList{QStringLiteral("status")} + repo());
    EXPECT_TRUE(status.out.contains(QStringLiteral("repositorio=") + repository()))
        << status.out.toStdString();
    EXPECT_TRUE(status.out.contains(QStringLiteral("existe=S"))) << status.out.toStdString();

    const CliHome::Result projects =
        home.run(QStringList{QStringLiteral("projects")} + signedIn(QStringLiteral("Segredo 1")));
    ASSERT_EQ(projects.status, 0) << projects.err.toStdString();
    // A new repository has no projects, so only the tab-separated header line is printed.
    EXPECT_EQ(lines(projects.out), QStringList{QStringLiteral("PROJETO\tNOME\tTIPO\tCAMINHO")});

    // The password may also come from the environment.
    const CliHome::Result fromEnvironment =
        home.run(QStringList{QStringLiteral("projects")} + repo(),
                 {{QStringLiteral("PALOMIR_PASSWORD"), QStringLiteral("Segredo 1")}});
    // CliHome dropped the caller's PALOMIR_PASSWORD, so this run signs in only through the value
    // passed here.
    EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.err.toStdString();
}

TEST_F(CliRepositoryCommands, ASecondInitRefusesAndLeavesTheRepositoryAsItWas)
{
    ASSERT_EQ(home.run(QStringList{QStringLiteral("init")} + repo() +
                       QStringList{QStringLiteral("--admin-password"), QStringLiteral("primeira")})
                  .status,
              0);
    // Kept to show that the refused second init leaves user 1's stored password as it was.
    const QString hash =
        scalar(repository(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 1")).toString();

    const CliHome::Result again =
        home.run(QStringList{QStringLiteral("init")} + repo() +
                 QStringList{QStringLiteral("--admin-password"), QStringLiteral("segunda")});
    // Exit 1 is for a refusal, as against 2 for a bad command line in the test further down.
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existe"))) << again.err.toStdString();
    EXPECT_EQ(scalar(repository(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 1")).toString(),
              hash);
    EXPECT_EQ(home.run(QStringList{QStringLiteral("projects")} + signedIn(QStringLiteral("primeira"))).status,
              0);
}

TEST_F(CliRepositoryCommands, AGeneratedPasswordIsPrintedOnceAndSignsIn)
{
    // Without --admin-password, init makes a password and prints it as the only line on standard
    // output.
    const CliHome::Result init = home.run(QStringList{QStringLiteral("init")} + repo());
    ASSERT_EQ(init.status, 0) << init.err.toStdString();
    const QStringList out = lines(init.out);
    ASSERT_EQ(out.size(), 1) << init.out.toStdString();
    // A generated password has at least 12 characters.
    EXPECT_GE(out.first().size(), 12);
    EXPECT_FALSE(init.err.contains(out.first())) << "shown once, on standard output only";
    // The column SOLICITASENHA of user 1 is set to S when the password was generated.
    EXPECT_EQ(
        scalar(repository(), QStringLiteral("SELECT SOLICITASENHA FROM USUARIOS WHERE ID = 1")).toString(),
        QStringLiteral("S"));

    EXPECT_EQ(home.run(QStringList{QStringLiteral("projects")} + signedIn(out.first())).status, 0);
}

TEST_F(CliRepositoryCommands, SignInRefusalsAreOneLineAndWriteNothing)
{
    ASSERT_EQ(home.run(QStringList{QStringLiteral("init")} + repo() +
                       QStringList{QStringLiteral("--admin-password"), QStringLiteral("Certa")})
                  .status,
              0);
    const QString hash =
        scalar(repository(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 1")).toString();
    // A user kept without a password by an older program.
    {
        // The block closes this connection before any child run, so it holds nothing open on the
        // file.
        FirebirdConnection connection(
            ConnectionParameters(repository(), 3, QStringLiteral("SYSDBA"), QString()));
        connection.open();
        connection.executeImmediate(
            QStringLiteral("INSERT INTO USUARIOS (ID, NOME, ATIVO, CPF, NASCIMENTO, CIDADE, BAIRRO) "
                           "VALUES (2, 'Sem Senha', 'S', '', CURRENT_DATE, '', '')"));
    }

    struct Case
    {
        QStringList arguments;
        QString expected;
        int lines;
    };
    // The first two cases show the password is matched exactly: a change of case or a trailing
    // space is refused.
    const QList<Case> cases{
        {signedIn(QStringLiteral("certa")), QStringLiteral("Senha Invalida"), 1},
        {signedIn(QStringLiteral("Certa ")), QStringLiteral("Senha Invalida"), 1},
        {signedIn(QStringLiteral("Certa")) + QStringList{QStringLiteral("--user"), QStringLiteral("7")},
         QStringLiteral("Usuário não Encontrado!"), 1},
        {signedIn(QString()) + QStringList{QStringLiteral("--user"), QStringLiteral("2")},
         QStringLiteral("não tem senha"), 1},
        // No password, no variable and no terminal to ask on: the question
        // is shown unanswered, then the refusal.
        {repo(), QStringLiteral("PALOMIR_PASSWORD"), 2},
    };
    // Every refusal must exit 1, print nothing on standard output and give the expected number of
    // lines on standard error.
    for (const Case &c : cases) {
        const CliHome::Result result = home.run(QStringList{QStringLiteral("projects")} + c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.expected)) << result.err.toStdString();
        EXPECT_EQ(lines(result.err).size(), c.lines) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    // No refusal may rewrite the administrator's stored password.
    EXPECT_EQ(scalar(repository(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 1")).toString(),
              hash);
}

TEST_F(CliRepositoryCommands, AMissingRepositoryIsReportedAndNotCreated)
{
    for (const QString &command :
         {QStringLiteral("projects"), QStringLiteral("pages"), QStringLiteral("demo"),
          QStringLiteral("build"), QStringLiteral("serve")}) {
        QStringList arguments{command};
        // projects and demo need no --project; the other commands get one, so only the missing
        // repository is left to fail.
        if (command != u"projects" && command != u"demo")
            arguments << QStringLiteral("--project") << QStringLiteral("1");
        const CliHome::Result result = home.run(arguments + signedIn(QStringLiteral("x")));
        EXPECT_EQ(result.status, 1) << command.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("palomir-cli init"))) << result.err.toStdString();
        EXPECT_EQ(lines(result.err).size(), 1) << result.err.toStdString();
    }
    // No command, not even one needing only to read, creates the repository it could not find.
    EXPECT_FALSE(QFileInfo::exists(repository()));

    // Something that is not a repository is not taken for one.
    const QString notRepository = home.path(QStringLiteral("notes.txt"));
    QFile file(notRepository);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nada aqui\n");
    file.close();
    const CliHome::Result unreadable =
        home.run({QStringLiteral("projects"), QStringLiteral("--repo"), notRepository,
                  QStringLiteral("--password"), QStringLiteral("x")});
    // A file that exists but is no database gets its own message, not the one asking for init.
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("Não foi possível abrir o repositório")))
        << unreadable.err.toStdString();
}

TEST_F(CliRepositoryCommands, WrongCommandLinesExitWithTwoAndOneLine)
{
    // None of these names a repository, so each fails on the command line alone; 70000 is above
    // 65535, the highest TCP port.
    const QList<QStringList> cases{
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("projects"), QStringLiteral("--frob")},
        {QStringLiteral("pages")},
        {QStringLiteral("pages"), QStringLiteral("--project"), QStringLiteral("um")},
        {QStringLiteral("serve"), QStringLiteral("--project"), QStringLiteral("1"), QStringLiteral("--port"),
         QStringLiteral("70000")},
        {QStringLiteral("init"), QStringLiteral("--admin-password")},
        {QStringLiteral("init"), QStringLiteral("--admin-password=")},
    };
    for (const QStringList &arguments : cases) {
        const CliHome::Result result = home.run(arguments);
        // Exit 2 is for a bad command line, and the error takes a single line of standard error.
        EXPECT_EQ(result.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_EQ(lines(result.err).size(), 1) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST_F(CliRepositoryCommands, HelpDocumentsEveryCommandAndItsOptions)
{
    const CliHome::Result help = home.run({QStringLiteral("--help")});
    ASSERT_EQ(help.status, 0);
    // The general help names every command and option, and the password variable.
    for (const char *word : {"status", "init", "projects", "pages", "demo", "build", "serve", "--repo",
                             "--user", "--password", "--admin-password", "--project", "--page", "--port",
                             "--output", "--site-password", "PALOMIR_PASSWORD"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(word))) << word;

    const CliHome::Result one = home.run({QStringLiteral("serve"), QStringLiteral("--help")});
    EXPECT_EQ(one.status, 0);
    EXPECT_TRUE(one.out.contains(QStringLiteral("--port")));
    // Help for one command shows only that command's options, so init's --admin-password is left
    // out for serve.
    EXPECT_FALSE(one.out.contains(QStringLiteral("--admin-password")));
}

} // namespace
