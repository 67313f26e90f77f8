/*
 * Tests FieldPanelRules, which works out without any database what the field editor panel shows
 * from one field row. The row holds the field's kind, source table, popup values, page and block
 * kinds and checkbox and total flags. The tests also cover the value fixes applied before a field
 * is saved. Each test builds a Row with row() and checks single members of the Panel that panelFor
 * returns, or the result of one helper.
 */
#include "shell/FieldPanelRules.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// The defaults describe a plain field on a "Banco de Dados" page in an "M" block with no source
// table or popup. Each case overrides only what it tests, and checkbox and totaliza are left as
// Row leaves them.
FieldPanelRules::Row row(const char *tipo, const char *origem = "", const char *popup = "",
                         const char *pageKind = "Banco de Dados", const char *blockKind = "M")
{
    FieldPanelRules::Row r;
    r.tipo = QString::fromUtf8(tipo);
    r.tabelaOrigem = QString::fromUtf8(origem);
    r.valorPopup = QString::fromUtf8(popup);
    r.pageKind = QString::fromUtf8(pageKind);
    r.blockKind = QString::fromUtf8(blockKind);
    return r;
}

TEST(FieldPanelRules, TheKeyBoxIsNamedAfterTheFieldsKind)
{
    struct Case
    {
        const char *tipo;
        const char *caption;
        const char *hint;
        bool summary;
    };
    // "numero" is passed in lower case and still expects the number captions and the summary
    // group, the same as RANGE. LISTA and SOMA share the key caption but differ in the summary
    // group.
    const Case cases[] = {{"FOTO", "Tipo Imagem", "PNG/JPG/BMP", false},
                          {"numero", "Valor Máximo", "Número Máximo", true},
                          {"RANGE", "Valor Máximo", "Número Máximo", true},
                          {"LISTA", "Campo Chave", "", false},
                          {"SOMA", "Campo Chave", "", true}};
    for (const Case &c : cases) {
        const FieldPanelRules::Panel panel = FieldPanelRules::panelFor(row(c.tipo));
        EXPECT_EQ(panel.campoChaveCaption, QString::fromUtf8(c.caption)) << c.tipo;
        EXPECT_EQ(panel.campoChaveHint, QString::fromUtf8(c.hint)) << c.tipo;
        EXPECT_EQ(panel.summaryGroupVisible, c.summary) << c.tipo;
    }
}

TEST(FieldPanelRules, EditorsShowWhereTheyApply)
{
    // A LISTA with a source table shows the limit and format editors and enables the source-field
    // editors, but hides the link editor.
    const FieldPanelRules::Panel lista = FieldPanelRules::panelFor(row("LISTA", "CIDADES"));
    EXPECT_TRUE(lista.limitadorVisible);
    EXPECT_TRUE(lista.listSourceFieldsEnabled);
    EXPECT_TRUE(lista.formatoVisible);
    EXPECT_FALSE(lista.ligacaoVisible);

    const FieldPanelRules::Panel texto = FieldPanelRules::panelFor(row("TEXTO"));
    EXPECT_FALSE(texto.limitadorVisible);
    EXPECT_FALSE(texto.listSourceFieldsEnabled);
    EXPECT_TRUE(texto.formatoVisible);
    EXPECT_TRUE(texto.checkboxGroupVisible);

    // The checkbox group is hidden for a field with popup values, for a field on a Login page and
    // for a field with no kind. The link editor appears for a "D" block.
    EXPECT_FALSE(FieldPanelRules::panelFor(row("COMBO", "", "Sim;Não")).checkboxGroupVisible);
    EXPECT_FALSE(FieldPanelRules::panelFor(row("TEXTO", "", "", "Login")).checkboxGroupVisible);
    EXPECT_FALSE(FieldPanelRules::panelFor(row("")).checkboxGroupVisible);
    EXPECT_TRUE(FieldPanelRules::panelFor(row("TEXTO", "", "", "Banco de Dados", "D")).ligacaoVisible);

    // With both checkbox and totaliza set to "S", the field-kind selector is hidden and the
    // summary function becomes editable.
    FieldPanelRules::Row ticked = row("TEXTO");
    ticked.checkbox = QStringLiteral("S");
    ticked.totaliza = QStringLiteral("S");
    const FieldPanelRules::Panel checked = FieldPanelRules::panelFor(ticked);
    EXPECT_FALSE(checked.tipoDeCampoVisible);
    EXPECT_TRUE(checked.summaryFunctionEnabled);
}

TEST(FieldPanelRules, ALookupFieldIsSavedAsAListAndASummaryGetsTwoDecimals)
{
    // kindBeforePost returns a kind only when it must change: TEXTO with a non-blank source
    // becomes LISTA. A selectpicker, or a source of only spaces, gives nullopt and the kind is
    // kept.
    EXPECT_EQ(FieldPanelRules::kindBeforePost(QStringLiteral("TEXTO"), QStringLiteral("CIDADES")),
              std::optional<QString>(QStringLiteral("LISTA")));
    EXPECT_EQ(FieldPanelRules::kindBeforePost(QStringLiteral("selectpicker"), QStringLiteral("CIDADES")), std::nullopt);
    EXPECT_EQ(FieldPanelRules::kindBeforePost(QStringLiteral("TEXTO"), QStringLiteral("  ")), std::nullopt);
    // A summary with no decimals set gets 2; one that already has "4" is left alone, shown by
    // nullopt.
    EXPECT_EQ(FieldPanelRules::decimalsForSummary(QString()), std::optional<int>(2));
    EXPECT_EQ(FieldPanelRules::decimalsForSummary(QStringLiteral("4")), std::nullopt);
    EXPECT_EQ(FieldPanelRules::tipoDeCampo(QStringLiteral("m")), QStringLiteral("Memo (Blob de Texto)"));
    EXPECT_EQ(FieldPanelRules::previewFont(QString()), QStringLiteral("System"));
}

} // namespace
