/*
 * Tests AppConfig::load, which reads the [main] section of config.ini into the repository
 * connection, the welcome address and an external flag. Wherever a value is absent, empty or
 * unreadable, built-in settings apply. Each test writes its file into a temporary folder and loads
 * it with a built-in repository path under that folder. Messages for the user are captured by
 * RecordingUserInteraction and compared. externalMode reads the file again at each call, so a
 * loaded object follows later changes to the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/AppConfig.h"
#include "support/QtPrinting.h"
#include "support/RecordingUserInteraction.h"

namespace {

// The one message expected when no settings file is given.
const QString kNotFound = QString::fromUtf8("Arquivo de Configuração config.ini não encontrado");

class AppConfigTest : public ::testing::Test
{
  protected:
    // Both the config file and the built-in repository path live under m_dir, which is removed
    // with the fixture.
    QString configPath() const { return QDir(m_dir.path()).filePath(QStringLiteral("config.ini")); }
    QString builtInRepository() const
    {
        return QDir(m_dir.path()).filePath(QStringLiteral("data/PROJETOS.FDB"));
    }

    void writeConfig(const QByteArray &bytes) const
    {
        QFile file(configPath());
        // An ASSERT in a void helper returns only from the helper, and the calling test then loads
        // whatever file is there.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    AppConfig load(const QByteArray &bytes)
    {
        writeConfig(bytes);
        return AppConfig::load(configPath(), builtInRepository(), m_ui);
    }

    QTemporaryDir m_dir;
    RecordingUserInteraction m_ui;
};

TEST_F(AppConfigTest, WithoutConfigFileTheBuiltInSettingsHoldAndTheUserIsTold)
{
    // An empty path stands for no file found: the defaults apply and the not-found message is the
    // only one shown.
    const AppConfig config = AppConfig::load(QString(), builtInRepository(), m_ui);
    EXPECT_EQ(m_ui.messages(), QStringList{kNotFound});
    EXPECT_EQ(config.repositoryDatabase(), builtInRepository());
    EXPECT_EQ(config.repositoryUser(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(config.repositoryPassword(), QString());
    EXPECT_EQ(config.welcomeAddress(), QString());
    EXPECT_FALSE(config.externalMode());
    EXPECT_EQ(config.path(), QString());
}

TEST_F(AppConfigTest, ReadsTheRepositoryConnectionWithItsEmptyKeyRules)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        QString database;
        QString user;
        QString password;
    };
    const QString builtIn = builtInRepository();
    const QString server = QStringLiteral("servidor/3051:/dados/PROJETOS.FDB");
    // Traced rules: an absent senha gives the server's default password, but senha= with nothing
    // gives an empty one. An empty usuario or projeto falls back to SYSDBA and the built-in
    // repository. The last case shows that section and key names match regardless of case, the
    // byte-order mark is skipped, and blanks around values are trimmed while inner ones stay ("a
    // b"). It also shows the value is read as UTF-8.
    const Case cases[] = {
        {"all keys", "[main]\nprojeto=servidor/3051:/dados/PROJETOS.FDB\nusuario=ana\nsenha=S3nha\n", server,
         QStringLiteral("ana"), QStringLiteral("S3nha")},
        {"senha absent: the server's factory password", "[main]\nprojeto=servidor/3051:/dados/PROJETOS.FDB\n",
         server, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")},
        {"senha empty: the built-in password", "[main]\nsenha=\n", builtIn, QStringLiteral("SYSDBA"),
         QString()},
        {"usuario empty: SYSDBA", "[main]\nusuario=\nsenha=x\n", builtIn, QStringLiteral("SYSDBA"),
         QStringLiteral("x")},
        {"projeto empty: the built-in repository", "[main]\nprojeto=\n", builtIn, QStringLiteral("SYSDBA"),
         QStringLiteral("masterkey")},
        {"keys of another section do not count", "[outra]\nprojeto=x\nusuario=y\n", builtIn,
         QStringLiteral("SYSDBA"), QStringLiteral("masterkey")},
        {"Windows file: byte-order mark, upper case, blanks, CR LF",
         "\xEF\xBB\xBF[MAIN]\r\n Usuario = Jo\xC3\xA3o \r\nSENHA = a b \r\n", builtIn,
         QString::fromUtf8("João"), QStringLiteral("a b")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AppConfig config = load(c.file);
        EXPECT_EQ(config.repositoryDatabase(), c.database);
        EXPECT_EQ(config.repositoryUser(), c.user);
        EXPECT_EQ(config.repositoryPassword(), c.password);
        EXPECT_EQ(config.path(), configPath());
    }
    // None of the seven loads shows a message.
    EXPECT_EQ(m_ui.messages(), QStringList());
}

TEST_F(AppConfigTest, ExternalModeOnlyForExactlySIMAndReadAtEveryUse)
{
    struct Case
    {
        QByteArray file;
        bool external;
    };
    // Only the exact text SIM, once trimmed, turns external mode on; lower or mixed case, S, empty
    // and absent all give false.
    const Case cases[] = {
        {"[main]\nexterno=SIM\n", true},
        {"[main]\nexterno = SIM \n", true},
        {"[main]\nexterno=sim\n", false},
        {"[main]\nexterno=Sim\n", false},
        {"[main]\nexterno=S\n", false},
        {"[main]\nexterno=\n", false},
        {"[main]\n", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(load(c.file).externalMode(), c.external) << c.file.constData();
    }

    // The same object reads false, then true after the file is rewritten, then false once the file
    // is deleted.
    const AppConfig config = load("[main]\nexterno=nao\n");
    EXPECT_FALSE(config.externalMode());
    writeConfig("[main]\nexterno=SIM\n");
    EXPECT_TRUE(config.externalMode());
    ASSERT_TRUE(QFile::remove(configPath()));
    EXPECT_FALSE(config.externalMode());
}

TEST_F(AppConfigTest, WelcomeAddressComesFromHtml)
{
    EXPECT_EQ(load("[main]\nhtml=http://localhost/bemvindo.html\n").welcomeAddress(),
              QStringLiteral("http://localhost/bemvindo.html"));
    EXPECT_EQ(load("[main]\nhtml=\n").welcomeAddress(), QString());
}

TEST_F(AppConfigTest, UnreadableConfigFileIsReportedAndTheBuiltInSettingsHold)
{
    // A folder named config.ini exists but cannot be read as a file; load reports exactly one
    // Error event and keeps the defaults.
    ASSERT_TRUE(QDir().mkpath(configPath()));
    const AppConfig config = AppConfig::load(configPath(), builtInRepository(), m_ui);
    ASSERT_EQ(m_ui.events().size(), 1);
    EXPECT_EQ(m_ui.events().at(0).text, QStringLiteral("Erro na Abertura de Banco de Dados"));
    EXPECT_EQ(m_ui.events().at(0).messageKind, UserInteraction::MessageKind::Error);
    EXPECT_EQ(config.repositoryDatabase(), builtInRepository());
    EXPECT_EQ(config.repositoryUser(), QStringLiteral("SYSDBA"));
    EXPECT_FALSE(config.externalMode());
}

} // namespace
