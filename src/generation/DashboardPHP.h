#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraDashboardPHP`: extensao/<file>_dashboard.php, one chart or ranked
// list per active block of the page, fed by the block's query with the
// period filter's dates as bound parameters. A block whose query fails shows
// an error in its own card; the others still draw. Only users with the view
// right of the page's routine see it.
class DashboardPHP
{
  public:
    static const QString failureMessage;

    static QString text(const PageSnapshot &page, const QString &versionText);
};

void GeraDashboardPHP(GenerationContext &context);

// Writes a dashboard of either flavour into the site's extensao folder.
void writeDashboard(GenerationContext &context, const PageSnapshot &page, const QString &text,
                    const QString &extension);
