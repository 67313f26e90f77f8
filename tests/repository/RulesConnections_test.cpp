/*
 * Tests how connection settings are built and applied. The Connections functions turn a database
 * bar, a project row or a script target into ConnectionParameters, swapping in the external
 * database name when the external flag is true. The fixture cases write a config.ini, build TDados
 * from it and check that opening a project points BancoOrigem and BancoFirebird at the project's
 * database. BancoFirebird opens only on first use. Further cases cover refused dialects, failed
 * opens that keep the credentials, script runs on the destination, and a missing config.ini that
 * falls back to the built-in repository.
 */
#include "RulesFixture.h"

#include "support/TemporaryDatabase.h"

#include "repository/Connections.h"
#include "shell/AppConfig.h"

#include <QFile>

namespace {

using Connections::DatabaseBar;
using Connections::ProjectDatabase;

TEST(ConnectionsTest, BuiltInSettingsNameNoDatabaseAndNoPassword)
{
    const ConnectionParameters source = Connections::builtInSource();
    EXPECT_EQ(source.dialect(), 2);
    // parameterLines renders the credentials as key=value lines; an empty password is still
    // written as a bare "password=" line.
    EXPECT_EQ(source.parameterLines(),
              (QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=")}));
    EXPECT_TRUE(source.databaseName().isEmpty());
    EXPECT_EQ(Connections::builtInDestination().dialect(), 3);
}

TEST(ConnectionsTest, BarsProjectsAndScriptsGiveTheConnectionItsSettings)
{
    const DatabaseBar bar{QStringLiteral("/dados/origem.fdb"), QStringLiteral("1"), QStringLiteral("ANA"),
                          QStringLiteral("pw")};
    // With external false, fromBar uses the bar's own database and ignores the third argument. The
    // dialect text becomes the integer dialect.
    ConnectionParameters p = Connections::fromBar(bar, false, QStringLiteral("servidor:/ext.fdb"));
    EXPECT_EQ(p.databaseName(), bar.database);
    EXPECT_EQ(p.dialect(), 1);
    EXPECT_EQ(p.parameterLines(),
              (QStringList{QStringLiteral("user_name=ANA"), QStringLiteral("password=pw")}));
    EXPECT_EQ(Connections::fromBar(bar, true, QStringLiteral("servidor:/ext.fdb")).databaseName(),
              QStringLiteral("servidor:/ext.fdb"));
    // "4" is refused along with the non-numbers and the empty text, so a number outside the
    // accepted dialects also throws FirebirdError.
    for (const char *dialect : {"x", "4", ""}) {
        DatabaseBar wrong = bar;
        wrong.dialect = QString::fromLatin1(dialect);
        EXPECT_THROW(Connections::fromBar(wrong, false, {}), FirebirdError) << dialect;
    }

    // The script keeps whatever credentials the destination had.
    p = Connections::forScript(p, QStringLiteral("/dados/destino.fdb"), false, QStringLiteral("ext"));
    EXPECT_EQ(p.databaseName(), QStringLiteral("/dados/destino.fdb"));
    EXPECT_EQ(p.userName(), QStringLiteral("ANA"));
    // With external true, the script goes to the given external name instead of the path.
    EXPECT_EQ(Connections::forScript(p, QStringLiteral("/x.fdb"), true, QStringLiteral("ext")).databaseName(),
              QStringLiteral("ext"));

    // A project with an empty user and a null dialect, to exercise the fallbacks below.
    const ProjectDatabase project{QStringLiteral("/dados/app.fdb"), QStringLiteral("nuvem:/app.fdb"),
                                  QString(), QStringLiteral("s3nha"), QVariant()};
    // Not external: banco is used, SYSDBA stands in for the empty user, and the project's own
    // password replaces the one in p.
    ConnectionParameters destination = Connections::destinationForProject(p, project, false);
    EXPECT_EQ(destination.databaseName(), project.banco);
    EXPECT_EQ(destination.userName(), QStringLiteral("SYSDBA"))
        << "a project without a user connects as SYSDBA";
    EXPECT_EQ(destination.password(), QStringLiteral("s3nha"));
    // External: bancoExt is used and the user name from p is kept.
    destination = Connections::destinationForProject(p, project, true);
    EXPECT_EQ(destination.databaseName(), project.bancoExt);
    EXPECT_EQ(destination.userName(), QStringLiteral("ANA")) << "external: credentials kept";

    // A bar filled from this project turns the null dialect into "3" and the empty user into
    // SYSDBA. The second call shows that a set dialect of 1 passes through as the text "1".
    const DatabaseBar filled = Connections::sourceBarForProject(project, false);
    EXPECT_EQ(filled.database, project.banco);
    EXPECT_EQ(filled.dialect, QStringLiteral("3"));
    EXPECT_EQ(filled.user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(filled.password, QStringLiteral("s3nha"));
    EXPECT_EQ(Connections::sourceBarForProject({{}, {}, QStringLiteral("JOSE"), {}, 1}, true).dialect,
              QStringLiteral("1"));
}

class RulesConnectionsTest : public RulesFixture
{
  protected:
    // A config.ini naming this repository, with externo as given.
    AppConfig config(const char *externo)
    {
        // Writes a [main] section with CRLF line ends; projeto names the repository database and
        // externo is the given text. The file is then loaded through AppConfig::load.
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[main]\r\nprojeto=%1\r\nexterno=%2\r\n")
                       .arg(parameters.databaseName(), QString::fromLatin1(externo))
                       .toUtf8());
        file.close();
        return AppConfig::load(path, QString(), ui);
    }

    void pointProjectAt(const QString &banco, const QString &bancoExt)
    {
        // Points clinica's project row at the given databases with a null USUARIO and dialect 1,
        // so bars built from it fall back to SYSDBA and show dialect 1.
        run(QStringLiteral("UPDATE PROJETO SET BANCO = :B, BANCOEXT = :E, USUARIO = NULL, DIALETO = 1 "
                           "WHERE PROJETO = :P"),
            {{QStringLiteral("B"), banco}, {QStringLiteral("E"), bancoExt}, {QStringLiteral("P"), clinica}});
    }

    // The database each fixture test points the project at, and the one its checks read back from.
    TemporaryDatabase application{1};
};

TEST_F(RulesConnectionsTest, OpeningAProjectPointsBothApplicationConnectionsAtItsDatabase)
{
    // bancoExt is a name no test database has, so a pass that reached it would not open.
    pointProjectAt(application.path(), QStringLiteral("ninguem:/nada.fdb"));
    // Lowercase "sim" and "nao" both leave external mode off, so every pass must reach banco.
    for (const char *externo : {"nao", "sim"}) {
        SCOPED_TRACE(externo);
        // Each pass builds a fresh data module from its own config.ini before opening the project.
        dados = std::make_unique<TDados>(config(externo), session, ui);
        EXPECT_FALSE(dados->externalMode()) << "only \"SIM\" in capitals is external";
        openProject();
        // The returned bar carries pointProjectAt's dialect 1 and the SYSDBA fallback, plus the
        // password stored in the project row.
        const DatabaseBar bar = dados->projectOpened();
        EXPECT_EQ(bar.database, application.path());
        EXPECT_EQ(bar.dialect, QStringLiteral("1"));
        EXPECT_EQ(bar.user, QStringLiteral("SYSDBA"));
        EXPECT_EQ(bar.password, QStringLiteral("segredo"));
        EXPECT_TRUE(dados->BancoOrigem().isOpen());
        EXPECT_EQ(dados->BancoOrigem().dialect(), 1);
        EXPECT_FALSE(dados->BancoFirebird().isOpen()) << "the destination opens on first use";
        EXPECT_EQ(dados->BancoFirebird().parameters().databaseName(), application.path());
        EXPECT_EQ(dados->BancoFirebird().parameters().password(), QStringLiteral("segredo"));
        EXPECT_EQ(dados->BancoOrigem().parameters().databaseName(), application.path());
    }
}

TEST_F(RulesConnectionsTest, ExternalModeReachesTheProjectsExternalDatabase)
{
    // Here banco is the unusable name, so the project can open only through bancoExt.
    pointProjectAt(QStringLiteral("interno:/nao/alcancavel.fdb"), application.path());
    dados = std::make_unique<TDados>(config("SIM"), session, ui);
    ASSERT_TRUE(dados->externalMode());
    openProject();
    const DatabaseBar bar = dados->projectOpened();
    EXPECT_EQ(bar.database, application.path());
    EXPECT_TRUE(dados->BancoOrigem().isOpen());
    EXPECT_EQ(dados->BancoFirebird().parameters().databaseName(), application.path());
    // The field builder and the schema reader read the tables there too,
    // never the repository's.
    EXPECT_EQ(dados->BancoOrigem().parameters().databaseName(), application.path());

    // The bars' own database boxes are passed over in external mode.
    dados->openDestination(
        {QStringLiteral("/nao/existe.fdb"), QStringLiteral("3"), QStringLiteral("SYSDBA"), {}});
    // The destination opens at the project's external database even though the bar names a missing
    // path.
    EXPECT_TRUE(dados->BancoFirebird().isOpen());
    EXPECT_EQ(dados->BancoFirebird().parameters().databaseName(), application.path());
}

TEST_F(RulesConnectionsTest, SourceAndDestinationBarsAndScripts)
{
    // openSource opens at once and takes the bar's dialect.
    dados->openSource(
        {application.path(), QStringLiteral("3"), QStringLiteral("SYSDBA"), QStringLiteral("x")});
    EXPECT_TRUE(dados->BancoOrigem().isOpen());
    EXPECT_EQ(dados->BancoOrigem().dialect(), 3);

    // A dialect that is no number leaves the connection as it was.
    try {
        dados->openSource({application.path(), QStringLiteral("três"), QStringLiteral("SYSDBA"), {}});
        FAIL() << "the dialect must be a number";
    } catch (const FirebirdError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("'três' não é um valor inteiro válido"));
    }
    // After the refused dialect, the source connection is still open.
    EXPECT_TRUE(dados->BancoOrigem().isOpen());

    // Embedded, the owner SYSDBA is needed to create tables; the password shows what was kept.
    EXPECT_THROW(dados->openDestination({QStringLiteral("/nao/existe.fdb"), QStringLiteral("1"),
                                         QStringLiteral("SYSDBA"), QStringLiteral("pw")}),
                 FirebirdError);
    // A script run against another missing path throws as well.
    EXPECT_THROW(
        dados->runScriptOnDestination(QStringLiteral("/tambem/nao/existe.fdb"), QStringLiteral("SELECT 1")),
        FirebirdError);
    // Both failures leave the destination with the password from the failed bar.
    EXPECT_EQ(dados->BancoFirebird().parameters().password(), QStringLiteral("pw"));

    // runScriptOnDestination returns the statements it skipped, one of these three. The
    // destination then takes the script's dialect 1, and the credentials from the bar stay.
    const QStringList skipped = dados->runScriptOnDestination(
        application.path(), QStringLiteral("SET SQL DIALECT 1;\nCREATE TABLE EXAME (ID INTEGER);\n"
                                           "INSERT INTO EXAME VALUES (7);\n"));
    EXPECT_EQ(skipped.size(), 1);
    EXPECT_EQ(dados->BancoFirebird().parameters().password(), QStringLiteral("pw")) << "credentials kept";
    EXPECT_EQ(dados->BancoFirebird().dialect(), 1);
    // Reads back through the application database's own connection to show that the INSERT was
    // committed.
    FirebirdTransaction transaction(application.connection());
    FirebirdStatement query(transaction, QStringLiteral("SELECT ID FROM EXAME"));
    query.execute();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 7);
    query.close();
    transaction.commit();
}

TEST_F(RulesConnectionsTest, WithoutConfigIniTheBuiltInRepositoryIsUsed)
{
    // With no config path, the given repository name is used and the not-found message is
    // recorded.
    const AppConfig missing = AppConfig::load(QString(), parameters.databaseName(), ui);
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Arquivo de Configuração config.ini não encontrado")});
    dados = std::make_unique<TDados>(missing, session, ui);
    EXPECT_FALSE(dados->externalMode());
    // BancoProjeto stays closed until a row set needs it; opening Usuarios opens it and reads the
    // two seeded users.
    EXPECT_FALSE(dados->BancoProjeto().isOpen()) << "closed until first use";
    dados->Usuarios().open();
    EXPECT_TRUE(dados->BancoProjeto().isOpen());
    EXPECT_EQ(dados->Usuarios().rowCount(), 2);
}

} // namespace
