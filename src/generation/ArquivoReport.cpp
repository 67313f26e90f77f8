/*
 * Produces the classic ASP report page and its style sheet. pageText writes a VBScript prologue
 * that may check the session, opens the company record and the block's query, then emits an HTML
 * table: a letterhead header, and an inner table with one column per listed field and one row per
 * record. GeraArquivoReport asks the project database whether a Login page exists, shows the text
 * on the surface under "Saida", then writes the page and rel.css.
 */
#include "generation/ArquivoReport.h"

#include "generation/AspPageText.h"
#include "generation/GenerationContext.h"
#include "generation/GenerationSurface.h"
#include "generation/OutputTree.h"
#include "generation/PageSnapshot.h"
#include "generation/TextLines.h"
#include "platform/FirebirdStatement.h"
#include "repository/TDados.h"

#include <QRegularExpression>

namespace {

QString html(const QString &text)
{
    // This escapes text known when the page is generated. Record values are escaped at run time by
    // Server.HTMLEncode in the page itself.
    return text.toHtmlEscaped();
}

bool projectHasLogin(TDados &dados, const PageSnapshot &page)
{
    // FIRST 1 returns at most one row, so next() answers whether any Login page exists.
    FirebirdStatement statement(dados.TransBancoProjeto(),
                                QStringLiteral("SELECT FIRST 1 1 FROM PAGINAS WHERE PROJETO = :PROJETO AND TIPO = 'Login'"));
    statement.setParameter(QStringLiteral("PROJETO"), page.project.value(QStringLiteral("PROJETO")));
    statement.execute();
    return statement.next();
}

// The session's company as a number: nothing else can reach the statement.
const QString companyKey = QStringLiteral("CLng(\"0\" & Session(\"EMPRESAID\"))");

} // namespace

QString ArquivoReport::pageText(const PageSnapshot &page, bool hasLogin)
{
    const PageBlock *block = page.firstBlock();
    // The page is linked unless VINCULOEMPRESA is "N", so a blank value counts as linked. Without
    // a block it is never linked.
    const bool linked = block && !block->row.is(QStringLiteral("VINCULOEMPRESA"), QStringLiteral("N"));
    const QString fileName = page.fileName();
    TextLines lines;
    lines << QStringLiteral("<%") << QStringLiteral("' Nome do Arquivo: %1.asp").arg(fileName) << QStringLiteral("%>")
          << QStringLiteral("<!-- #INCLUDE FILE=\"Common.asp\" -->");
    // With a Login page in the project, a visitor without a company in the session is sent to
    // acessonegado.asp before any query runs.
    if (hasLogin)
        lines << QStringLiteral("<%") << QStringLiteral("if ( Session(\"EMPRESAID\") <> Empty ) then")
              << QStringLiteral("versaoCNPJ = Session(\"EMPRESAID\")") << QStringLiteral("else")
              << QStringLiteral("Response.redirect \"acessonegado.asp\"") << QStringLiteral("end If") << QStringLiteral("%>");
    // Line breaks and the blanks around them become one space, because a VBScript string literal
    // cannot span lines. For example, "SELECT A\r\n  FROM T" becomes "SELECT A FROM T".
    const QString sql = block ? block->row.trimmed(QStringLiteral("STRINGSQL")).replace(QRegularExpression(QStringLiteral("\\s*[\\r\\n]+\\s*")), QStringLiteral(" "))
                              : QString();
    // When linked, both queries are limited to the session company. The block's query gets " WHERE
    // T.EMPRESA=" plus the company number appended, where T is the block's name.
    lines << QStringLiteral("<%")
          << QStringLiteral("empSQL=\"SELECT RAZAOSOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CNPJ, TELEFONE, EMAIL \" &_")
          << (linked ? QStringLiteral("\"FROM EMPRESAS \" & \"WHERE CODIGO=\" & ") + companyKey : QStringLiteral("\"FROM EMPRESAS \""))
          << QStringLiteral("openrs Empresa, empSQL")
          << QStringLiteral("sSQL = %1").arg(AspPageText::literal(sql)) +
                 (linked && block ? QStringLiteral(" & %1 & %2").arg(AspPageText::literal(QStringLiteral(" WHERE ") + block->name() + QStringLiteral(".EMPRESA=")), companyKey)
                                  : QString())
          << QStringLiteral("openrs rs, sSQL") << QStringLiteral("%>");
    lines << QStringLiteral("<html>") << QStringLiteral("<head>") << QStringLiteral("<title>Sistema de Relatórios</title>")
          << QStringLiteral("<meta http-equiv=\"pragma\" content=\"no-cache\">")
          << QStringLiteral("<meta http-equiv=\"expires\" content=\"0\">")
          << QStringLiteral("<meta http-equiv=\"cache-control\" content=\"no-cache\">")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html\">")
          << QStringLiteral("<link rel=\"stylesheet\" href=\"rel.css\" type=\"text/css\">") << QStringLiteral("</head>")
          << QStringLiteral("<body>")
          << QStringLiteral("<table class=\"tabrelatorio\">")
          << QStringLiteral("<caption>Relatórios - %1</caption>").arg(html(page.project.trimmed(QStringLiteral("NOME"))))
          << QStringLiteral("<colgroup><col width=\"20%\"><col width=\"50%\"><col width=\"30%\"></colgroup>")
          << QStringLiteral("<thead><tr><td>*** Logo ***</td>")
          << QStringLiteral("<td><b><%=Server.HTMLEncode(Empresa(\"RAZAOSOCIAL\") & \"\")%></b><br>"
                            "<%=Server.HTMLEncode(Empresa(\"ENDERECO\") & \", \" & Empresa(\"NUMERO\") & \" - \" & Empresa(\"BAIRRO\"))%><br>"
                            "<%=Server.HTMLEncode(Empresa(\"CIDADE\") & \" - \" & Empresa(\"UF\"))%></td>")
          << QStringLiteral("<td>email: <%=Server.HTMLEncode(Empresa(\"EMAIL\") & \"\")%><br>C.N.P.J :<%=Server.HTMLEncode(Empresa(\"CNPJ\") & \"\")%><br>"
                            "Telefone:<%=Server.HTMLEncode(Empresa(\"TELEFONE\") & \"\")%></td></tr></thead>")
          << QStringLiteral("<tbody><tr><td colspan=\"3\">") << QStringLiteral("<table class=\"tabdados\">")
          << QStringLiteral("<caption>%1</caption>").arg(html(page.page.trimmed(QStringLiteral("TITULO"))));
    // A field is listed when MARCADO is non-blank and not "N".
    QList<RepositoryRow> listed;
    if (block)
        for (const RepositoryRow &field : block->fields)
            if (!field.is(QStringLiteral("MARCADO"), QStringLiteral("N")) && !field.trimmed(QStringLiteral("MARCADO")).isEmpty())
                listed << field;
    QString columns, heads, cells;
    for (const RepositoryRow &field : listed) {
        // COMPRIMENTO is written as the col width attribute as is.
        columns += QStringLiteral("<col width=\"%1\">").arg(field.integer(QStringLiteral("COMPRIMENTO")));
        heads += QStringLiteral("<th>%1</th>").arg(html(field.trimmed(QStringLiteral("TITULO"))));
        cells += QStringLiteral("<td><%=Server.HTMLEncode(rs(%1) & \"\")%></td>")
                     .arg(AspPageText::literal(field.trimmed(QStringLiteral("CAMPO"))));
    }
    // The data table's footer spans at least one column, so a report with no listed fields still
    // has a valid colspan.
    lines << QStringLiteral("<colgroup>") + columns + QStringLiteral("</colgroup>")
          << QStringLiteral("<thead><tr>") + heads + QStringLiteral("</tr></thead>") << QStringLiteral("<tbody>")
          << QStringLiteral("<% Do while not rs.eof %>") << QStringLiteral("<tr>") + cells + QStringLiteral("</tr>")
          << QStringLiteral("<% rs.MoveNext") << QStringLiteral("Loop %>") << QStringLiteral("</tbody>")
          << QStringLiteral("<tfoot><tr><td colspan=\"%1\">Informações Adicionais, Comentários, Referências</td></tr></tfoot>")
                 .arg(qMax(1, int(listed.size())))
          << QStringLiteral("</table>") << QStringLiteral("</td></tr></tbody>")
          << QStringLiteral("<tfoot><tr><td>Gerado pelo Palomir</td><td><%=now()%></td><td>%1.asp<br>Relatórios emitidos pelo site da empresa</td></tr></tfoot>")
                 .arg(html(fileName))
          << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.text();
}

QString ArquivoReport::styleText()
{
    TextLines lines;
    lines << QStringLiteral("@page { margin: 2cm; }")
          << QStringLiteral("body { font-family: Sora, Verdana, Arial; font-size: 10pt; }")
          << QStringLiteral("thead { display: table-header-group; background: #e5e5e5; }")
          << QStringLiteral("tfoot { display: table-footer-group; }")
          << QStringLiteral("table.tabrelatorio { border: 0; width: 100%; }")
          << QStringLiteral("table.tabrelatorio thead td { padding: 1cm 0; }")
          << QStringLiteral("table.tabdados { border-collapse: collapse; border: 3px solid gray; width: 100%; }")
          << QStringLiteral("table.tabdados th { background: #99ffff; }")
          << QStringLiteral("table.tabdados tfoot td { background: gray; }");
    return lines.text();
}

void GeraArquivoReport(GenerationContext &context)
{
    const PageSnapshot page = context.page();
    OutputTree tree = context.tree();
    const QString text = ArquivoReport::pageText(page, projectHasLogin(context.dados, page));
    // The text is shown before the files are written, so it is visible even when a write fails.
    context.surface.showText(QStringLiteral("Saida"), text);
    tree.writeOrThrow(tree.classicFile(page.fileName() + QStringLiteral(".asp"), text));
    // The style sheet is rewritten with every report page, and all report pages share it.
    tree.writeOrThrow(tree.classicFile(QStringLiteral("rel.css"), ArquivoReport::styleText()));
}
