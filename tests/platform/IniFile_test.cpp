/*
 * Checks that IniFile::load reads a hand-written ini file by the rules the tests call Windows
 * profile rules. Section and key lookup ignores case, whitespace around values is trimmed, and
 * lines starting with ; or # are comments. A matching pair of quotes is stripped, and the first
 * occurrence of a section or key wins. Each test writes bytes to config.ini in a fresh temporary
 * directory through writeIni, loads that path, then queries value, readString or status.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "support/QtPrinting.h"

namespace {

class IniFileTest : public ::testing::Test
{
  protected:
    // Every call writes the same file name, so Truncate makes a second write in one test replace
    // the first. The open check uses EXPECT_TRUE because gtest's ASSERT macros only work in
    // functions returning void.
    QString writeIni(const QByteArray &bytes)
    {
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("config.ini"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    // A new directory for each test, removed with the fixture, so files never leak between tests.
    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadsKeysWithWindowsProfileRules)
{
    // Line endings are mixed: CRLF above, LF only for the last section. The Projeto line's
    // trailing spaces and the tab and spaces around senha's value must be trimmed. The ; and #
    // inside senha's value stay, because only a line's first non-blank character starts a comment.
    // "[ outra ]" must be found as "outra".
    const IniFile ini = IniFile::load(writeIni("; written by hand\r\n"
                                               "orphan=before any section\r\n"
                                               "[Main]\r\n"
                                               "Projeto = servidor/3050:C:\\Dados\\PROJETOS.FDB  \r\n"
                                               "usuario=\r\n"
                                               "senha=\t a;b#c \t\r\n"
                                               "# comment=not a key\r\n"
                                               "  ;senha2=also a comment\r\n"
                                               "no equals sign here\r\n"
                                               "html=\"  quoted value  \"\r\n"
                                               "single='x'\r\n"
                                               "unbalanced=\"x'\r\n"
                                               "=no key\r\n"
                                               "externo=SIM\r\n"
                                               "externo=nao\r\n"
                                               "[ outra ]\n"
                                               "projeto=second section\n"));
    ASSERT_TRUE(ini.isLoaded());
    // A std::nullopt expectation means the key must be absent; an empty QString means present with
    // an empty value.
    struct Case
    {
        const char *section;
        const char *key;
        std::optional<QString> expected;
    };
    // "usuario" is present but empty, so it gives QString() rather than nullopt. "unbalanced"
    // keeps its quotes because they do not match. "externo" appears twice and the first value,
    // "SIM", wins. "orphan" sits before any section and is not visible under main. The "=no key"
    // line stores nothing under an empty key.
    const Case cases[] = {
        {"main", "projeto", QStringLiteral("servidor/3050:C:\\Dados\\PROJETOS.FDB")},
        {"MAIN", "PROJETO", QStringLiteral("servidor/3050:C:\\Dados\\PROJETOS.FDB")},
        {"main", "usuario", QString()},
        {"main", "senha", QStringLiteral("a;b#c")},
        {"main", "senha2", std::nullopt},
        {"main", "# comment", std::nullopt},
        {"main", "no equals sign here", std::nullopt},
        {"main", "html", QStringLiteral("  quoted value  ")},
        {"main", "single", QStringLiteral("x")},
        {"main", "unbalanced", QStringLiteral("\"x'")},
        {"main", "", std::nullopt},
        {"main", "externo", QStringLiteral("SIM")},
        {"main", "orphan", std::nullopt},
        {"main", "absent", std::nullopt},
        {"outra", "projeto", QStringLiteral("second section")},
        {"absent", "projeto", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.expected);
    }
}

TEST_F(IniFileTest, DefaultAppliesOnlyToAnAbsentKey)
{
    // senha exists with an empty value, so readString returns that empty value and ignores the
    // default "masterkey"; only the absent usuario falls back to "SYSDBA".
    const IniFile ini = IniFile::load(writeIni("[main]\nsenha=\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("main"), QStringLiteral("senha"), QStringLiteral("masterkey")),
              QString());
    EXPECT_EQ(ini.readString(QStringLiteral("main"), QStringLiteral("usuario"), QStringLiteral("SYSDBA")),
              QStringLiteral("SYSDBA"));
}

TEST_F(IniFileTest, FirstSectionAndFirstKeyWin)
{
    // The later [MAIN] block is ignored as a whole, so even its new key html is not found. Within
    // the first block, PROJETO loses to the earlier projeto.
    const IniFile ini = IniFile::load(writeIni("[main]\nprojeto=first\nPROJETO=second\n"
                                               "[other]\nx=1\n"
                                               "[MAIN]\nprojeto=third\nhtml=later section\n"));
    EXPECT_EQ(ini.value(QStringLiteral("main"), QStringLiteral("projeto")), QStringLiteral("first"));
    EXPECT_EQ(ini.value(QStringLiteral("main"), QStringLiteral("html")), std::nullopt);
    EXPECT_EQ(ini.value(QStringLiteral("other"), QStringLiteral("x")), QStringLiteral("1"));
}

TEST_F(IniFileTest, ReadsEveryEncodingAHandWrittenFileComesIn)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The same key and value written as UTF-8, as UTF-8 with a byte-order mark, and in a
    // single-byte encoding. Looking the key up in upper case shows that case-insensitive matching
    // also covers the non-ASCII letter.
    const Case cases[] = {
        {"UTF-8", QByteArray("[usuario]\nJo\xC3\xA3o=12\n")},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF[usuario]\r\nJo\xC3\xA3o=12\r\n")},
        {"windows-1252", QByteArray("[usuario]\r\nJo\xE3o=12\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = IniFile::load(writeIni(c.bytes));
        EXPECT_EQ(ini.value(QStringLiteral("usuario"), QString::fromUtf8("JOÃO")), QStringLiteral("12"));
    }
}

TEST_F(IniFileTest, TellsAMissingFileFromAnUnreadableOne)
{
    // A missing file gives status Missing, value returns nullopt, and readString returns the
    // caller's default.
    const IniFile missing = IniFile::load(QDir(m_dir.path()).filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(missing.status(), IniFile::Status::Missing);
    EXPECT_EQ(missing.value(QStringLiteral("main"), QStringLiteral("projeto")), std::nullopt);
    EXPECT_EQ(missing.readString(QStringLiteral("main"), QStringLiteral("senha"), QStringLiteral("d")),
              QStringLiteral("d"));

    // Passing the directory itself as the path gives Unreadable with a non-empty errorString, not
    // Missing.
    const IniFile folder = IniFile::load(m_dir.path());
    EXPECT_EQ(folder.status(), IniFile::Status::Unreadable);
    EXPECT_FALSE(folder.errorString().isEmpty());

    // An empty file still counts as Loaded.
    const IniFile empty = IniFile::load(writeIni(QByteArray()));
    EXPECT_EQ(empty.status(), IniFile::Status::Loaded);
}

} // namespace
