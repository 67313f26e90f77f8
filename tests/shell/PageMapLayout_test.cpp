/*
 * Checks PageMapLayout, which places page buttons on a map. Captions are wrapped into lines, each
 * page takes the column and colour of the menu entry it matches, and pages stack downward within a
 * column. The page helper builds a Page whose first value is the title's length, with a database
 * type, a file name and a table by default.
 */
#include "shell/PageMapLayout.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

using Colour = PageMapLayout::Colour;

PageMapLayout::Page page(const QString &titulo, const QString &tipo = QStringLiteral("Banco de Dados"),
                         const QString &arquivo = QStringLiteral("pagina"))
{
    return {titulo.size(), titulo, tipo, arquivo, QStringLiteral("TABELA")};
}

TEST(PageMapLayout, CaptionsOfTwentyOneCharactersOrMoreTakeTwoLinesOfAtMostTwentySeven)
{
    struct Case
    {
        const char *title;
        QStringList lines;
    };
    // Traced: "Cadastro de Clientes" has 20 characters and stays on one line, while "Cadastro de
    // Pacientes" has 21 and splits at a space. A title with no spaces is cut at exactly 27
    // characters, and a very long title keeps two lines and drops the rest.
    const Case cases[] = {
        {"Cadastro de Clientes", {QStringLiteral("Cadastro de Clientes")}},  // 20
        {"Cadastro de Pacientes", {QStringLiteral("Cadastro de"), QStringLiteral("Pacientes")}},
        {"Convênios por Profissional de Saúde",
         {QStringLiteral("Convênios por Profissional"), QStringLiteral("de Saúde")}},
        {"Lancamentos_de_contas_a_receber_do_mes",
         {QStringLiteral("Lancamentos_de_contas_a_rec"), QStringLiteral("eber_do_mes")}},
        {"Relatorio de movimentacao financeira consolidada por centro de custo",
         {QStringLiteral("Relatorio de movimentacao"), QStringLiteral("financeira consolidada por")}},
    };
    for (const Case &c : cases) {
        const QStringList lines = PageMapLayout::captionLines(QString::fromUtf8(c.title));
        EXPECT_EQ(lines, c.lines) << c.title;
        // Every line is also checked against lineLength itself, not only against the expected
        // text.
        for (const QString &line : lines)
            EXPECT_LE(line.size(), PageMapLayout::lineLength) << c.title;
    }
}

TEST(PageMapLayout, ColumnsAndColoursFollowTheMenuEntrysHorizontal)
{
    // Entries A to G match pages A to G by description. Their horizontal values pick the columns,
    // and G shares 0 with A.
    const QList<PageMapLayout::MenuEntry> menu{
        {QStringLiteral("A"), {}, 0}, {QStringLiteral("B"), {}, 1}, {QStringLiteral("C"), {}, 2},
        {QStringLiteral("D"), {}, 3}, {QStringLiteral("E"), {}, 4}, {QStringLiteral("F"), {}, 7},
        {QStringLiteral("G"), {}, 0}};
    const QList<PageMapLayout::Button> buttons = PageMapLayout::layout(
        {page(QStringLiteral("A")), page(QStringLiteral("B")), page(QStringLiteral("C")), page(QStringLiteral("D")),
         page(QStringLiteral("E")), page(QStringLiteral("F")), page(QStringLiteral("G"))},
        menu, false);
    ASSERT_EQ(buttons.size(), 7);
    // Horizontals 0 to 4 give lefts 10, 220, 430, 640 and 850, 210 apart, while horizontal 7 gives
    // 1070. Colours run Blue, Green, Yellow, Red and LightBlue for 0 to 4, and Purple for 7.
    const int lefts[] = {10, 220, 430, 640, 850, 1070, 10};
    const Colour colours[] = {Colour::Blue, Colour::Green,  Colour::Yellow, Colour::Red,
                              Colour::LightBlue, Colour::Purple, Colour::Blue};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons.at(i).rect.left(), lefts[i]) << i;
        EXPECT_EQ(buttons.at(i).colour, colours[i]) << i;
    }
    // The second page of a column stacks 38 pixels below the first.
    EXPECT_EQ(buttons.at(0).rect.top(), 10);
    // G is the second page in column 0, so its top is 10 + 38 = 48.
    EXPECT_EQ(buttons.at(6).rect.top(), 48);
}

TEST(PageMapLayout, AnEmptyMenuPutsEveryPageInTheFirstColumnInWhite)
{
    const QList<PageMapLayout::Button> buttons = PageMapLayout::layout(
        {page(QStringLiteral("A")), page(QStringLiteral("B")), page(QStringLiteral("C"))}, {}, false);
    ASSERT_EQ(buttons.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // With no menu each button is 200 by 32 at left 10, with tops at 10, 48 and 86.
        EXPECT_EQ(buttons.at(i).rect, QRect(10, 10 + 38 * i, 200, 32));
        EXPECT_EQ(buttons.at(i).colour, Colour::White);
    }
}

TEST(PageMapLayout, LoginPagesAreFoundByTheirFileInTheLinkAndSheetsShowOnlyOnTheirOwn)
{
    // The Login page matches by its file: "acesso" is found in the link "Acesso.PHP" despite the
    // case difference, and takes horizontal 2, left 430. The sheet page appears only when the
    // sheets flag is true, taking horizontal 1, left 220. Each layout yields just one button.
    const QList<PageMapLayout::MenuEntry> menu{{QStringLiteral("Entrar"), QStringLiteral("Acesso.PHP"), 2},
                                               {QStringLiteral("Ficha"), {}, 1}};
    const QList<PageMapLayout::Page> pages{page(QStringLiteral("Portal"), QStringLiteral("Login"), QStringLiteral("acesso")),
                                           page(QStringLiteral("Ficha"), QStringLiteral("Ficha (Banco de Dados)"))};
    const QList<PageMapLayout::Button> normal = PageMapLayout::layout(pages, menu, false);
    ASSERT_EQ(normal.size(), 1);
    EXPECT_TRUE(normal.first().login);
    EXPECT_EQ(normal.first().rect.left(), 430);
    const QList<PageMapLayout::Button> sheets = PageMapLayout::layout(pages, menu, true);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first().rect.left(), 220);
    // In the sheets layout the single button is not a login button.
    EXPECT_FALSE(sheets.first().login);
}

} // namespace
