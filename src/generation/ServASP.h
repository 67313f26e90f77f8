#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraServASP`: <file>_serv.asp, the ASP listing's data: at most 20000
// rows of the page's first block as DataTables JSON, built by hand, for the
// browser to page, order and search. Session values and filters reach SQL as
// ADO parameters.
class ServASP
{
  public:
    static const QString failureMessage;

    static QString text(const PageSnapshot &page, QString *refusal);
};

void GeraServASP(GenerationContext &context);
