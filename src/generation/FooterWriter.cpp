/*
 * Generates the footer set of a classic site, together with the picture server showme.asp.
 * BotaoGerarPaginasClick is the only member that touches the output tree. It takes a project
 * snapshot and runs the picture queries of pictures() against the project repository. It then
 * writes each file through writeOrThrow and shows the footer and footer.asp texts on the
 * generation surface. The static text builders take only the project data they need and return
 * whole file texts, so they need no context. The HTML and WML footers share one credit line.
 */
#include "generation/FooterWriter.h"

#include "generation/AspPageText.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "generation/WmlDeck.h"
#include "platform/FirebirdStatement.h"
#include "repository/TDados.h"

#include <QRegularExpression>

namespace {

// The same credit text goes into footer.html and wap/footer.wml.
const QString kCredit = QStringLiteral("Site gerado pelo Palomir");

} // namespace

FooterWriter::FooterWriter(GenerationContext &context) : m_context(context) {}

// The generated script checks in this order: a session, then a listed TABELA.CAMPO, then a numeric
// record, then the view right. It ends with 403, 404, 400 and 403 in that order, and a final 404
// when no row matches. No picture query runs before all four checks pass.
QString FooterWriter::showmeText(const ProjectSnapshot &project, const QList<Picture> &pictures)
{
    TextLines lines;
    // User, password and database come from the project, each passed through
    // ScriptLiteral::vbInside before it is placed inside the quoted connection string.
    lines << QStringLiteral("<%@ LANGUAGE=\"VBSCRIPT\" %>") << QStringLiteral("<%")
          << QStringLiteral("   Response.Expires = 0") << QStringLiteral("   Response.Buffer = TRUE")
          << QStringLiteral("   Response.Clear")
          << QStringLiteral("   Response.ContentType = \"image/jpg\"")
          // Pictures only for a signed-in visitor, and only a picture column a
          // page of the site shows, of one row named by its key.
          << QStringLiteral("   If Session(\"UserID\") & \"\" = \"\" And Session(\"USUARIO\") & \"\" = \"\" Then")
          << QStringLiteral("      Response.Status = \"403 Forbidden\"")
          << QStringLiteral("      Response.End") << QStringLiteral("   End If")
          << QStringLiteral("   set strConexao = CreateObject(\"ADODB.Connection\")")
          << QStringLiteral("   strConexao.Open( \"DRIVER=Firebird/InterBase(r) driver; UID=") +
                 ScriptLiteral::vbInside(project.usuario.trimmed()) + QStringLiteral("; PWD=") +
                 ScriptLiteral::vbInside(project.senha.trimmed()) + QStringLiteral("; DBNAME= ") +
                 ScriptLiteral::vbInside(project.banco) + QStringLiteral(";\" )")
          << QStringLiteral("   xCampo = UCase(Trim(Request(\"campo\") & \"\"))")
          << QStringLiteral("   xTabela = UCase(Trim(Request(\"tabela\") & \"\"))")
          << QStringLiteral("   xWhere = Trim(Request(\"where\") & \"\")")
          << QStringLiteral("   xRegistro = Trim(Request(\"registro\") & \"\")")
          << QStringLiteral("   ' The picture columns the site's pages show: key column and access routine.")
          << QStringLiteral("   xChave = \"\"") << QStringLiteral("   xRotina = \"\"")
          << QStringLiteral("   Select Case xTabela & \".\" & xCampo");
    // Each Picture becomes one Case arm keyed by "TABELA.CAMPO". With an empty list nothing
    // matches, xChave stays empty and every request ends with 404.
    for (const Picture &picture : pictures)
        lines << QStringLiteral("   Case %1: xChave = %2: xRotina = %3")
                     .arg(AspPageText::literal(picture.tabela + u'.' + picture.campo),
                          AspPageText::literal(picture.chave), AspPageText::literal(picture.rotina));
    // The where form is accepted only as "<key> = N" with one to nine digits, so where=ID = 42
    // yields registro 42; an explicit registro is used as given. Nine digits keep the value below
    // what CLng can hold. Users other than 1 with a numeric USUARIO are checked. The LEFT JOINs
    // keep the user row when the routine or access row is missing, so SUPERADMIN "S" alone still
    // passes. No user row reads as EOF and ends with 403.
    lines << QStringLiteral("   End Select") << QStringLiteral("   If xChave = \"\" Then")
          << QStringLiteral("      Response.Status = \"404 Not Found\"") << QStringLiteral("      Response.End")
          << QStringLiteral("   End If")
          << QStringLiteral("   ' The record: registro=N, or the older where=\"<key> = N\".")
          << QStringLiteral("   Set rxWhere = New RegExp")
          << QStringLiteral("   rxWhere.Pattern = \"^\\s*\" & xChave & \"\\s*=\\s*([0-9]{1,9})\\s*$\"")
          << QStringLiteral("   rxWhere.IgnoreCase = True")
          << QStringLiteral("   If xRegistro = \"\" And rxWhere.Test(xWhere) Then xRegistro = "
                            "rxWhere.Execute(xWhere)(0).SubMatches(0)")
          << QStringLiteral("   Set rxNumero = New RegExp") << QStringLiteral("   rxNumero.Pattern = \"^[0-9]{1,9}$\"")
          << QStringLiteral("   If Not rxNumero.Test(xRegistro) Then")
          << QStringLiteral("      Response.Status = \"400 Bad Request\"") << QStringLiteral("      Response.End")
          << QStringLiteral("   End If")
          << QStringLiteral("   ' The view right on the routine of the page, when the site keeps rights (a signed-in")
          << QStringLiteral("   ' user number): user 1, a super administrator, or ACESSOS.VER / ALTERAR.")
          << QStringLiteral("   xUsuario = Session(\"USUARIO\") & \"\"")
          << QStringLiteral("   If rxNumero.Test(xUsuario) And xUsuario <> \"1\" Then")
          << QStringLiteral("      Set cmdDireito = Server.CreateObject(\"ADODB.Command\")")
          << QStringLiteral("      Set cmdDireito.ActiveConnection = strConexao")
          << QStringLiteral("      cmdDireito.CommandText = \"SELECT U.SUPERADMIN, A.VER, A.ALTERAR FROM USUARIOS U \" "
                            "& \"LEFT JOIN ROTINAS R ON R.NOME = ? \" & \"LEFT JOIN ACESSOS A ON A.USUARIO = U.ID AND "
                            "A.ROTINAS = R.ID WHERE U.ID = ?\"")
          << QStringLiteral("      cmdDireito.Parameters.Append cmdDireito.CreateParameter(\"pRotina\", 200, 1, 250, "
                            "xRotina)")
          << QStringLiteral("      cmdDireito.Parameters.Append cmdDireito.CreateParameter(\"pUsuario\", 3, 1, 4, "
                            "CLng(xUsuario))")
          << QStringLiteral("      Set rsDireito = cmdDireito.Execute")
          << QStringLiteral("      xPode = False")
          << QStringLiteral("      If Not rsDireito.EOF Then xPode = (Trim(rsDireito(0) & \"\") = \"S\" Or "
                            "Trim(rsDireito(1) & \"\") = \"S\" Or Trim(rsDireito(2) & \"\") = \"S\")")
          << QStringLiteral("      If Not xPode Then") << QStringLiteral("         Response.Status = \"403 Forbidden\"")
          << QStringLiteral("         Response.End") << QStringLiteral("      End If")
          << QStringLiteral("   End If")
          << QStringLiteral("   ' Names from the list above; the key value as a parameter.")
          << QStringLiteral("   Set cmdFoto = Server.CreateObject(\"ADODB.Command\")")
          << QStringLiteral("   Set cmdFoto.ActiveConnection = strConexao")
          << QStringLiteral("   cmdFoto.CommandText = \"select \" & xCampo & \" from \" & xTabela & \" where \" & "
                            "xChave & \" = ?\"")
          << QStringLiteral("   cmdFoto.Parameters.Append cmdFoto.CreateParameter(\"pRegistro\", 3, 1, 4, "
                            "CLng(xRegistro))")
          << QStringLiteral("   Set rs = cmdFoto.Execute")
          << QStringLiteral("   If rs.EOF Then")
          << QStringLiteral("      Response.Status = \"404 Not Found\"")
          << QStringLiteral("      Response.End") << QStringLiteral("   End If")
          << QStringLiteral("   Response.BinaryWrite rs( xCampo )") << QStringLiteral("   Response.End")
          << QStringLiteral("%>");
    return lines.text();
}

// The project title is HTML-escaped. The banner is written only when header.html does not exist
// yet.
QString FooterWriter::headerHtmlText(const ProjectSnapshot &project)
{
    TextLines lines;
    lines << QStringLiteral("<table width=\"100%\" cellpadding=\"4\" cellspacing=\"0\">")
          << QStringLiteral("  <tr><td class=\"Header\" bgcolor=\"#336699\"><font color=\"#FFFFFF\" face=\"Tahoma\"><b>") +
                 project.titulo.toHtmlEscaped() + QStringLiteral("</b></font></td></tr>")
          << QStringLiteral("</table>");
    return lines.text();
}

// Finds the project's picture columns (TIPO FOTO or TIPOCAMPO I), sorted by table and column. Each
// comes with its table's key column and the owning page's CONTROLEACESSO, which becomes the
// routine showme.asp checks.
QList<FooterWriter::Picture> FooterWriter::pictures() const
{
    TDados &dados = m_context.dados;
    FirebirdStatement query(
        dados.TransBancoProjeto(),
        QStringLiteral("SELECT T.NOME, C.CAMPO, P.CONTROLEACESSO, T.INDICE FROM CAMPOS C "
                       "JOIN TABELAS T ON T.INDICE = C.TABELA JOIN PAGINAS P ON P.INDICE = T.PAGINA "
                       "WHERE C.PROJETO = :PROJETO AND (C.TIPO = 'FOTO' OR C.TIPOCAMPO = 'I') "
                       "ORDER BY T.NOME, C.CAMPO"));
    query.setParameter(QStringLiteral("PROJETO"), dados.Projeto().value(QStringLiteral("PROJETO")));
    query.execute();
    // These names are pasted into showme.asp's select text, so a table, column or key is kept only
    // when it is a letter followed by up to 62 letters, digits, _ or $. For example, FOTO-1 is
    // dropped.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    QList<Picture> found;
    QStringList seen;
    while (query.next()) {
        const QString tabela = query.value(0).toString().trimmed().toUpper();
        const QString campo = query.value(1).toString().trimmed().toUpper();
        // A column reached through several pages keeps only the first row the query returns. That
        // row's CONTROLEACESSO is the routine served for it.
        if (seen.contains(tabela + u'.' + campo))
            continue;
        FirebirdStatement key(dados.TransBancoProjeto(),
                              QStringLiteral("SELECT FIRST 1 CAMPO FROM CAMPOS WHERE TABELA = :TABELA AND "
                                             "CHAVEPRIMARIA = 'S' ORDER BY NUMERO, INDICE"));
        key.setParameter(QStringLiteral("TABELA"), query.value(3));
        key.execute();
        // The key is the primary-key column with the lowest NUMERO, then INDICE. A table with no
        // primary-key column falls back to ID.
        const QString chave = key.next() ? key.value(0).toString().trimmed().toUpper() : QStringLiteral("ID");
        // A fresh key statement is opened and closed for each picture row.
        key.close();
        if (!identifier.match(tabela).hasMatch() || !identifier.match(campo).hasMatch() ||
            !identifier.match(chave).hasMatch())
            continue;
        // A pair is marked as seen only after it passes the name check, so only accepted names
        // block later duplicates.
        seen << tabela + u'.' + campo;
        found << Picture{tabela, campo, chave, query.value(2).toString().trimmed()};
    }
    query.close();
    return found;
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

// The {versao} input value is the variable that footer.asp fills from the session.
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

// Footer_Show sets versao to the HTML-encoded EMPRESAID, or to "Não Definida" when the session
// value is empty. It then parses Footer and FormFooter.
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

// pictures() is evaluated as the argument of the first write, so its repository queries run before
// any file is written.
void FooterWriter::BotaoGerarPaginasClick()
{
    OutputTree tree = m_context.tree();
    const ProjectSnapshot project = ProjectSnapshot::current(m_context.dados);
    tree.writeOrThrow(tree.classicFile(QStringLiteral("showme.asp"), showmeText(project, pictures())));
    // The folders the footer set goes into: a new project has none yet.
    tree.ensureFolder(QStringLiteral("css"), OutputTree::Family::Classic);
    tree.writeOrThrow(tree.classicFile(QStringLiteral("css/footer.css"), footerCssText()));
    // The classic pages include Header.html; it is written once, the user
    // shapes it afterwards.
    if (!tree.exists(OutputTree::Family::Classic, QStringLiteral("header.html")))
        tree.writeOrThrow(tree.classicFile(QStringLiteral("header.html"), headerHtmlText(project)));
    // Only the exact type WAP gets wap/footer.wml. Both branches show their footer under the name
    // Footer.html.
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
    // footer.asp is written for every project type, WAP included.
    const QString footerAsp = footerAspText();
    tree.writeOrThrow(tree.classicFile(QStringLiteral("footer.asp"), footerAsp));
    m_context.surface.showText(QStringLiteral("Footer.asp"), footerAsp);
}
