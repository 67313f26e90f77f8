/*
 * Tests RepositoryBootstrap against a real embedded database file kept in a fresh temporary folder
 * for each test. The first prepare must create the file, the full schema and one administrator
 * row. Later prepares must keep existing rows and apply no steps, and a creation script that fails
 * must leave no file behind. Each test builds its ConnectionParameters with repositoryAt and calls
 * prepare with the shared stamp. It then reopens the file through FirebirdConnection to read rows
 * back and to check passwords with UserAuthentication. A database name that points at a server is
 * expected never to count as missing.
 */
#include "RepositoryTestDatabase.h"

#include "platform/FirebirdError.h"
#include "platform/PasswordHash.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/UserAuthentication.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Workstation address and version text that prepare is expected to write into the administrator's
// IP1 and VERSAO1 columns; the first test compares them field by field.
const RepositoryBootstrap::Stamp stamp{QStringLiteral("192.168.0.10"), QStringLiteral("Palomir-1.2.3")};

class RepositoryBootstrapTest : public ::testing::Test
{
  protected:
    // Points at a file inside this test's own folder with the SYSDBA user and an empty password;
    // the path may name a subfolder that does not exist yet, as dados/ in the first test does.
    ConnectionParameters repositoryAt(const QString &relativePath) const
    {
        return ConnectionParameters(folder.filePath(relativePath), 3, QStringLiteral("SYSDBA"), QString());
    }

    // One folder per test, removed with the fixture, so every test starts with no repository file
    // at all.
    QTemporaryDir folder;
};

TEST_F(RepositoryBootstrapTest, FirstStartCreatesTheRepositoryWithTheAdministrator)
{
    const ConnectionParameters parameters = repositoryAt(QStringLiteral("dados/PROJETOS.FDB"));
    RepositoryBootstrap bootstrap(parameters);
    ASSERT_TRUE(bootstrap.repositoryMissing());

    // An empty password asks prepare to generate one, which the Outcome carries back and which
    // must be 16 characters long.
    const RepositoryBootstrap::Outcome outcome = bootstrap.prepare(QString(), stamp);
    EXPECT_TRUE(outcome.created);
    EXPECT_EQ(outcome.generatedPassword.size(), 16);
    EXPECT_FALSE(bootstrap.repositoryMissing());
    // The mask keeps only the group and other read bits, so an empty Permissions means the new
    // file is readable by neither.
    EXPECT_EQ(QFileInfo(parameters.databaseName()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());

    FirebirdConnection connection(parameters);
    connection.open();
    FirebirdTransaction transaction(connection);
    // Concatenating the six permission flags lets one comparison check them all: each must be 'S',
    // which gives 'SSSSSS' in column 3.
    FirebirdStatement user(transaction,
                           QStringLiteral("SELECT ID, ATIVO, SENHA, CRIARPAGINA || LINGUAGENS || "
                                          "MENUJAVASCRIPT || CONFIGURACAO || DOMINIO || "
                                          "USUARIOS, SOLICITASENHA, USER1, IP1, VERSAO1 FROM USUARIOS"));
    user.execute();
    ASSERT_TRUE(user.next());
    EXPECT_EQ(user.value(0).toInt(), 1);
    EXPECT_EQ(user.value(1).toString(), QStringLiteral("S"));
    const QString stored = user.value(2).toString();
    EXPECT_TRUE(PasswordHash::isHashed(stored)) << stored.toStdString();
    // The stored value is a hash, so the plain generated password must not appear anywhere inside
    // it.
    EXPECT_FALSE(stored.contains(outcome.generatedPassword));
    EXPECT_EQ(user.value(3).toString(), QStringLiteral("SSSSSS"));
    // SOLICITASENHA is 'S' for a generated password; the next test expects 'N' when the caller
    // chose the password.
    EXPECT_EQ(user.value(4).toString(), QStringLiteral("S"));
    // USER1 holds 1, the administrator's own ID, as the user that created the row.
    EXPECT_EQ(user.value(5).toInt(), 1);
    EXPECT_EQ(user.value(6).toString(), stamp.workstationAddress);
    EXPECT_EQ(user.value(7).toString(), stamp.versionText);
    EXPECT_FALSE(user.next()) << "only the administrator is created";
    transaction.commit();

    // The generated password opens the designer only once a new one is chosen.
    EXPECT_EQ(UserAuthentication(connection).check(1, outcome.generatedPassword),
              UserAuthentication::Result::NewPasswordRequired);
    // A newly created repository must already be at the newest schema version, so no upgrade is
    // left pending.
    EXPECT_EQ(RepositorySchema().currentVersion(connection), RepositorySchema().latestVersion());
}

TEST_F(RepositoryBootstrapTest, APasswordGivenAtCreationIsTheAdministratorsAndIsNotReturned)
{
    const ConnectionParameters parameters = repositoryAt(QStringLiteral("PROJETOS.FDB"));
    const RepositoryBootstrap::Outcome outcome =
        RepositoryBootstrap(parameters).prepare(QStringLiteral("Escolhida#1"), stamp);
    EXPECT_TRUE(outcome.created);
    // A password the caller supplied is not echoed back; generatedPassword is filled only when
    // prepare made one up.
    EXPECT_TRUE(outcome.generatedPassword.isEmpty());

    FirebirdConnection connection(parameters);
    connection.open();
    UserAuthentication authentication(connection);
    EXPECT_EQ(authentication.check(1, QStringLiteral("Escolhida#1")), UserAuthentication::Result::Accepted);
    // The same password with a lower-case first letter is refused, so the check is case sensitive.
    EXPECT_EQ(authentication.check(1, QStringLiteral("escolhida#1")),
              UserAuthentication::Result::WrongPassword);
    // The chosen password needs no replacement, unlike the generated one in the first test.
    EXPECT_EQ(scalar(connection, "SELECT SOLICITASENHA FROM USUARIOS").toString(), QStringLiteral("N"));
}

TEST_F(RepositoryBootstrapTest, LaterStartsKeepTheRepositoryAndItsRows)
{
    const ConnectionParameters parameters = repositoryAt(QStringLiteral("PROJETOS.FDB"));
    // This first prepare creates the file; its Outcome is not needed here.
    RepositoryBootstrap(parameters).prepare(QStringLiteral("primeira"), stamp);
    {
        // Scoped so this connection closes before the second prepare opens the same file.
        FirebirdConnection connection(parameters);
        connection.open();
        connection.executeImmediate("INSERT INTO PROJETO (NOME) VALUES ('Clínica')");
    }

    const RepositoryBootstrap::Outcome again = RepositoryBootstrap(parameters).prepare(QString(), stamp);
    EXPECT_FALSE(again.created);
    EXPECT_TRUE(again.generatedPassword.isEmpty());
    // Zero steps shows that an up-to-date schema was left untouched.
    EXPECT_EQ(again.stepsApplied, 0);

    FirebirdConnection connection(parameters);
    connection.open();
    EXPECT_EQ(scalar(connection, "SELECT NOME FROM PROJETO").toString(), QStringLiteral("Clínica"));
    // The password set at creation still works, so the administrator row was not created again.
    EXPECT_EQ(UserAuthentication(connection).check(1, QStringLiteral("primeira")),
              UserAuthentication::Result::Accepted);
}

TEST_F(RepositoryBootstrapTest, AFailedCreationLeavesNoFileBehind)
{
    // A one-step schema whose script first creates USUARIOS and then fails on an unknown type, so
    // creation breaks after part of it has already run.
    const QString script = folder.filePath(QStringLiteral("quebrado.sql"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "CREATE TABLE USUARIOS (ID INTEGER NOT NULL PRIMARY KEY);\nCREATE TABLE X (Y TIPO_INEXISTENTE);\n");
    file.close();

    const ConnectionParameters parameters = repositoryAt(QStringLiteral("PROJETOS.FDB"));
    // The custom RepositorySchema replaces the shipped steps with this single version-1 script.
    RepositoryBootstrap bootstrap(parameters, RepositorySchema({{1, script}}));
    EXPECT_THROW(bootstrap.prepare(QString(), stamp), FirebirdError);
    // The half-made file is deleted, so the next start again finds the repository missing and can
    // retry.
    EXPECT_FALSE(QFileInfo::exists(parameters.databaseName()));
    EXPECT_TRUE(bootstrap.repositoryMissing());
}

TEST(RepositoryBootstrapServer, ARepositoryOnAServerIsNeverCreatedHere)
{
    // The host and port before the colon make this a server database; repositoryMissing must
    // answer false even though no such server is reachable, so nothing is created locally.
    const ConnectionParameters remote(QStringLiteral("servidor/3051:/dados/PROJETOS.FDB"), 3,
                                      QStringLiteral("SYSDBA"), QStringLiteral("x"));
    EXPECT_FALSE(RepositoryBootstrap(remote).repositoryMissing());
}

} // namespace
