#pragma once

#include "generation/ReportPagePlan.h"

#include <QString>

struct GenerationContext;
class PageSnapshot;

// The report page of a "Relatório" page (`GeraRelatorioPHP`) and the chart
// report of a "Grafico" page (`GeraGraficoPHP`): P/N.php reads the filter
// page's choices, runs one parameterised statement and prints the rows with
// the site library's lists (and, for a chart, draws it with Chart.js); the
// filter page P/filtro_N.php comes with it when the page has a filter.
class RelatorioPHP
{
  public:
    using Kind = ReportPagePlan::Kind;

    // The page's text; empty with *refusal set when it cannot be built.
    static QString text(const PageSnapshot &page, Kind kind, bool debugSql, const QString &versionText,
                        QString *refusal);
};

void GeraRelatorioPHP(GenerationContext &context);
void GeraGraficoPHP(GenerationContext &context);
