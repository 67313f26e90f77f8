/*
 * Runs "build the whole project" (BotaoGerarTudoClick) on fresh ASP .NET and WAP projects set up
 * through ClassicFixture. Each test adds its pages, fields and menu rows, opens the project and
 * then checks the set of written files, with no message allowed besides the build summary.
 */
#include "ClassicFixture.h"

namespace {

using Outcome = GenerationDriver::Outcome;

// "Construir Todo Projeto" of a fresh project of each target outside the
// Bootstrap family: every page's files and the shared files are written,
// and nothing is reported missing or refused.
class ClassicBuildTest : public ClassicFixture
{
};

TEST_F(ClassicBuildTest, AspNetProjectBuildsEveryPage)
{
    project(QStringLiteral("ASP .NET"));
    const int convenios = page(QStringLiteral("Convênios"), QStringLiteral("Banco de Dados"), QStringLiteral("ASP .NET"),
                               QStringLiteral("Convenios"), QStringLiteral("CONVENIOS"));
    // CHAVEPRIMARIA marks ID as the key of the Convenios data page.
    field(convenios, QStringLiteral("ID"), {{QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")}});
    field(convenios, QStringLiteral("NOME"));
    const int entrada = page(QStringLiteral("Entrada"), QStringLiteral("Login"), QStringLiteral("ASP .NET"),
                             QStringLiteral("Entrada"), QStringLiteral("USUARIOS_SITE"));
    field(entrada, QStringLiteral("LOGIN"));
    field(entrada, QStringLiteral("SENHA"));
    // A blank page whose file name must not turn up among the written files.
    page(QStringLiteral("Vazia"), QStringLiteral("Página Vazia"), QStringLiteral("ASP .NET"), QStringLiteral("Vazia"),
         QStringLiteral("NADA"));
    // Opened after every row is inserted, so the build sees the whole project. No page is
    // selected, since the build covers every page.
    openProject(projeto);

    ASSERT_EQ(driver().BotaoGerarTudoClick(), Outcome::Done);
    EXPECT_TRUE(complaints().isEmpty()) << complaints().join(u'\n').toStdString();
    const QStringList files = writtenFiles();
    for (const char *expected : {"Convenios.aspx", "Entrada.asp", "Entrada.html", "common.asp", "global.asp",
                                 "css/footer.css", "footer.asp", "footer.html", "header.html", "showme.asp"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected << "\n" << files.join(u'\n').toStdString();
    // The "Página Vazia" page yields no .aspx of its own.
    EXPECT_FALSE(files.contains(QStringLiteral("Vazia.aspx")));
}

TEST_F(ClassicBuildTest, WapProjectBuildsEveryDeck)
{
    project(QStringLiteral("WAP"));
    menuRow(0, 0, QStringLiteral("Consultas"));
    // A second-level menu row linking to the report page's script.
    menuRow(0, 1, QStringLiteral("Pacientes"), {{QStringLiteral("HTTP"), QStringLiteral("pacientes.asp")}});
    const int pacientes = page(QStringLiteral("Pacientes"), QStringLiteral("Relatório"), QStringLiteral("WAP"),
                               QStringLiteral("pacientes"), QStringLiteral("PACIENTE"));
    field(pacientes, QStringLiteral("NOME"));
    const int entrada = page(QStringLiteral("Entrada"), QStringLiteral("Login"), QStringLiteral("WAP"),
                             QStringLiteral("entrada"), QStringLiteral("USUARIOS_SITE"));
    field(entrada, QStringLiteral("LOGIN"));
    field(entrada, QStringLiteral("SENHA"));
    openProject(projeto);

    ASSERT_EQ(driver().BotaoGerarTudoClick(), Outcome::Done);
    EXPECT_TRUE(complaints().isEmpty()) << complaints().join(u'\n').toStdString();
    // The exact list is compared, so any extra file or any other path fails the test.
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("wap/index.wml"), QStringLiteral("wap/login.asp"),
                                           QStringLiteral("wap/login.wml"), QStringLiteral("wap/pacientes.asp")}));
}

} // namespace
