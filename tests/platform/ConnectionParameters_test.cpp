/*
 * Tests ConnectionParameters through its setters and getters. Setting credentials replaces the
 * parameter lines. Dialect text is parsed into 1, 2 or 3, and any other text throws a
 * FirebirdError with an exact message. A database name is classed as remote or local, and local
 * paths are made absolute.
 */
#include "platform/ConnectionParameters.h"
#include "platform/FirebirdError.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(ConnectionParameters, CredentialsAreExactlyTwoLinesReplacingEarlierOnes)
{
    ConnectionParameters parameters;
    // The earlier lines, lc_ctype included, are all dropped: only user_name and password remain,
    // and a password containing = comes back whole.
    parameters.setParameterLines({QStringLiteral("lc_ctype=WIN1252"), QStringLiteral("user_name=OLD")});
    parameters.setCredentials(QStringLiteral("SYSDBA"), QStringLiteral("pa=ss"));
    EXPECT_EQ(parameters.parameterLines(), (QStringList{"user_name=SYSDBA", "password=pa=ss"}));
    EXPECT_EQ(parameters.userName(), "SYSDBA");
    EXPECT_EQ(parameters.password(), "pa=ss");
}

struct DialectCase
{
    const char *text;
    int dialect; // 0: rejected
    const char *message;
};

class DialectText : public testing::TestWithParam<DialectCase>
{
};

TEST_P(DialectText, AcceptsOneToThreeOnly)
{
    const DialectCase &c = GetParam();
    ConnectionParameters parameters;
    // Accepted cases check the value. Rejected ones must throw and leave the dialect at 3, the
    // value a fresh object has.
    if (c.dialect) {
        parameters.setDialectText(QString::fromUtf8(c.text));
        EXPECT_EQ(parameters.dialect(), c.dialect);
        return;
    }
    try {
        parameters.setDialectText(QString::fromUtf8(c.text));
        FAIL() << "accepted " << c.text;
    } catch (const FirebirdError &error) {
        EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(parameters.dialect(), 3) << "a rejected dialect must not change the setting";
    }
}

// Surrounding spaces are accepted, as " 2 " gives 2. Empty text and decimals such as 3.0 fail as
// non-integers, while integers outside 1 to 3 fail with the range message.
INSTANTIATE_TEST_SUITE_P(Cases, DialectText,
                         testing::Values(DialectCase{"1", 1, ""}, DialectCase{"3", 3, ""},
                                         DialectCase{" 2 ", 2, ""},
                                         DialectCase{"abc", 0, "'abc' não é um valor inteiro válido"},
                                         DialectCase{"", 0, "'' não é um valor inteiro válido"},
                                         DialectCase{"3.0", 0, "'3.0' não é um valor inteiro válido"},
                                         DialectCase{"0", 0, "Dialeto SQL inválido: 0 (use 1, 2 ou 3)"},
                                         DialectCase{"4", 0, "Dialeto SQL inválido: 4 (use 1, 2 ou 3)"}));

struct TargetCase
{
    const char *text;
    bool remote;
    QString attachmentName;
};

class ConnectionText : public testing::TestWithParam<TargetCase>
{
};

TEST_P(ConnectionText, TellsServerFromEmbedded)
{
    const TargetCase &c = GetParam();
    ConnectionParameters parameters;
    parameters.setDatabaseName(QString::fromUtf8(c.text));
    EXPECT_EQ(parameters.isRemote(), c.remote);
    EXPECT_EQ(parameters.attachmentName(), c.attachmentName);
}

// A colon after a leading path, as in /data/odd:name.fdb, stays local. host:path, host/port:path
// and localhost:name are remote and kept unchanged, while relative local names are made absolute
// against the current directory with . and .. resolved.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionText,
    testing::Values(TargetCase{"/data/PROJETOS.FDB", false, "/data/PROJETOS.FDB"},
                    TargetCase{"/data/odd:name.fdb", false, "/data/odd:name.fdb"},
                    TargetCase{"PROJETOS.FDB", false, QDir::current().absoluteFilePath("PROJETOS.FDB")},
                    TargetCase{"./x/../y.fdb", false, QDir::current().absoluteFilePath("y.fdb")},
                    TargetCase{"servidor:/data/a.fdb", true, "servidor:/data/a.fdb"},
                    TargetCase{"127.0.0.1/3051:/data/a.fdb", true, "127.0.0.1/3051:/data/a.fdb"},
                    TargetCase{"localhost:employee", true, "localhost:employee"}));

} // namespace
