/*
 * Checks which generation buttons MudaBotao shows, and how it captions them, given the target
 * language, the page kind and the editable flag. forPage is driven by a table whose rows are each
 * checked on all five outputs. forBlock is checked only for the record-form button on report
 * pages.
 */
#include "shell/MudaBotao.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

TEST(MudaBotao, TheGenerationButtonsFollowTheLanguageAndThePageKind)
{
    struct Case
    {
        const char *language;
        const char *kind;
        const char *editavel;
        const char *main;
        bool recordForm;
        const char *recordFormCaption;
        bool data;
        bool comprimento;
    };
    // What the rows show: the PHP report and graph rows hide the data button, and the DELPHI row
    // hides comprimento. ASP changes its main caption with the page kind. Only the ASP and WAP
    // database rows caption the record form "Gerar Ficha BD".
    const Case cases[] = {
        {"ASP .NET", "Banco de Dados", "S", "Gerar Página .Net", false, "Gerar Página de Manipulação", true, true},
        {"PHP", "Relatório", "S", "Gerar Página PHP", false, "Gerar Página de Manipulação", false, true},
        {"PHP", "Grafico", "S", "Gerar Página PHP", false, "Gerar Página de Manipulação", false, true},
        {"PHP", "Banco de Dados", "N", "Gerar Página PHP", true, "Gerar Página de Manipulação", true, true},
        {"DELPHI", "Banco de Dados", "S", "Gera Delphi", false, "Gerar Página de Manipulação", true, false},
        {"ASP", "Login", "S", "Gerar Página de Senha", false, "Gerar Página de Manipulação", true, true},
        {"ASP", "Ficha (Banco de Dados)", "S", "Gerar Página de Relatórios", false, "Gerar Página de Manipulação", true,
         true},
        {"ASP", "Banco de Dados", "S", "Gerar Página de Consultas", true, "Gerar Ficha BD", true, true},
        {"WAP", "Banco de Dados", "N", "Gerar Página de Consultas", false, "Gerar Ficha BD", true, true},
        {"ASP", "Etiqueta", "N", "Gerar Página de Consultas", true, "Gerar Página de Manipulação", true, true},
    };
    for (const Case &c : cases) {
        const GenerationButtons buttons = MudaBotao::forPage(QString::fromUtf8(c.language), QString::fromUtf8(c.kind),
                                                             QString::fromUtf8(c.editavel));
        // The trace names language and kind, so a failing row can be told apart.
        SCOPED_TRACE(std::string(c.language) + " / " + c.kind);
        EXPECT_EQ(buttons.mainCaption, QString::fromUtf8(c.main));
        EXPECT_EQ(buttons.recordFormVisible, c.recordForm);
        EXPECT_EQ(buttons.recordFormCaption, QString::fromUtf8(c.recordFormCaption));
        EXPECT_EQ(buttons.dataVisible, c.data);
        EXPECT_EQ(buttons.comprimentoEdicaoVisible, c.comprimento);
    }
}

TEST(MudaBotao, OnReportPagesTheBlocksEditableFlagShowsTheRecordFormButton)
{
    // On a PHP report the block's own flag decides: "S" shows the record-form button and "N" hides
    // it.
    EXPECT_TRUE(MudaBotao::forBlock(QStringLiteral("PHP"), QStringLiteral("Relatório"), QStringLiteral("S"))
                    .recordFormVisible);
    EXPECT_FALSE(MudaBotao::forBlock(QStringLiteral("PHP"), QStringLiteral("Relatório"), QStringLiteral("N"))
                     .recordFormVisible);
    // Other targets write nothing with it there.
    EXPECT_FALSE(MudaBotao::forBlock(QStringLiteral("ASP .NET"), QStringLiteral("Relatório"), QStringLiteral("S"))
                     .recordFormVisible);
}

} // namespace
