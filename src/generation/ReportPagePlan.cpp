/*
 * Gathers and checks, in one read() call, what a report or chart page needs from a PageSnapshot:
 * the first active block, its filters and listed fields, the chart kind and columns, the master's
 * link column and the grouping flag. Every name that will reach SQL is collected into one
 * GeneratedSqlNames and validated together. The first refusal stops the read with its message.
 * graphFile() then maps the chart kind chosen here to a script name.
 */
#include "generation/ReportPagePlan.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/PageSnapshot.h"
#include "generation/ReportPageText.h"
#include "generation/ReportQuery.h"

const QString ReportPagePlan::chartColumnsMessage =
    QStringLiteral("Necessário preencher Colunas do Grafico e Valores do Grafico\rGeração interrompida");
const QString ReportPagePlan::chartKindMessage =
    QStringLiteral("Necessário preencher em Páginas, Tipo do Grafico (PIZZA, BARRAS, ...)\rGeração Cancelada");
const QString ReportPagePlan::noBlockMessage = QStringLiteral("A página não tem tabela ativa para o relatório.");

namespace {

// "Pizza", "Barras" or "Linha" as written in TIPOGRAFICO, whatever the case.
QString chartKind(const PageSnapshot &page)
{
    // The value is trimmed and lowercased before matching, so " PIZZA " gives "Pizza". Anything
    // else gives an empty string, which read() refuses.
    const QString kind = page.page.trimmed(QStringLiteral("TIPOGRAFICO")).toLower();
    if (kind == QLatin1String("pizza"))
        return QStringLiteral("Pizza");
    if (kind == QLatin1String("linha"))
        return QStringLiteral("Linha");
    if (kind == QLatin1String("barras"))
        return QStringLiteral("Barras");
    return QString();
}

} // namespace

bool ReportPagePlan::read(const PageSnapshot &page, Kind kind, QString *refusal)
{
    auto refuse = [refusal](const QString &message) {
        if (refusal)
            *refusal = message;
        return false;
    };
    // Only the first active block is taken; later active blocks are ignored.
    for (const PageBlock &candidate : page.blocks)
        if (candidate.isActive() && !block)
            block = &candidate;
    chart = kind == Kind::Chart;
    // The chart checks come before the block check, so a chart page without an active block is
    // refused with chartColumnsMessage rather than noBlockMessage.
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

    filters = ReportFilters::of(page);
    listed = ReportQuery::listedFields(*block);
    const ReportQuery query(page, *block, filters, ReportQuery::Placeholders::Report);
    GeneratedSqlNames names;
    query.check(names);
    if (chart) {
        names.require(graphLabel, QStringLiteral("coluna do gráfico"));
        names.require(graphValue, QStringLiteral("valor do gráfico"));
    }
    // An active block was found above, so blocks is not empty here.
    const PageBlock &last = page.blocks.last();
    if (last.isMaster()) {
        link = last.row.trimmed(QStringLiteral("CAMPOLIGACAO"));
        if (!link.isEmpty())
            names.require(link, QStringLiteral("campo de ligação"));
    }
    if (!names.valid())
        return refuse(names.message());
    // grouped() returns false both when no field has a GRUPO and when one is bad, so only the
    // refusal text tells the two apart.
    QString groupRefusal;
    grouped = ReportPageText::grouped(listed, &groupRefusal);
    if (!groupRefusal.isEmpty())
        return refuse(groupRefusal);
    return true;
}

QString ReportPagePlan::graphFile() const
{
    // Anything other than Pizza or Linha, an empty graph included, gives graphbarras.
    return graph == QLatin1String("Pizza")   ? QStringLiteral("graphpie")
           : graph == QLatin1String("Linha") ? QStringLiteral("graphlinha")
                                             : QStringLiteral("graphbarras");
}
