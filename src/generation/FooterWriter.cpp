#include "generation/FooterWriter.h"

#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "generation/WmlDeck.h"

namespace {

const QString kCredit = QStringLiteral("Site gerado pelo Palomir");

} // namespace

FooterWriter::FooterWriter(GenerationContext &context) : m_context(context) {}

QString FooterWriter::showmeText(const ProjectSnapshot &project)
{
    TextLines lines;
    lines << QStringLiteral("<%@ LANGUAGE=\"VBSCRIPT\" %>") << QStringLiteral("<%")
          << QStringLiteral("   Response.Expires = 0") << QStringLiteral("   Response.Buffer = TRUE")
          << QStringLiteral("   Response.Clear")
          << QStringLiteral("   Response.ContentType = \"image/jpg\"")
          // Pictures only for a signed-in visitor, and only one column of one
          // row named by its key: the names and the condition come from the
          // address, so nothing else may reach the statement.
          << QStringLiteral("   If Session(\"UserID\") = \"\" Then")
          << QStringLiteral("      Response.Status = \"403 Forbidden\"")
          << QStringLiteral("      Response.End") << QStringLiteral("   End If")
          << QStringLiteral("   set strConexao = CreateObject(\"ADODB.Connection\")")
          << QStringLiteral("   strConexao.Open( \"DRIVER=Firebird/InterBase(r) driver; UID=") +
                 ScriptLiteral::vbInside(project.usuario.trimmed()) + QStringLiteral("; PWD=") +
                 ScriptLiteral::vbInside(project.senha.trimmed()) + QStringLiteral("; DBNAME= ") +
                 ScriptLiteral::vbInside(project.banco) + QStringLiteral(";\" )")
          << QStringLiteral("   xCampo = Request(\"campo\")")
          << QStringLiteral("   xTabela = Request(\"tabela\")")
          << QStringLiteral("   xWhere = Request(\"where\")") << QStringLiteral("   Set rxNome = New RegExp")
          << QStringLiteral("   rxNome.Pattern = \"^[A-Za-z][A-Za-z0-9_$]*$\"")
          << QStringLiteral("   Set rxWhere = New RegExp")
          << QStringLiteral("   rxWhere.Pattern = \"^\\s*[A-Za-z][A-Za-z0-9_$]*\\s*=\\s*-?[0-9]+\\s*$\"")
          << QStringLiteral(
                 "   If Not rxNome.Test(xCampo) Or Not rxNome.Test(xTabela) Or Not rxWhere.Test(xWhere) Then")
          << QStringLiteral("      Response.Status = \"400 Bad Request\"")
          << QStringLiteral("      Response.End") << QStringLiteral("   End If")
          << QStringLiteral("   Set rs = strConexao.Execute(\"select \" & xCampo & \" from \" & xTabela & \" "
                            "where \" & xWhere)")
          << QStringLiteral("   If rs.EOF Then")
          << QStringLiteral("      Response.Status = \"404 Not Found\"")
          << QStringLiteral("      Response.End") << QStringLiteral("   End If")
          << QStringLiteral("   Response.BinaryWrite rs( xCampo )") << QStringLiteral("   Response.End")
          << QStringLiteral("%>");
    return lines.text();
}

QString FooterWriter::headerHtmlText(const ProjectSnapshot &project)
{
    TextLines lines;
    lines << QStringLiteral("<table width=\"100%\" cellpadding=\"4\" cellspacing=\"0\">")
          << QStringLiteral("  <tr><td class=\"Header\" bgcolor=\"#336699\"><font color=\"#FFFFFF\" face=\"Tahoma\"><b>") +
                 project.titulo.toHtmlEscaped() + QStringLiteral("</b></font></td></tr>")
          << QStringLiteral("</table>");
    return lines.text();
}

QString FooterWriter::footerCssText()
{
    TextLines lines;
    lines << QStringLiteral(".letraFont {")
          << QStringLiteral("    font-family: Sora, Tahoma, Verdana, Arial, Helvetica;")
          << QStringLiteral("    font-size: 9pt;") << QStringLiteral("    color: white;")
          << QStringLiteral("    font-weight: bold;") << QStringLiteral("    text-align: center;")
          << QStringLiteral("}");
    return lines.text();
}

QString FooterWriter::footerHtmlText()
{
    // The FormFooter block is what footer.asp's Footer_Show fills in.
    TextLines lines;
    lines << QStringLiteral("<html>") << QStringLiteral("<head>")
          << QStringLiteral("<link rel=\"stylesheet\" href=\"css/footer.css\" type=\"text/css\">")
          << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("<!--BeginFormFooter-->")
          << QStringLiteral("<table width=\"790\" align=\"center\" cellpadding=\"2\" cellspacing=\"0\">")
          << QStringLiteral("  <tr>")
          << QStringLiteral("    <td bgcolor=\"#8080ff\" class=\"letraFont\">") + kCredit +
                 QStringLiteral("</td>")
          << QStringLiteral("  </tr>") << QStringLiteral("  <tr>")
          << QStringLiteral(
                 "    <td bgcolor=\"#8080ff\" class=\"letraFont\">Sessão: <input name=\"link_versao\" "
                 "maxlength=\"18\" size=\"18\" value=\"{versao}\"></td>")
          << QStringLiteral("  </tr>") << QStringLiteral("</table>") << QStringLiteral("<!--EndFormFooter-->")
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.text();
}

QString FooterWriter::footerWmlText()
{
    TextLines lines;
    lines << WmlDeck::head() << QStringLiteral("<card id=\"footer\" title=\"Rodape\">") << QStringLiteral("<p>")
          << QStringLiteral("<table columns=\"1\">") << QStringLiteral("<tr><td>") + kCredit + QStringLiteral("</td></tr>")
          << QStringLiteral("</table>") << QStringLiteral("</p>") << QStringLiteral("</card>") << QStringLiteral("</wml>");
    return lines.text();
}

QString FooterWriter::footerAspText()
{
    TextLines lines;
    lines << QStringLiteral("<%") << QStringLiteral("Sub Footer_Show()")
          << QStringLiteral("  SetVar \"FormTitle\", \"\"")
          << QStringLiteral("  If Session(\"EMPRESAID\") = \"\" Then")
          << QStringLiteral("    SetVar \"versao\", \"Não Definida\"") << QStringLiteral("  Else")
          << QStringLiteral("    SetVar \"versao\", Server.HTMLEncode(Session(\"EMPRESAID\"))")
          << QStringLiteral("  End If") << QStringLiteral("  Parse \"Footer\", False")
          << QStringLiteral("  Parse \"FormFooter\", False") << QStringLiteral("End Sub")
          << QStringLiteral("%>");
    return lines.text();
}

void FooterWriter::BotaoGerarPaginasClick()
{
    OutputTree tree = m_context.tree();
    const ProjectSnapshot project = ProjectSnapshot::current(m_context.dados);
    tree.writeOrThrow(tree.classicFile(QStringLiteral("showme.asp"), showmeText(project)));
    // The folders the footer set goes into: a new project has none yet.
    tree.ensureFolder(QStringLiteral("css"), OutputTree::Family::Classic);
    tree.writeOrThrow(tree.classicFile(QStringLiteral("css/footer.css"), footerCssText()));
    // The classic pages include Header.html; it is written once, the user
    // shapes it afterwards.
    if (!tree.exists(OutputTree::Family::Classic, QStringLiteral("header.html")))
        tree.writeOrThrow(tree.classicFile(QStringLiteral("header.html"), headerHtmlText(project)));
    if (project.tipo == QLatin1String("WAP")) {
        tree.ensureFolder(QStringLiteral("wap"), OutputTree::Family::Classic);
        const QString footer = footerWmlText();
        tree.writeOrThrow(tree.classicFile(QStringLiteral("wap/footer.wml"), footer));
        m_context.surface.showText(QStringLiteral("Footer.html"), footer);
    } else {
        const QString footer = footerHtmlText();
        tree.writeOrThrow(tree.classicFile(QStringLiteral("footer.html"), footer));
        m_context.surface.showText(QStringLiteral("Footer.html"), footer);
    }
    const QString footerAsp = footerAspText();
    tree.writeOrThrow(tree.classicFile(QStringLiteral("footer.asp"), footerAsp));
    m_context.surface.showText(QStringLiteral("Footer.asp"), footerAsp);
}
