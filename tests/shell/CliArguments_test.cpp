/*
 * Tests CliArguments::parse against a table with one command, pages, whose options are project,
 * repo and verbose. Options are read as "--name value" or "--name=value", and a value may itself
 * start with dashes. Help and version flags need no command. A bad line throws CliError with the
 * usage status and a one-line message naming the offending word. Numbers are checked only when
 * integer or requiredInteger is asked for them.
 */
#include <gtest/gtest.h>

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliError.h"
#include "support/QtPrinting.h"

namespace {

// Built once as a function-local static, so every parse call reads the same table; verbose, with
// empty texts, is the one option used without a value.
const QList<CliCommandSyntax> &commands()
{
    static const QList<CliCommandSyntax> syntaxes{
        {QStringLiteral("pages"),
         QStringLiteral("lista"),
         {{QStringLiteral("project"), QStringLiteral("N"), QString()},
          {QStringLiteral("repo"), QStringLiteral("CONEXÃO"), QString()},
          {QStringLiteral("verbose"), QString(), QString()}},
         QString()},
    };
    return syntaxes;
}

CliArguments parse(const QStringList &words)
{
    return CliArguments::parse(words, commands());
}

TEST(CliArguments, ReadsTheCommandAndItsOptionsInBothSpellings)
{
    const CliArguments parsed =
        parse({QStringLiteral("pages"), QStringLiteral("--project"), QStringLiteral("12"),
               QStringLiteral("--repo=srv/3051:/dados/a b.fdb"), QStringLiteral("--verbose")});
    EXPECT_EQ(parsed.command(), QStringLiteral("pages"));
    EXPECT_EQ(parsed.integer(QStringLiteral("project"), 0), 12);
    // Only the first "=" separates: a connection text may hold more.
    EXPECT_EQ(parsed.value(QStringLiteral("repo")), QStringLiteral("srv/3051:/dados/a b.fdb"));
    EXPECT_TRUE(parsed.has(QStringLiteral("verbose")));
    EXPECT_FALSE(parsed.helpRequested());
}

TEST(CliArguments, AValueMayStartWithDashes)
{
    // A password is whatever follows the option, even "--x".
    const CliArguments parsed =
        parse({QStringLiteral("pages"), QStringLiteral("--repo"), QStringLiteral("--x")});
    EXPECT_EQ(parsed.value(QStringLiteral("repo")), QStringLiteral("--x"));
}

TEST(CliArguments, HelpAndVersionNeedNoCommand)
{
    EXPECT_TRUE(parse({QStringLiteral("--help")}).helpRequested());
    EXPECT_TRUE(parse({QStringLiteral("-h")}).helpRequested());
    EXPECT_TRUE(parse({QStringLiteral("--version")}).versionRequested());
    EXPECT_TRUE(parse({}).command().isEmpty());
    const CliArguments commandHelp = parse({QStringLiteral("pages"), QStringLiteral("--help")});
    EXPECT_EQ(commandHelp.command(), QStringLiteral("pages"));
    EXPECT_TRUE(commandHelp.helpRequested());
}

struct BadLine
{
    QStringList words;
    QString named; // what the one-line message must name
};

// Lets gtest print a failing parameter as its words joined by blanks.
void PrintTo(const BadLine &line, std::ostream *out)
{
    *out << line.words.join(u' ').toStdString();
}

class CliArgumentsRefusal : public ::testing::TestWithParam<BadLine>
{
};

// If parse returns, FAIL ends the case; otherwise the CliError must carry the usage status and
// name the culprit without a line break.
TEST_P(CliArgumentsRefusal, IsAUsageErrorOnOneLineNamingTheCulprit)
{
    try {
        parse(GetParam().words);
        FAIL() << "accepted: " << GetParam().words.join(u' ').toStdString();
    } catch (const CliError &error) {
        EXPECT_EQ(error.status(), CliError::usageStatus);
        EXPECT_TRUE(error.message().contains(GetParam().named)) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(u'\n'));
    }
}

// Refused lines include an unknown command and unknown options. Others are a value missing at the
// end, one option given twice in both spellings, and a stray positional word. The rest are a value
// given to the flag, a lone "--", and a command placed after --help.
INSTANTIATE_TEST_SUITE_P(
    Lines, CliArgumentsRefusal,
    ::testing::Values(
        BadLine{{QStringLiteral("frobnicate")}, QStringLiteral("frobnicate")},
        BadLine{{QStringLiteral("--frobnicate")}, QStringLiteral("--frobnicate")},
        BadLine{{QStringLiteral("pages"), QStringLiteral("--frob")}, QStringLiteral("--frob")},
        BadLine{{QStringLiteral("pages"), QStringLiteral("--project")}, QStringLiteral("--project")},
        BadLine{{QStringLiteral("pages"), QStringLiteral("--project"), QStringLiteral("1"),
                 QStringLiteral("--project=2")},
                QStringLiteral("--project")},
        BadLine{{QStringLiteral("pages"), QStringLiteral("12")}, QStringLiteral("12")},
        BadLine{{QStringLiteral("pages"), QStringLiteral("--verbose=S")}, QStringLiteral("--verbose")},
        BadLine{{QStringLiteral("pages"), QStringLiteral("--")}, QStringLiteral("--")},
        BadLine{{QStringLiteral("--help"), QStringLiteral("pages")}, QStringLiteral("pages")}));

TEST(CliArguments, NumbersAreCheckedWhenAsked)
{
    // Returns 0 when integer accepts the value and the CliError status otherwise, so each text is
    // judged through the number check.
    const auto status = [](const QString &value) {
        try {
            parse({QStringLiteral("pages"), QStringLiteral("--project"), value})
                .integer(QStringLiteral("project"), 0);
            return 0;
        } catch (const CliError &error) {
            return error.status();
        }
    };
    EXPECT_EQ(status(QStringLiteral("7")), 0);
    // Refused values: non-numeric, zero, negative, fractional, and 99999999999, which exceeds the
    // 32-bit int maximum of 2147483647.
    for (const QString &bad : {QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("-3"),
                               QStringLiteral("1.5"), QStringLiteral("99999999999")})
        EXPECT_EQ(status(bad), CliError::usageStatus) << bad.toStdString();

    // An absent option gives the default, while requiredInteger throws instead.
    EXPECT_EQ(parse({QStringLiteral("pages")}).integer(QStringLiteral("project"), 5), 5);
    EXPECT_THROW(parse({QStringLiteral("pages")}).requiredInteger(QStringLiteral("project")), CliError);
}

} // namespace
