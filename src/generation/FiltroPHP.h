#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraFiltroPHP`: P/filtro_N.php, the filter page in front of a report,
// chart report or master-detail report: one widget of the site library per
// filter field, in rows by LINHA, posted to N.php.
class FiltroPHP
{
  public:
    static QString text(const PageSnapshot &page, const QString &versionText);
};

void GeraFiltroPHP(GenerationContext &context, const PageSnapshot &page);
