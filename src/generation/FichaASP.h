#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraFichaASP`: the ASP twin of the record sheet, P/N.asp: the record
// given by "atitude" as a printable sheet (campopuro2 through
// KitLayoutRelatorio) with its detail list; without a record, the blank sheet.
class FichaASP
{
  public:
    static QString text(const PageSnapshot &page, QString *refusal);
};

void GeraFichaASP(GenerationContext &context);
