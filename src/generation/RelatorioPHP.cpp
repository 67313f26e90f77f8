#include "generation/RelatorioPHP.h"

#include "generation/FiltroPHP.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/GenerationContext.h"
#include "generation/JavaScriptLibraryFiles.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"
#include "generation/ReportFiles.h"
#include "generation/ReportPageText.h"
#include "generation/ReportQueryPHP.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

const QString RelatorioPHP::chartColumnsMessage =
    QStringLiteral("Necessário preencher Colunas do Grafico e Valores do Grafico\rGeração interrompida");
const QString RelatorioPHP::chartKindMessage =
    QStringLiteral("Necessário preencher em Páginas, Tipo do Grafico (PIZZA, BARRAS, ...)\rGeração Cancelada");
const QString RelatorioPHP::noBlockMessage = QStringLiteral("A página não tem tabela ativa para o relatório.");

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// "Pizza", "Barras" or "Linha" as written in TIPOGRAFICO, whatever the case.
QString chartKind(const PageSnapshot &page)
{
    const QString kind = page.page.trimmed(QStringLiteral("TIPOGRAFICO")).toLower();
    if (kind == QLatin1String("pizza"))
        return QStringLiteral("Pizza");
    if (kind == QLatin1String("linha"))
        return QStringLiteral("Linha");
    if (kind == QLatin1String("barras"))
        return QStringLiteral("Barras");
    return QString();
}

const PageBlock *firstActive(const PageSnapshot &page)
{
    for (const PageBlock &block : page.blocks)
        if (block.isActive())
            return &block;
    return nullptr;
}

} // namespace

QString RelatorioPHP::text(const PageSnapshot &page, Kind kind, bool debugSql, const QString &versionText,
                           QString *refusal)
{
    auto refuse = [refusal](const QString &message) {
        if (refusal)
            *refusal = message;
        return QString();
    };
    const PageBlock *block = firstActive(page);
    const bool chart = kind == Kind::Chart;
    QString graphLabel, graphValue, graph;
    if (chart) {
        graphLabel = block ? block->row.trimmed(QStringLiteral("GRAPH_LABEL")) : QString();
        graphValue = block ? block->row.trimmed(QStringLiteral("GRAPH_VALOR")) : QString();
        if (graphLabel.isEmpty() || graphValue.isEmpty())
            return refuse(chartColumnsMessage);
        graph = chartKind(page);
        if (graph.isEmpty())
            return refuse(chartKindMessage);
    }
    if (!block)
        return refuse(noBlockMessage);

    const QList<ReportFilter> filters = ReportFilters::of(page);
    const QList<RepositoryRow> listed = ReportQueryPHP::listedFields(*block);
    const ReportQueryPHP query(page, *block, filters,
                               chart ? ReportQueryPHP::Placeholders::Chart : ReportQueryPHP::Placeholders::Report);
    GeneratedSqlNames names;
    query.check(names);
    if (chart) {
        names.require(graphLabel, QStringLiteral("coluna do gráfico"));
        names.require(graphValue, QStringLiteral("valor do gráfico"));
    }
    if (!names.valid())
        return refuse(names.message());
    QString groupRefusal;
    const bool isGrouped = ReportPageText::grouped(listed, &groupRefusal);
    if (!groupRefusal.isEmpty())
        return refuse(groupRefusal);

    const QString root = QStringLiteral("../../");
    const QString list = isGrouped ? QStringLiteral("listatabela3") : QStringLiteral("listatabela2");
    QStringList includes{isGrouped ? QStringLiteral("tabelaslist3.php") : QStringLiteral("tabelaslist2.php")};
    if (chart)
        includes << QStringLiteral("graph%1.php").arg(graph == QLatin1String("Pizza")    ? QStringLiteral("pie")
                                                      : graph == QLatin1String("Linha") ? QStringLiteral("linha")
                                                                                         : QStringLiteral("barras"));
    const QString titulo = page.page.trimmed(QStringLiteral("TITULO"));
    const QString fileName = page.fileName();

    TextLines lines;
    lines << ReportPageText::prologue(page, root, includes) << ReportFilters::postedValuesPHP(filters);
    const PageBlock &last = page.blocks.last();
    const QString link = last.row.trimmed(QStringLiteral("CAMPOLIGACAO"));
    if (last.isMaster() && !link.isEmpty()) {
        GeneratedSqlNames linkName;
        linkName.require(link, QStringLiteral("campo de ligação"));
        if (!linkName.valid())
            return refuse(linkName.message());
        lines << QStringLiteral("$%1 = kit_chave_atitude();").arg(link);
    }
    lines << QStringLiteral("?>");

    QStringList styles{QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/tabelarel.css")};
    QStringList scripts;
    if (chart)
        scripts << QStringLiteral("/assets/chartjs/chart.min.js");
    lines << ReportPageText::head(page, titulo, styles, scripts) << QStringLiteral("</head>");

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

    const QString back = filters.isEmpty() ? QString() : QStringLiteral("filtro_") + fileName.toLower() + QStringLiteral(".php");
    lines << QStringLiteral("<main class=\"container-fluid kit-relatorio\">") << ReportPageText::printBar(back)
          << QStringLiteral("<table class=\"kit-relatorio-moldura\">")
          << QStringLiteral("<thead><tr><td><div class=\"cabecalho-print\"><?php include __DIR__ . \"/../../cabecalhorelatorio.php\"; ?></div></td></tr></thead>")
          << QStringLiteral("<tbody>")
          << QStringLiteral("<tr class=\"titulo\"><td><h1><?= kit_h($titulorelatorio) ?></h1></td></tr>");
    if (chart)
        lines << QStringLiteral("<tr><td><h2 class=\"h5 text-center\">%1</h2></td></tr>").arg(ReportPageText::html(graphValue));
    lines << ReportPageText::summaryRows(page, filters);

    if (chart) {
        lines << QStringLiteral("<tr><td><hr><div class=\"page-container\"><div class=\"content-wrap kit-grafico-area\">");
        if (graph == QLatin1String("Pizza"))
            lines << QStringLiteral("<canvas id=\"cvs\" width=\"800\" height=\"300\">[No canvas support]</canvas>");
        else if (graph == QLatin1String("Barras"))
            lines << QStringLiteral("<div id=\"rgraph-demo-html\"><div style=\"display: inline-block; padding-left: 35px\">"
                                    "<canvas id=\"cvs\" width=\"950\" height=\"250\">[No canvas support]</canvas></div></div>");
        lines << QStringLiteral("<?php echo grafico($tabela, $tabela2, $tabela3, %1, %2); ?>")
                     .arg(php(graphLabel), php(graphValue))
              << QStringLiteral("</div></div></td></tr>");
    }
    if (!chart || graph != QLatin1String("Pizza")) {
        lines << QStringLiteral("<tr><td>") << QStringLiteral("<?php") << ReportPageText::columnArrays(listed);
        if (isGrouped)
            lines << QStringLiteral("echo listatabela3($tabela, $campos, $titulo, $resumo, $Grupo, $tipos );");
        else
            lines << QStringLiteral("echo %1($tabela, $campos, $titulo, $resumo, $Grupo, $tipos );").arg(list);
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
    if (!refusal.isEmpty()) {
        ReportFiles::refuse(context, refusal);
        return;
    }
    ReportFiles::writePage(context, page, page.fileName() + QStringLiteral(".php"), text, true);
    OutputTree tree = context.tree();
    JavaScriptLibraryFiles::write(tree, context.dados.interaction(), page.javaScripts, ReportFiles::failureMessage);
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
