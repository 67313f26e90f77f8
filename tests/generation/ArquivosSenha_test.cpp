/*
 * Checks what the "Login" page type writes on the ASP .NET target when the driver's SQL-query
 * command runs: the page's script and template, the shared files, parameter-bound sign-in queries,
 * a windows-1252 template and a refusal for field names that are not identifiers. loginPage builds
 * the project and a single "Entrada" page on USUARIOS_SITE that redirects to "inicio.asp". It adds
 * the fields in the order given and makes the page current. Each test then runs
 * BotaoConsultaSQLClick and reads back the files written under the site folder.
 */
#include "ClassicFixture.h"

#include "kit_asp/VbScriptSource.h"

namespace {

using Outcome = GenerationDriver::Outcome;

// The classic sign-in pages of a "Login" page on the classic path.
class ArquivosSenhaTest : public ClassicFixture
{
  protected:
    // Builds a fresh ASP .NET project with one Login page and returns the page id.
    // ClassicFixture::field numbers the fields in call order, and the first becomes the login
    // column and the last the password column.
    int loginPage(const QStringList &campos, const QVariantMap &more = {})
    {
        project(QStringLiteral("ASP .NET"));
        // Keys in more replace these defaults because QVariantMap::insert overwrites an existing
        // key. For example, passing HTML changes the redirect target from "inicio.asp".
        QVariantMap values{{QStringLiteral("HTML"), QStringLiteral("inicio.asp")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        const int pagina = page(QStringLiteral("Entrada"), QStringLiteral("Login"), QStringLiteral("ASP .NET"),
                                QStringLiteral("Entrada"), QStringLiteral("USUARIOS_SITE"), values);
        for (const QString &campo : campos)
            field(pagina, campo);
        // Must come after the fields are added, so that the reopened field row set holds them when
        // the command reads the current page.
        select(pagina);
        return pagina;
    }
};

TEST_F(ArquivosSenhaTest, FreshProjectGetsTheSharedFilesAndBothPagesWithTheirCase)
{
    loginPage({QStringLiteral("LOGIN"), QStringLiteral("NOME"), QStringLiteral("SENHA")});
    // The shown messages are printed on failure, so a refused generation reports its reason in the
    // test output.
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done) << ui.messages().join(u'\n').toStdString();
    EXPECT_TRUE(complaints().isEmpty()) << complaints().join(u'\n').toStdString();
    const QStringList files = writtenFiles();
    for (const char *expected : {"Entrada.html", "Entrada.asp", "common.asp", "css/footer.css", "footer.asp",
                                 "footer.html", "header.html", "showme.asp", "TemplateObj.asp"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                  << files.join(u'\n').toStdString();
    // The surface's "Pagina .asp" value must equal the script written to disk, read back in the
    // ANSI code page.
    EXPECT_EQ(surface.shown.value(QStringLiteral("Pagina .asp")), ansi(QStringLiteral("Entrada.asp")));
}

TEST_F(ArquivosSenhaTest, ScriptSignsInWithParametersAndClosesEveryBlock)
{
    // With three fields, LOGIN is the login column and SENHA the password column. NOME sits
    // between them and takes no part in the WHERE clause.
    loginPage({QStringLiteral("LOGIN"), QStringLiteral("NOME"), QStringLiteral("SENHA")});
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    const QString script = ansi(QStringLiteral("Entrada.asp"));
    const VbScriptSource source(script);
    // An empty structure fault means every VBScript block closes, and an empty SQL fault list
    // means no statement was flagged.
    EXPECT_EQ(source.structureFault(), QString());
    EXPECT_EQ(source.sqlFaults(), QStringList());
    // First field: login column; last field: password column.
    EXPECT_TRUE(script.contains(QStringLiteral(
        "NovoComando(\"SELECT LOGIN FROM USUARIOS_SITE WHERE LOGIN = ? AND SENHA = ?\", Array(sLogin, sPassword))")));
    EXPECT_TRUE(script.contains(QStringLiteral("Response.Redirect(\"inicio.asp\")")));
    EXPECT_TRUE(script.contains(QStringLiteral("sTemplateFileName = \"Entrada.html\"")));
    // The forgotten password is looked up in the page's own table.
    EXPECT_TRUE(script.contains(QStringLiteral("SELECT LOGIN, SENHA, EMAIL FROM USUARIOS_SITE WHERE LOGIN = ? OR EMAIL = ?")));
    // The signed-in name is shown escaped, never looked up by concatenation.
    EXPECT_TRUE(script.contains(QStringLiteral("SetVar \"UserID\", ToHTML(Session(\"UserID\"))")));
    // The absence of DLookUp shows the signed-in name is not fetched with a concatenated lookup.
    EXPECT_FALSE(script.contains(QStringLiteral("DLookUp")));
    // The shared routine the script calls is in common.asp.
    EXPECT_TRUE(ansi(QStringLiteral("common.asp")).contains(QStringLiteral("function NovoComando(sql, valores)")));
}

TEST_F(ArquivosSenhaTest, TemplateHoldsTheFormsAndIsWrittenInTheAnsiCodePage)
{
    // PANODEFUNDO becomes the body background under figuras/, as checked below.
    loginPage({QStringLiteral("LOGIN"), QStringLiteral("SENHA")}, {{QStringLiteral("PANODEFUNDO"), QStringLiteral("azul.gif")}});
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    const QByteArray raw = bytes(sitePath(QStringLiteral("Entrada.html")));
    // Raw bytes are read instead of decoded text so the code page itself is checked. In
    // windows-1252 á is the single byte E1, while UTF-8 writes it as C3 A1.
    EXPECT_TRUE(raw.contains("Usu\xe1rio:")) << "windows-1252, not UTF-8";
    EXPECT_FALSE(raw.contains("Usu\xc3\xa1rio"));
    const QString html = ansi(QStringLiteral("Entrada.html"));
    for (const char *piece : {"<link rel=\"stylesheet\" href=\"css\\Entrada.css\" type=\"text/css\">",
                              "background=\"figuras/azul.gif\" topmargin=\"0\">", "<!--BeginFormLogin-->",
                              "<!--BeginLoginError-->", "<!--BeginUserInd-->", "<!--BeginLoginAct-->",
                              "<!--EndFormLogin-->", "<!--BeginFormLostTitle-->", "<!--BeginFormForgot-->",
                              "<!--EndFormForgot-->", "name=\"Password\"", "figuras/entrar.jpg"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(piece))) << piece;
    // The figuras folder must exist for the background and the button image the template points
    // to.
    EXPECT_TRUE(QFileInfo(sitePath(QStringLiteral("figuras"))).isDir());
}

TEST_F(ArquivosSenhaTest, SingleFieldIsBothLoginAndPassword)
{
    // With one field, the first and last fields are the same, so CODIGO stands for both login and
    // password.
    loginPage({QStringLiteral("CODIGO")});
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    EXPECT_TRUE(ansi(QStringLiteral("Entrada.asp"))
                    .contains(QStringLiteral("SELECT CODIGO FROM USUARIOS_SITE WHERE CODIGO = ? AND CODIGO = ?")));
}

TEST_F(ArquivosSenhaTest, NameThatIsNotAnIdentifierRefusesThePage)
{
    // The second name holds quotes and an OR clause. The command still ends as Done but shows
    // exactly one message, and neither the script nor the template is written.
    loginPage({QStringLiteral("LOGIN"), QStringLiteral("SENHA') OR ('1'='1")});
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(QStringLiteral("Nome inválido para o SQL gerado:")));
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("Entrada.asp"))));
    EXPECT_FALSE(QFileInfo::exists(sitePath(QStringLiteral("Entrada.html"))));
}

} // namespace
