#pragma once

#include <QSet>
#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraRelatorioMDASP`: the ASP twin of the master-detail report, P/N.asp:
// each chosen master record as a read-only form (campopuro through
// KitLayoutRelatorio), followed by the lists of its detail blocks; the filter
// page comes with it when the page has a filter.
class RelatorioMDASP
{
  public:
    // procedures: the page's detail blocks that are selectable procedures.
    static QString text(const PageSnapshot &page, bool debugSql, QString *refusal, const QSet<QString> &procedures = {});
};

void GeraRelatorioMDASP(GenerationContext &context);
