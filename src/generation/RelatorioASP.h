#pragma once

#include "generation/ReportPagePlan.h"

#include <QString>

struct GenerationContext;
class PageSnapshot;

// The ASP twins of the report page (`GeraRelatorioASP`) and of the chart
// report (`GeraGraficoASP`): P/N.asp reads the filter page's choices through
// the ASP kit's validating readers, runs one statement through KitComando
// with every value as a parameter and prints the rows with listatabela2 /
// listatabela3 (and, for a chart, grafico of graphpie.asp, graphbarras.asp or
// graphlinha.asp); the filter page P/filtro_N.asp comes with it when the page
// has a filter.
class RelatorioASP
{
  public:
    // The page's text; empty with *refusal set when it cannot be built.
    static QString text(const PageSnapshot &page, ReportPagePlan::Kind kind, bool debugSql, QString *refusal);
};

void GeraRelatorioASP(GenerationContext &context);
void GeraGraficoASP(GenerationContext &context);
