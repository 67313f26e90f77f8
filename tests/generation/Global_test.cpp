/*
 * Table-driven checks of four text helpers from the generation globals: search-and-replace of
 * strings and of single characters, padding to a width, and accent removal. Each test walks an
 * array of cases, naming the failing one with SCOPED_TRACE or the streamed input. The
 * SubstituiTexto cases expect replacement to be repeated until no occurrence remains, except when
 * the replacement contains the search text, where a single left-to-right pass is expected.
 */
#include <gtest/gtest.h>

#include "generation/Global.h"
#include "support/QtPrinting.h"

namespace {

// Shared by both replace tests; name is only used to label a failing case.
struct ReplaceCase
{
    const char *name;
    QString text;
    QString search;
    QString replacement;
    QString expected;
};

TEST(Global, SubstituiTexto)
{
    // For example "abb" with "ab"→"a" gives "ab", which still holds "ab" and becomes "a"; likewise
    // "xxyy" with "xy" removed goes to "xy" and then to "".
    const ReplaceCase cases[] = {
        {"named parameter", QStringLiteral("a:DATA1b"), QStringLiteral(":DATA1"), QStringLiteral("X"),
         QStringLiteral("aXb")},
        {"every occurrence", QStringLiteral(":A=:A"), QStringLiteral(":A"), QStringLiteral("'.$a.'"),
         QStringLiteral("'.$a.'='.$a.'")},
        {"line breaks to commas", QStringLiteral("ID\r\nNOME\r\n"), QStringLiteral("\r\n"),
         QStringLiteral(","), QStringLiteral("ID,NOME,")},
        {"empty search leaves the text", QStringLiteral("abc"), QString(), QStringLiteral("x"),
         QStringLiteral("abc")},
        {"no occurrence", QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("y"),
         QStringLiteral("abc")},
        {"case-sensitive", QStringLiteral("Data data"), QStringLiteral("data"), QStringLiteral("X"),
         QStringLiteral("Data X")},
        {"removal", QStringLiteral("a--b--"), QStringLiteral("--"), QString(), QStringLiteral("ab")},
        {"new occurrence formed with the text before", QStringLiteral("abb"), QStringLiteral("ab"),
         QStringLiteral("a"), QStringLiteral("a")},
        {"new occurrence formed with the text after", QStringLiteral("aab"), QStringLiteral("ab"),
         QStringLiteral("b"), QStringLiteral("b")},
        {"new occurrence across the front of the text", QStringLiteral("xxyy"), QStringLiteral("xy"),
         QString(), QStringLiteral("")},
        {"longer search text repeated", QStringLiteral("aaaab"), QStringLiteral("aab"), QStringLiteral("b"),
         QStringLiteral("b")},
        {"replacement growing the text", QStringLiteral("ba"), QStringLiteral("ba"), QStringLiteral("aab"),
         QStringLiteral("aab")},
        // would repeat for ever: one left-to-right pass instead
        {"replacement containing the search", QStringLiteral("a.b.c"), QStringLiteral("."),
         QStringLiteral(".."), QStringLiteral("a..b..c")},
        {"replacement equal to the search", QStringLiteral(":P :P"), QStringLiteral(":P"),
         QStringLiteral(":P"), QStringLiteral(":P :P")},
        {"parameter wrapped in its own name", QStringLiteral("x=:D"), QStringLiteral(":D"),
         QStringLiteral("(:D)"), QStringLiteral("x=(:D)")},
    };
    // SCOPED_TRACE adds the case name to any failure reported in this iteration.
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubstituiTexto(c.text, c.search, c.replacement), c.expected);
    }
}

TEST(Global, SubstituiCaracter)
{
    // The expected results show the number of replacements is bounded by the input length plus
    // one: "a,b" (3 characters) allows 4 replacements of "," by ",,", each adding a comma, so 1+4
    // = 5 commas; "," allows 2, giving "x," and then "xx,".
    const ReplaceCase cases[] = {
        {"decimal comma", QStringLiteral("0,7"), QStringLiteral(","), QStringLiteral("."),
         QStringLiteral("0.7")},
        {"every occurrence", QStringLiteral("1,2,3"), QStringLiteral(","), QStringLiteral("."),
         QStringLiteral("1.2.3")},
        // 3 characters: at most 4 replacements, each adds a comma
        {"bounded when the replacement holds the character", QStringLiteral("a,b"), QStringLiteral(","),
         QStringLiteral(",,"), QStringLiteral("a,,,,,b")},
        {"bound counts the input length", QStringLiteral(","), QStringLiteral(","), QStringLiteral("x,"),
         QStringLiteral("xx,")},
        {"one character removed whatever the search length", QStringLiteral("abcd"), QStringLiteral("bc"),
         QStringLiteral("X"), QStringLiteral("aXcd")},
        {"empty search", QStringLiteral("abc"), QString(), QStringLiteral("x"), QStringLiteral("abc")},
        {"no occurrence", QStringLiteral("07"), QStringLiteral(","), QStringLiteral("."),
         QStringLiteral("07")},
        {"empty text", QString(), QStringLiteral(","), QStringLiteral("."), QString()},
    };
    for (const ReplaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubstituiCaracter(c.text, c.search, c.replacement), c.expected);
    }
}

TEST(Global, CompletaEspacos)
{
    struct Case
    {
        QString text;
        int width;
        QString expected;
    };
    // Shorter text is padded with blanks and longer text cut, for example "'NOME'" (6 characters)
    // at width 45 gains 39 blanks; a width of zero or below gives an empty string.
    const Case cases[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc  ")},
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc")},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QString(), 2, QStringLiteral("  ")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QString()},
        {QStringLiteral("'NOME'"), 45, QStringLiteral("'NOME'") + QString(39, u' ')},
    };
    for (const Case &c : cases) {
        // Streams the input and width so a failing case can be identified without a trace.
        EXPECT_EQ(CompletaEspacos(c.text, c.width), c.expected) << c.text.toStdString() << " / " << c.width;
    }
}

TEST(Global, RemoveAcentos)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // Accented vowels, Ç and Ñ go to their plain letters and an apostrophe becomes a blank; other
    // letters such as Å, Æ, Ø or ß, typographic quotes and CJK characters are expected unchanged.
    const Case cases[] = {
        {QString::fromUtf8("Relatório d'Água"), QStringLiteral("Relatorio d Agua")},
        {QString::fromUtf8("ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ"),
         QStringLiteral("AAAAA C EEEE IIII N OOOOO UUUU")},
        {QString::fromUtf8("àáâãä ç èéêë ìíîï ñ òóôõö ùúûü"),
         QStringLiteral("aaaaa c eeee iiii n ooooo uuuu")},
        {QString::fromUtf8("ÅÆØÝåæøýÿÐð×÷ß"), QString::fromUtf8("ÅÆØÝåæøýÿÐð×÷ß")},
        {QString::fromUtf8("\"ação\" `x` ’ 日"), QString::fromUtf8("\"acao\" `x` ’ 日")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RemoveAcentos(c.text), c.expected) << c.text.toStdString();
    }
}

} // namespace
