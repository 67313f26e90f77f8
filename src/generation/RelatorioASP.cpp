/*
 * Generates the ASP report and chart report pages. GeraRelatorioASP and GeraGraficoASP both go
 * through generate, which asks RelatorioASP::text for the page, writes it with ReportFiles, writes
 * the page's JavaScript libraries and adds the filter page when filters exist. text reads a
 * ReportPagePlan and builds the statement through ReportQuery. It then lays out a VBScript
 * prologue, the head, the header, the summary rows, an optional chart and the row table.
 */
#include "generation/RelatorioASP.h"

#include "generation/AspPageText.h"
#include "generation/FiltroASP.h"
#include "generation/GenerationContext.h"
#include "generation/JavaScriptLibraryFiles.h"
#include "generation/PageSnapshot.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ReportQuery.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

// Shorthand for AspPageText::literal, used for every value written into a VBScript assignment.
QString vb(const QString &text)
{
    return AspPageText::literal(text);
}

} // namespace

// On a failed plan this returns empty text. Callers detect failure through a non-empty refusal,
// not through the empty text.
QString RelatorioASP::text(const PageSnapshot &page, ReportPagePlan::Kind kind, bool debugSql, QString *refusal)
{
    ReportPagePlan plan;
    if (!plan.read(page, kind, refusal))
        return QString();
    // A chart uses the Chart placeholder set and a report the Report set. Both fill SQL and
    // parametros, which KitRelatorioLinhas reads further down.
    const ReportQuery query(page, *plan.block, plan.filters,
                            plan.chart ? ReportQuery::Placeholders::Chart : ReportQuery::Placeholders::Report,
                            ReportLanguage::Asp);
    // Grouped reports include tabelaslist3.asp for listatabela3, and the others include
    // tabelaslist2.asp. A chart also includes plan.graphFile() with ".asp" appended.
    QStringList includes{plan.grouped ? QStringLiteral("tabelaslist3.asp") : QStringLiteral("tabelaslist2.asp")};
    if (plan.chart)
        includes << plan.graphFile() + QStringLiteral(".asp");
    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));
    const QString fileName = page.fileName();

    TextLines lines;
    lines << ReportPageText::prologueASP(page, QStringLiteral("/"), includes) << ReportFilters::postedValuesASP(plan.filters);
    // With a link name "CLIENTE" this writes "xCLIENTE = KitChaveAtitude()", which assigns the
    // requested key before the statement is built.
    if (!plan.link.isEmpty())
        lines << QStringLiteral("x%1 = KitChaveAtitude()").arg(plan.link);
    // retorno is a lower-cased path joined to arquivo at run time. For example, CAMINHO "Vendas"
    // and file "Rel1" give "/vendas/rel1/" & arquivo, which is "/vendas/rel1/Rel1", since arquivo
    // keeps its case.
    lines << QStringLiteral("Server.ScriptTimeout = 180")
          << QStringLiteral("Dim titulorelatorio, arquivo, nometab, retorno, SQL, parametros, tabela, tabela2, tabela3")
          << QStringLiteral("Dim titulo, tipos, campos, Grupo, resumo")
          << QStringLiteral("titulorelatorio = %1").arg(vb(titulo)) << QStringLiteral("arquivo = %1").arg(vb(fileName))
          << QStringLiteral("nometab = %1").arg(vb(plan.block->name()))
          << QStringLiteral("retorno = %1 & arquivo")
                 .arg(vb(QStringLiteral("/") + page.page.trimmed(QStringLiteral("CAMINHO")).toLower() + u'/' +
                         fileName.toLower() + u'/'))
          << query.statements() << QStringLiteral("tabela = KitRelatorioLinhas(SQL, parametros)");
    // grafico takes three row sets, so the chart passes the same rows three times.
    if (plan.chart)
        lines << QStringLiteral("tabela2 = tabela") << QStringLiteral("tabela3 = tabela");
    lines << QStringLiteral("%>");

    QStringList scripts;
    if (plan.chart)
        scripts << QStringLiteral("/assets/chartjs/chart.min.js");
    lines << ReportPageText::head(page, titulo,
                                  {QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/tabelarel.css")},
                                  scripts, page.charset())
          << QStringLiteral("</head>") << QStringLiteral("<body>");
    // In debug mode the statement and its parameters are printed at the top of the body.
    if (debugSql)
        lines << QStringLiteral("<%= KitRelatorioDepurar(SQL, parametros) %>");
    const QString back =
        plan.filters.isEmpty() ? QString() : QStringLiteral("filtro_") + fileName.toLower() + QStringLiteral(".asp");
    lines << QStringLiteral("<div class=\"container-fluid kit-relatorio\">") << ReportPageText::printBar(back)
          << QStringLiteral("<table class=\"kit-relatorio-moldura\">")
          << QStringLiteral("<thead><tr><td><div class=\"cabecalho-print\">%1</div></td></tr></thead>")
                 .arg(AspPageText::include(QStringLiteral("/cabecalhorelatorio.asp")))
          << QStringLiteral("<tbody>") << QStringLiteral("<tr class=\"titulo\"><td><%= KitH(titulorelatorio) %></td></tr>");
    if (plan.chart)
        lines << QStringLiteral("<tr><td><h5 class=\"text-center\">%1</h5></td></tr>").arg(ReportPageText::html(plan.graphValue));
    lines << ReportPageText::summaryRows(page, plan.filters, ReportLanguage::Asp);
    if (plan.chart) {
        lines << QStringLiteral("<tr><td><hr><div class=\"page-container\"><div class=\"content-wrap kit-grafico-area\">");
        // Only "Pizza" and "Barras" write a canvas here. Any other graph value goes straight to
        // the grafico call.
        if (plan.graph == QLatin1String("Pizza"))
            lines << QStringLiteral("<canvas id=\"cvs\" width=\"800\" height=\"300\">[No canvas support]</canvas>");
        else if (plan.graph == QLatin1String("Barras"))
            lines << QStringLiteral("<div id=\"rgraph-demo-html\"><div style=\"display: inline-block; padding-left: 35px\">"
                                    "<canvas id=\"cvs\" width=\"950\" height=\"250\">[No canvas support]</canvas></div></div>");
        lines << QStringLiteral("<%= grafico(tabela, tabela2, tabela3, %1, %2) %>").arg(vb(plan.graphLabel), vb(plan.graphValue))
              << QStringLiteral("</div></div></td></tr>");
    }
    // A pie chart replaces the table. Bars, other graphs and plain reports also print the rows.
    if (!plan.chart || plan.graph != QLatin1String("Pizza")) {
        lines << QStringLiteral("<tr><td>") << QStringLiteral("<%")
              << ReportPageText::columnArrays(plan.listed, ReportLanguage::Asp)
              << QStringLiteral("Response.Write %1(tabela, campos, titulo, resumo, Grupo, tipos)")
                     .arg(plan.grouped ? QStringLiteral("listatabela3") : QStringLiteral("listatabela2"))
              << QStringLiteral("%>") << QStringLiteral("</td></tr>");
    }
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</div>")
          << AspPageText::include(QStringLiteral("/rodape.asp")) << QStringLiteral("</body>") << QStringLiteral("</html>")
          << AspPageText::signature();
    return lines.text();
}

namespace {

// The refusal is checked before anything is written, so a refused page gets no page, library or
// filter file from this function.
void generate(GenerationContext &context, ReportPagePlan::Kind kind)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = RelatorioASP::text(page, kind, context.dados.session().xDebug, &refusal);
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".asp"), text, true, ReportLanguage::Asp);
    OutputTree tree = context.tree();
    JavaScriptLibraryFiles::write(tree, context.dados.interaction(), page.javaScripts, ReportFiles::failureMessage);
    if (!ReportFilters::of(page).isEmpty())
        GeraFiltroASP(context, page);
}

} // namespace

void GeraRelatorioASP(GenerationContext &context)
{
    generate(context, ReportPagePlan::Kind::Report);
}

void GeraGraficoASP(GenerationContext &context)
{
    generate(context, ReportPagePlan::Kind::Chart);
}
