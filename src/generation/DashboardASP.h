#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraDashboardASP`: extensao/<file>_dashboard.asp, the classic ASP twin of
// the PHP dashboard: the same period filter, charts, lists and look, over the
// ASP session and connection (ADO commands with the period as parameters).
class DashboardASP
{
  public:
    static QString text(const PageSnapshot &page);
};

void GeraDashboardASP(GenerationContext &context);
