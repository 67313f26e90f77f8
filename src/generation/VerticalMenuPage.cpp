/*
 * Generates a classic ASP page of links: an HTML template with one link per menu row and an ASP
 * script that fills the template's Field placeholders with the rows' addresses. BitBtn10Click
 * reads every row of the MenuVert row set and builds both texts from that one item list. It shows
 * each text on the generation surface, then writes N.asp and N.html, where N is the page's
 * NOMEARQUIVO. The shared item order ties the two texts together: the n-th row's description sits
 * beside {Fieldn} in the template, and the script sets Fieldn to that row's HTTP.
 */
#include "generation/VerticalMenuPage.h"

#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/PageTexts.h"
#include "generation/ProjectSnapshot.h"
#include "generation/TextLines.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

#include <QLocale>

VerticalMenuPage::VerticalMenuPage(GenerationContext &context) : m_context(context) {}

QString VerticalMenuPage::halfWidth(int width)
{
    // The system locale gives an odd width the user's decimal separator, and dropping group
    // separators keeps large values plain. Example: 601 gives 300.5 (or 300,5 in a comma locale),
    // while 600 gives 300, since 'g' prints no trailing zeros.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(width / 2.0, 'g', 15);
}

QString VerticalMenuPage::templateText(const QList<Item> &items)
{
    TDados &dados = m_context.dados;
    RowSet &paginas = dados.Paginas();
    // LARGURATAB sets the outer tables' width, and half of it sets each of the two inner column
    // tables.
    const int width = paginas.value(QStringLiteral("LARGURATAB")).toInt();
    QString background = paginas.value(QStringLiteral("PANODEFUNDO")).toString().trimmed();
    // The page's own background comes first, then the project's. With neither, the body falls back
    // to figuras/fundo1.gif.
    if (background.isEmpty())
        background = ProjectSnapshot::current(dados).panoDeFundo.trimmed();
    const QString half = halfWidth(width);

    TextLines lines;
    lines.addText(CabecalhoFicha(dados));
    if (background.isEmpty())
        lines << QStringLiteral(
            "<body class=\"PageBODY\" background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" "
            "topmargin=\"0\">");
    else
        lines << QStringLiteral("<body class=\"PageBODY\" background=\"figuras/") + background +
                     QStringLiteral("\" bgproperties=\"fixed\">");
    lines << QStringLiteral("<table width=\"%1\" align=\"center\">").arg(width)
          << QStringLiteral("  <tr><td bgcolor=\"#6CA0F7\" align=\"center\">{FormTitle}</td></tr>")
          << QStringLiteral("</table>")
          // The block the template engine fills in (AdminMenu_Show).
          << QStringLiteral("<!--BeginFormAdminMenu-->")
          << QStringLiteral("<table width=\"%1\" align=\"center\">").arg(width) << QStringLiteral("  <tr>")
          << QStringLiteral("    <td valign=\"top\">")
          << QStringLiteral("      <table width=\"%1\">").arg(half);
    // Links are numbered from 1 so that {Field1} matches fldField1 and SetVar "Field1" in
    // scriptText. The description text goes into the markup as stored.
    for (int n = 1; n <= items.size(); ++n)
        lines << QStringLiteral("        <tr><td><p><a href=\"{Field%1}\"><font size=\"2\" color=\"#395A6A\" "
                                "face=\"Tahoma\">")
                         .arg(n) +
                     items.at(n - 1).descricao + QStringLiteral("</font></a></td></tr>");
    // The right-hand column holds a placeholder table with a single blank cell at the same half
    // width.
    lines << QStringLiteral("      </table>") << QStringLiteral("    </td>")
          << QStringLiteral("    <td valign=\"top\">")
          << QStringLiteral("      <table width=\"%1\">").arg(half)
          << QStringLiteral("        <tr><td>&nbsp;</td></tr>") << QStringLiteral("      </table>")
          << QStringLiteral("    </td>") << QStringLiteral("  </tr>") << QStringLiteral("</table>")
          << QStringLiteral("<!--EndFormAdminMenu-->") << QStringLiteral("<!--BeginFormAdminMenuFooter-->")
          << QStringLiteral("<!--EndFormAdminMenuFooter-->") << QStringLiteral("{Footer}")
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.text();
}

QString VerticalMenuPage::scriptText(const QString &nomeArquivo, const QString &seguranca,
                                     const QList<Item> &items)
{
    TextLines lines;
    lines << QStringLiteral("<%")
          << QStringLiteral("' Nome do Arquivo: ") + nomeArquivo + QStringLiteral(".asp")
          << QStringLiteral("%>") << QStringLiteral("<!-- #INCLUDE FILE=\"Common.asp\" -->")
          << QStringLiteral("<!-- #INCLUDE FILE=\"Header1.asp\" -->")
          << QStringLiteral("<!-- #INCLUDE FILE=\"Footer.asp\" -->") << QStringLiteral("<%")
          << QStringLiteral("sFileName = \"") + nomeArquivo + QStringLiteral(".asp\"")
          << QStringLiteral("sTemplateFileName = \"") + nomeArquivo + QStringLiteral(".html\"") << seguranca
          << QStringLiteral("sAction = GetParam(\"FormAction\")")
          << QStringLiteral("sForm = GetParam(\"FormName\")")
          << QStringLiteral("LoadTemplate sAppPath & sTemplateFileName, \"main\"")
          << QStringLiteral("LoadTemplate sHeaderFileName, \"Header\"")
          << QStringLiteral("LoadTemplate sFooterFileName, \"Footer\"") << QStringLiteral("Footer_Show")
          << QStringLiteral("AdminMenu_Show") << QStringLiteral("Parse \"main\", False")
          << QStringLiteral("Response.write PrintVar(\"main\")") << QStringLiteral("UnloadTemplate")
          << QStringLiteral("%>") << QStringLiteral("<%") << QStringLiteral("Sub AdminMenu_Show()")
          << QStringLiteral("  SetVar \"FormTitle\", \"Menu do Administrador\"");
    // Each address becomes a VBScript string literal. Doubling its quotation marks turns an
    // address a"b into "a""b".
    for (int n = 1; n <= items.size(); ++n) {
        QString http = items.at(n - 1).http;
        lines << QStringLiteral("  fldField%1 = \"").arg(n) + http.replace(u'"', QStringLiteral("\"\"")) +
                     QStringLiteral("\"");
    }
    // All fldFieldn assignments come before the SetVar calls, which hand the values to the
    // template engine before Parse fills FormAdminMenu.
    for (int n = 1; n <= items.size(); ++n)
        lines << QStringLiteral("  SetVar \"Field%1\", fldField%1").arg(n);
    lines << QStringLiteral("  Parse \"FormAdminMenu\", False") << QStringLiteral("End Sub")
          << QStringLiteral("%>");
    return lines.text();
}

bool VerticalMenuPage::BitBtn10Click()
{
    TDados &dados = m_context.dados;
    RowSet &menuVert = dados.rowSet(QStringLiteral("MenuVert"));
    if (!menuVert.isOpen())
        menuVert.open();
    // INDICE is saved before fetchAll can move the cursor. It is restored at the end so the user's
    // selected row stays selected.
    const QVariant remembered = menuVert.value(QStringLiteral("INDICE"));
    menuVert.fetchAll();
    QList<Item> items;
    for (int r = 0; r < menuVert.rowCount(); ++r)
        items << Item{menuVert.valueAt(r, QStringLiteral("HTTP")).toString(),
                      menuVert.valueAt(r, QStringLiteral("DESCRICAO")).toString()};

    RowSet &paginas = dados.Paginas();
    const QString nome = paginas.value(QStringLiteral("NOMEARQUIVO")).toString();
    const QString script = scriptText(nome, TextoSeguranca(paginas), items);
    const QString page = templateText(items);
    m_context.surface.showText(QStringLiteral("Menu Vertical"), script);
    m_context.surface.showText(QStringLiteral("Menu Vertical"), page);

    OutputTree tree = m_context.tree();
    QString error;
    // The && stops after a failed script write, so the template is then not attempted. Both texts
    // were already shown on the surface either way.
    const bool written = tree.tryWrite(tree.classicFile(nome + QStringLiteral(".asp"), script), &error) &&
                         tree.tryWrite(tree.classicFile(nome + QStringLiteral(".html"), page), &error);
    if (!written)
        dados.interaction().showMessage(QStringLiteral("Erro na Tentativa de Escrita dos fontes"),
                                        UserInteraction::MessageKind::Error);
    // Only a non-null remembered INDICE is relocated. The row set otherwise stays wherever
    // fetchAll left it.
    if (!remembered.isNull())
        menuVert.locate(QStringLiteral("INDICE"), remembered);
    return written;
}
