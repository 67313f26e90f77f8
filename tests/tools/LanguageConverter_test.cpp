/*
 * Checks the line-by-line source converter. Each rule replaces its word regardless of case, up to
 * eight times per line, and rules run in order on the result of the previous one. Lines that are
 * not empty, markup or block fragments get a trailing semicolon. A table of cases drives one
 * parameterised test, and a separate test fixes which lines need the semicolon.
 */
#include "support/QtPrinting.h"
#include "tools/LanguageConverter.h"

#include <gtest/gtest.h>

namespace {

using Rule = LanguageConverter::Rule;

// Each case's name becomes the gtest case name, so it must be a valid identifier and unique among
// the cases.
struct ConversionCase
{
    const char *name;
    QList<Rule> rules;
    QString source;
    QString expected;
};

class LanguageConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(LanguageConversion, RewritesEachLineByEveryRule)
{
    const ConversionCase &c = GetParam();
    EXPECT_EQ(LanguageConverter::convert(c.source, c.rules), c.expected);
}

// Shared by several cases below: every "echo" becomes "print".
const QList<Rule> echoToPrint{{QStringLiteral("echo"), QStringLiteral("print")}};

// The nine-x case follows from the cap. Replacing "x" with "xx" eight times adds one x each time,
// so "x" ends as nine x's plus the semicolon. The CRLF case shows that output lines are joined
// with a bare line feed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageConversion,
    ::testing::Values(
        ConversionCase{"BothOccurrencesAndOneSemicolon", echoToPrint, QStringLiteral("echo 'a'; echo 'b'"),
                       QStringLiteral("print 'a'; print 'b';")},
        ConversionCase{"BlockLinesGetNoSemicolonEmptyLinesStayEmpty", echoToPrint,
                       QStringLiteral("if (x)\nx = 1\n\n}"), QStringLiteral("if (x)\nx = 1;\n\n}")},
        ConversionCase{"EightOccurrencesPerLineTheNinthStays", {{QStringLiteral("a"), QStringLiteral("b")}},
                       QStringLiteral("a a a a a a a a a"), QStringLiteral("b b b b b b b b a;")},
        ConversionCase{"MatchingIgnoresCase", {{QStringLiteral("DIM"), QStringLiteral("$")}},
                       QStringLiteral("Dim x\ndim y\nDIM z"), QStringLiteral("$ x;\n$ y;\n$ z;")},
        ConversionCase{"ReplacementHoldingTheWordIsFoundAgain", {{QStringLiteral("x"), QStringLiteral("xx")}},
                       QStringLiteral("x"), QStringLiteral("xxxxxxxxx;")},
        ConversionCase{"RulesApplyInOrderOnTheLastResult",
                       {{QStringLiteral("Response.Write"), QStringLiteral("echo")},
                        {QStringLiteral("echo"), QStringLiteral("print")}},
                       QStringLiteral("Response.Write \"oi\""), QStringLiteral("print \"oi\";")},
        ConversionCase{"WithoutRulesTheTextIsUnchanged", {}, QStringLiteral("x = 1\ny = 2"),
                       QStringLiteral("x = 1\ny = 2")},
        ConversionCase{"AnEmptyWordChangesNothing", {{QString(), QStringLiteral("z")}}, QStringLiteral("x = 1"),
                       QStringLiteral("x = 1")},
        ConversionCase{"WindowsLineBreaksAreLines", echoToPrint, QStringLiteral("echo 1\r\necho 2"),
                       QStringLiteral("print 1;\nprint 2;")}),
    [](const ::testing::TestParamInfo<ConversionCase> &info) { return std::string(info.param.name); });

TEST(LanguageConverterSemicolon, MarkupAndBlockFragmentsNeedNone)
{
    // Lines that open or close a block, tags, a line already ending in ";", and a blank line get
    // no semicolon. Upper-case <BR> needs none, while lower-case <br> does.
    for (const char *line : {"<?php", "} else {", "while ($a)", "foreach ($x as $y)", "function f()",
                             "<link href=\"a.css\">", "<!DOCTYPE html>", "<BR>", "x = 1;", "   "})
        EXPECT_FALSE(LanguageConverter::needsSemicolon(QString::fromLatin1(line))) << line;
    for (const char *line : {"x = 1", "  $a = f($b)  ", "print 'ok'", "<br>"})
        EXPECT_TRUE(LanguageConverter::needsSemicolon(QString::fromLatin1(line))) << line;
}

} // namespace
