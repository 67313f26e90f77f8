/*
 * Generates the WAP pages of a project built in SetUp and checks the files written, the WML they
 * contain and the VBScript of the ASP decks. Each test runs only the driver steps it needs, then
 * reads the output through sitePath, bytes or ansi. Decks are checked as XML by saving them to a
 * temporary folder and running xmllint on them. An ASP deck is first reduced by servedMarkup to
 * the markup it would send, so its script blocks do not break the parse.
 */
#include "ClassicFixture.h"

#include "kit_asp/VbScriptSource.h"

#include <QProcess>

namespace {

using Outcome = GenerationDriver::Outcome;

// xmllint's complaint about a deck, empty when it is well-formed XML.
QString xmlFault(const QString &path)
{
    // --noout prints no parsed tree and --nonet keeps xmllint from fetching the WML doctype over
    // the network, so only the error text matters.
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
    if (!xmllint.waitForFinished(30000))
        return QStringLiteral("xmllint did not run");
    return xmllint.exitCode() == 0 ? QString() : QString::fromUtf8(xmllint.readAllStandardError());
}

// The markup an ASP deck sends: its code blocks left out, each output
// expression standing for a plain value.
QByteArray servedMarkup(const QByteArray &deck)
{
    QString text = TextEncoding::decode(deck, TextEncoding::Encoding::Windows1252);
    // Output expressions are replaced before the other blocks are removed, since the second
    // pattern would also match them. The lazy match keeps neighbouring blocks apart, and
    // DotMatchesEverything lets a block span lines; <td><%=WmlTexto( x )%></td> becomes
    // <td>1</td>.
    text.replace(QRegularExpression(QStringLiteral("<%=.*?%>"), QRegularExpression::DotMatchesEverythingOption),
                 QStringLiteral("1"));
    text.remove(QRegularExpression(QStringLiteral("<%.*?%>"), QRegularExpression::DotMatchesEverythingOption));
    // Trimming drops the line break left by the leading content-type block, so the XML declaration
    // comes first.
    return TextEncoding::encode(text.trimmed(), TextEncoding::Encoding::Windows1252);
}

class WapPagesTest : public ClassicFixture
{
  protected:
    void SetUp() override
    {
        // The ampersand in TITULO and in the menu link lets the menu test check escaping.
        project(QStringLiteral("WAP"), {{QStringLiteral("IMAGEM"), QStringLiteral("logo.wbmp")},
                                       {QStringLiteral("TITULO"), QStringLiteral("Clínica & Saúde")}});
        menuRow(0, 0, QStringLiteral("Relatórios"));
        menuRow(0, 1, QStringLiteral("Recebimentos"), {{QStringLiteral("HTTP"), QStringLiteral("recebimentos.asp?a=1&b=2")}});
        lista = page(QStringLiteral("Recebimentos"), QStringLiteral("Relatório"), QStringLiteral("WAP"),
                     QStringLiteral("recebimentos"), QStringLiteral("CONTAS_RECEBER"));
        // The CRLF line breaks in this query let the listing test check that they become spaces in
        // the generated sql string.
        execute(QStringLiteral("UPDATE TABELAS SET STRINGSQL = :Q WHERE INDICE = :I"),
                {{QStringLiteral("Q"), QStringLiteral("SELECT PACIENTE, VALOR\r\nFROM CONTAS_RECEBER\r\nWHERE STATUS = 'A'")},
                 {QStringLiteral("I"), blocks.value(lista)}});
        field(lista, QStringLiteral("PACIENTE"), {{QStringLiteral("TITULO"), QStringLiteral("Paciente")}});
        field(lista, QStringLiteral("VALOR"), {{QStringLiteral("QUANTDECIMAL"), 2},
                                               {QStringLiteral("TOTALIZA"), QStringLiteral("S")},
                                               {QStringLiteral("FUNCAO"), QStringLiteral("SOMA")}});
        // MARCADO N keeps OBS out of the listing, which the listing test checks.
        field(lista, QStringLiteral("OBS"), {{QStringLiteral("MARCADO"), QStringLiteral("N")}});
        // HTML set to index.wml is where the login deck's continue link points.
        login = page(QStringLiteral("Entrada"), QStringLiteral("Login"), QStringLiteral("WAP"), QStringLiteral("entrada"),
                     QStringLiteral("USUARIOS_SITE"), {{QStringLiteral("HTML"), QStringLiteral("index.wml")}});
        field(login, QStringLiteral("LOGIN"));
        field(login, QStringLiteral("SENHA"));
    }

    int lista = 0;
    int login = 0;
};

TEST_F(WapPagesTest, PagesOfAFreshProjectGoIntoTheWapFolder)
{
    select(lista);
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    select(login);
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    // The listing yields one ASP deck and the login page an ASP deck plus a WML deck, all under
    // wap.
    EXPECT_EQ(writtenFiles(), (QStringList{QStringLiteral("wap/login.asp"), QStringLiteral("wap/login.wml"),
                                           QStringLiteral("wap/recebimentos.asp")}));
}

TEST_F(WapPagesTest, EveryDeckIsWellFormedWmlOfTheWapForumDoctype)
{
    select(lista);
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    select(login);
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    ASSERT_EQ(driver().GerarPaginaMenuClick(), Outcome::Done);
    ASSERT_EQ(driver().BotaoGerarPaginasClick(), Outcome::Done);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();

    const QTemporaryDir served;
    // The .wml decks are checked as written; the .asp ones must open with a block that sets the
    // WML content type and are then reduced to their served markup.
    for (const char *name : {"wap/index.wml", "wap/login.wml", "wap/footer.wml", "wap/login.asp", "wap/recebimentos.asp"}) {
        SCOPED_TRACE(name);
        const QString relative = QString::fromLatin1(name);
        QByteArray deck = bytes(sitePath(relative));
        ASSERT_FALSE(deck.isEmpty());
        if (relative.endsWith(QStringLiteral(".asp"))) {
            EXPECT_TRUE(deck.startsWith("<% Response.ContentType = \"text/vnd.wap.wml\""));
            deck = servedMarkup(deck);
        }
        EXPECT_TRUE(deck.startsWith("<?xml version=\"1.0\""));
        EXPECT_TRUE(deck.contains("<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.1//EN\""));
        EXPECT_TRUE(deck.contains("\"http://www.wapforum.org/DTD/wml_1.1.xml\">"));
        // Saved with an .xml suffix in a temporary folder so that xmllint reads the reduced markup
        // rather than the generated file.
        const QString copy = served.filePath(QFileInfo(relative).fileName() + QStringLiteral(".xml"));
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(deck);
        out.close();
        EXPECT_EQ(xmlFault(copy), QString());
    }
    // Accented texts in the ANSI code page the decks declare.
    EXPECT_TRUE(bytes(sitePath(QStringLiteral("wap/login.wml"))).contains("Usu\xe1rio:"));
    EXPECT_TRUE(bytes(sitePath(QStringLiteral("wap/login.wml"))).contains("encoding=\"ISO-8859-1\""));
}

TEST_F(WapPagesTest, MenuDeckListsTheMenuRowsEscaped)
{
    openProject(projeto);
    ASSERT_EQ(driver().GerarPaginaMenuClick(), Outcome::Done);
    const QString index = ansi(QStringLiteral("wap/index.wml"));
    EXPECT_TRUE(index.contains(QStringLiteral("<card id=\"p1\" title=\"Clínica &amp; Saúde\">")));
    EXPECT_TRUE(index.contains(QStringLiteral("   <tr><td><b>Relatórios</b></td></tr>")));
    EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"recebimentos.asp?a=1&amp;b=2\">Recebimentos</a>")));
    EXPECT_TRUE(index.contains(QStringLiteral("<img src=\"logo.wbmp\" alt=\"Clínica &amp; Saúde\"/>")));
    EXPECT_TRUE(QFileInfo(sitePath(QStringLiteral("wap"))).isDir());
}

TEST_F(WapPagesTest, ListingJoinsTheBlockQueryAndTotalsTheSummedColumn)
{
    select(lista);
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    const QString deck = ansi(QStringLiteral("wap/recebimentos.asp"));
    // The CRLF breaks come out as single spaces, with a trailing space before the closing quote.
    EXPECT_TRUE(deck.contains(QStringLiteral("sql = \"SELECT PACIENTE, VALOR FROM CONTAS_RECEBER WHERE STATUS = 'A' \"")));
    EXPECT_TRUE(deck.contains(QStringLiteral("<table columns=\"2\" align=\"LR\">")));
    // VBScript names are case-insensitive, so the TotalVALOR declared here and the totalVALOR
    // added to on each row are one variable.
    EXPECT_TRUE(deck.contains(QStringLiteral("Dim TotalVALOR : TotalVALOR = 0")));
    EXPECT_TRUE(deck.contains(QStringLiteral("<% totalVALOR = totalVALOR + rs.Fields(\"VALOR\").Value %>")));
    EXPECT_TRUE(deck.contains(QStringLiteral("<td><%=WmlTexto( formatnumber( TotalVALOR, 2 ) )%></td>")));
    EXPECT_FALSE(deck.contains(QStringLiteral("OBS")));
    EXPECT_EQ(VbScriptSource(deck).structureFault(), QString());
}

TEST_F(WapPagesTest, LoginChecksThePostedNameAsAParameter)
{
    select(login);
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    const QString deck = ansi(QStringLiteral("wap/login.asp"));
    const VbScriptSource source(deck);
    EXPECT_EQ(source.structureFault(), QString());
    EXPECT_EQ(source.sqlFaults(), QStringList());
    // The LOGIN value is bound as a ? parameter rather than written into the SQL text.
    EXPECT_TRUE(deck.contains(QStringLiteral("cmd.CommandText = \"SELECT SENHA FROM USUARIOS_SITE WHERE LOGIN = ?\"")));
    // Concatenating with an empty string turns a Null column into text, and an empty xsenha never
    // matches.
    EXPECT_TRUE(deck.contains(QStringLiteral("ElseIf xsenha <> \"\" And rs(0) & \"\" = xsenha Then")));
    EXPECT_TRUE(deck.contains(QStringLiteral("<a href=\"index.wml\">\"Click aqui para continuar</a>")));
    const QString wml = ansi(QStringLiteral("wap/login.wml"));
    // WML's $(xnome) substitution posts the value held in the deck's xnome variable.
    EXPECT_TRUE(wml.contains(QStringLiteral("<postfield name=\"xnome\" value=\"$(xnome)\"/>")));
}

TEST_F(WapPagesTest, LoginWithoutFieldsIsRefused)
{
    // Removing every CAMPOS row of the login page leaves no field to generate.
    execute(QStringLiteral("DELETE FROM CAMPOS WHERE PAGINA = :P"), {{QStringLiteral("P"), login}});
    select(login);
    // Generation still ends as Done; the refusal shows only as a message and as no file written.
    ASSERT_EQ(driver().BotaoConsultaSQLClick(), Outcome::Done);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Impossivel gerar nenhum campo foi selecionado na coluna marcado")});
    EXPECT_TRUE(writtenFiles().isEmpty());
}

} // namespace
