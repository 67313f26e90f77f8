/*
 * Builds the PHP page of a "Relatório" or "Grafico" page and writes it with its companions. text()
 * reads a ReportPagePlan and a ReportQuery over the same block and filters. It then assembles a
 * prologue that reads the posted filter values, the head, a PHP block that runs the statement into
 * $tabela, and a printable table holding the title, the filter summary, the chart (for chart
 * pages) and the list. generate() shows a refusal instead of writing; otherwise it writes P/N.php,
 * the page's JavaScript libraries and, when the page has filters, the filter page.
 */
#include "generation/RelatorioPHP.h"

#include "generation/FiltroPHP.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/JavaScriptLibraryFiles.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ReportQuery.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

namespace {

// Shorthand for ScriptLiteral::php, used for every title, file name and statement embedded in the
// generated PHP.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

} // namespace

QString RelatorioPHP::text(const PageSnapshot &page, Kind kind, bool debugSql, const QString &versionText,
                           QString *refusal)
{
    ReportPagePlan plan;
    // On failure the text is empty; generate() decides by the refusal text set here, not by the
    // emptiness of the result.
    if (!plan.read(page, kind, refusal))
        return QString();
    const PageBlock *block = plan.block;
    const bool chart = plan.chart;
    const QString &graph = plan.graph;
    const QList<ReportFilter> &filters = plan.filters;
    // Chart pages ask for chart placeholders and other pages for report placeholders; the same
    // filters feed the statement and the posted-value readers written below.
    const ReportQuery query(page, *block, filters,
                            chart ? ReportQuery::Placeholders::Chart : ReportQuery::Placeholders::Report);
    const bool isGrouped = plan.grouped;
    const QString root = QStringLiteral("../../");
    // Grouped plans include tabelaslist3.php and later call listatabela3; ungrouped ones include
    // tabelaslist2.php and call listatabela2, so the include and the call must change together.
    QStringList includes{isGrouped ? QStringLiteral("tabelaslist3.php") : QStringLiteral("tabelaslist2.php")};
    if (chart)
        includes << plan.graphFile() + QStringLiteral(".php");
    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));
    const QString fileName = page.fileName();

    TextLines lines;
    lines << ReportPageText::prologue(page, root, includes) << ReportFilters::postedValuesPHP(filters);
    // When the plan names a link variable, that PHP variable receives kit_chave_atitude() before
    // the body is written.
    if (!plan.link.isEmpty())
        lines << QStringLiteral("$%1 = kit_chave_atitude();").arg(plan.link);
    lines << QStringLiteral("?>");

    QStringList styles{QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/tabelarel.css")};
    QStringList scripts;
    if (chart)
        scripts << QStringLiteral("/assets/chartjs/chart.min.js");
    lines << ReportPageText::head(page, titulo, styles, scripts) << QStringLiteral("</head>");

    // $retorno joins "/", the lowercased CAMINHO, "/", the lowercased file name and "/" with the
    // original $arquivo; e.g. CAMINHO "Vendas" and file "Rel" give "/vendas/rel/Rel".
    lines << QStringLiteral("<body>") << QStringLiteral("<?php") << QStringLiteral("set_time_limit(180);")
          << QStringLiteral("$titulorelatorio = %1;").arg(php(titulo))
          << QStringLiteral("$arquivo = %1;").arg(php(fileName))
          << QStringLiteral("$nometab = %1;").arg(php(block->name()))
          << QStringLiteral("$retorno = %1 . $arquivo;")
                 .arg(php(QStringLiteral("/") + page.page.trimmed(QStringLiteral("CAMINHO")).toLower() + u'/' +
                          fileName.toLower() + u'/'))
          << query.statements();
    if (debugSql)
        lines << QStringLiteral("echo kit_relatorio_depurar($SQL, $parametros);");
    lines << QStringLiteral("$tabela = kit_relatorio_linhas($pdo, $SQL, $parametros);");
    if (chart)
        lines << QStringLiteral("$tabela2 = $tabela;") << QStringLiteral("$tabela3 = $tabela;");
    lines << QStringLiteral("?>");

    // Without filters printBar gets an empty target; e.g. file "Vendas" with filters points back
    // to "filtro_vendas.php".
    const QString back = filters.isEmpty() ? QString() : QStringLiteral("filtro_") + fileName.toLower() + QStringLiteral(".php");
    lines << QStringLiteral("<main class=\"container-fluid kit-relatorio\">") << ReportPageText::printBar(back)
          << QStringLiteral("<table class=\"kit-relatorio-moldura\">")
          << QStringLiteral("<thead><tr><td><div class=\"cabecalho-print\"><?php include __DIR__ . \"/../../cabecalhorelatorio.php\"; ?></div></td></tr></thead>")
          << QStringLiteral("<tbody>")
          << QStringLiteral("<tr class=\"titulo\"><td><h1><?= kit_h($titulorelatorio) ?></h1></td></tr>");
    if (chart)
        lines << QStringLiteral("<tr><td><h2 class=\"h5 text-center\">%1</h2></td></tr>").arg(ReportPageText::html(plan.graphValue));
    lines << ReportPageText::summaryRows(page, filters);

    if (chart) {
        lines << QStringLiteral("<tr><td><hr><div class=\"page-container\"><div class=\"content-wrap kit-grafico-area\">");
        // Only Pizza and Barras get a canvas here; any other graph kind still emits the grafico()
        // call without one.
        if (graph == QLatin1String("Pizza"))
            lines << QStringLiteral("<canvas id=\"cvs\" width=\"800\" height=\"300\">[No canvas support]</canvas>");
        else if (graph == QLatin1String("Barras"))
            lines << QStringLiteral("<div id=\"rgraph-demo-html\"><div style=\"display: inline-block; padding-left: 35px\">"
                                    "<canvas id=\"cvs\" width=\"950\" height=\"250\">[No canvas support]</canvas></div></div>");
        lines << QStringLiteral("<?php echo grafico($tabela, $tabela2, $tabela3, %1, %2); ?>")
                     .arg(php(plan.graphLabel), php(plan.graphValue))
              << QStringLiteral("</div></div></td></tr>");
    }
    // Pizza charts show no row list; report pages and every other chart kind print the rows under
    // the chart.
    if (!chart || graph != QLatin1String("Pizza")) {
        // The arrays written by columnArrays must precede the echo, which hands $campos, $titulo,
        // $resumo, $Grupo and $tipos to the list function.
        lines << QStringLiteral("<tr><td>") << QStringLiteral("<?php") << ReportPageText::columnArrays(plan.listed)
              << QStringLiteral("echo %1($tabela, $campos, $titulo, $resumo, $Grupo, $tipos );")
                     .arg(isGrouped ? QStringLiteral("listatabela3") : QStringLiteral("listatabela2"));
        lines << QStringLiteral("?>") << QStringLiteral("</td></tr>");
    }
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>") << QStringLiteral("</main>")
          << QStringLiteral("<?php include __DIR__ . \"/../../rodape.php\"; ?>") << QStringLiteral("</body>")
          << QStringLiteral("</html>") << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

namespace {

void generate(GenerationContext &context, RelatorioPHP::Kind kind)
{
    const PageSnapshot page = context.page();
    QString refusal;
    const QString text = RelatorioPHP::text(page, kind, context.dados.session().xDebug,
                                            context.dados.session().versionText, &refusal);
    // A refusal stops everything, so no page, libraries or filter page are written for it.
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    // main is true, so this page's text is also shown in the "Saida" view.
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".php"), text, true);
    OutputTree tree = context.tree();
    JavaScriptLibraryFiles::write(tree, context.dados.interaction(), page.javaScripts, ReportFiles::failureMessage);
    // The filter page is written from ReportFilters::of, the full filter list, whenever that list
    // is not empty.
    if (!ReportFilters::of(page).isEmpty())
        GeraFiltroPHP(context, page);
}

} // namespace

void GeraRelatorioPHP(GenerationContext &context)
{
    generate(context, RelatorioPHP::Kind::Report);
}

void GeraGraficoPHP(GenerationContext &context)
{
    generate(context, RelatorioPHP::Kind::Chart);
}
