/*
 * Checks where AppPaths looks for settings and keeps per-user files. For each test,
 * XDG_CONFIG_HOME and XDG_DATA_HOME are pointed into a temporary folder and restored afterwards.
 * Settings are searched for beside the program first, then in the user's config folder. The
 * repository and the workspace memory file go in the user's data folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Workstation.h"
#include "shell/AppPaths.h"
#include "support/QtPrinting.h"

namespace {

// Points the per-user folders into a temporary folder for the test's length.
class AppPathsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_CONFIG_HOME", QDir(m_home.path()).filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", QDir(m_home.path()).filePath(QStringLiteral("data")).toUtf8());
    }
    void TearDown() override
    {
        restore("XDG_CONFIG_HOME", m_savedConfig);
        restore("XDG_DATA_HOME", m_savedData);
    }
    static void restore(const char *name, const QByteArray &value)
    {
        // A null saved value is taken to mean the variable was unset before the test, so it is
        // removed rather than set to an empty value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QString home(const QString &relative) const { return QDir(m_home.path()).filePath(relative); }

    QTemporaryDir m_home;
    QByteArray m_savedConfig;
    QByteArray m_savedData;
};

TEST_F(AppPathsTest, SettingsFilesAreLookedForBesideTheProgramThenInTheUsersConfigFolder)
{
    EXPECT_EQ(AppPaths::settingsFileCandidates(QStringLiteral("config.ini")),
              (QStringList{QDir(Workstation::programFolder()).filePath(QStringLiteral("config.ini")),
                           home(QStringLiteral("config/palomir/config.ini"))}));
    // Neither candidate exists yet, so the search gives an empty string.
    EXPECT_EQ(AppPaths::findSettingsFile(QStringLiteral("config.ini")), QString());

    ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("config/palomir"))));
    QFile file(home(QStringLiteral("config/palomir/config.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(AppPaths::findSettingsFile(QStringLiteral("config.ini")),
              home(QStringLiteral("config/palomir/config.ini")));
    // Only the name asked for is found: the config folder holds config.ini but no user.ini.
    EXPECT_EQ(AppPaths::findSettingsFile(QStringLiteral("user.ini")), QString());
}

TEST_F(AppPathsTest, TheUsersOwnFilesLiveInTheUsersDataFolder)
{
    // Both files resolve under XDG_DATA_HOME as set in SetUp.
    EXPECT_EQ(AppPaths::defaultRepositoryPath(), home(QStringLiteral("data/palomir/PROJETOS.FDB")));
    EXPECT_EQ(AppPaths::workspaceMemoryPath(), home(QStringLiteral("data/palomir/ULTIMAENTRADA.TXT")));
}

} // namespace
