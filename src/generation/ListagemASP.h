#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraListagemASP`: <file>.asp, the classic ASP twin of the PHP listing
// page. The grid is filled once from <file>_serv.asp (at most 20000 rows)
// and pages, orders and searches in the browser.
class ListagemASP
{
  public:
    static const QString failureMessage;
    static const QString noPrimaryKeyMessage;

    // The first field of the first block (LINHA below 999, not CAMPOHASH, in
    // the field list's order) is marked as primary key.
    static bool startsWithPrimaryKey(const PageSnapshot &page);

    // The page's text; empty with *refusal set when the page cannot be built.
    static QString text(const PageSnapshot &page, QString *refusal);
};

void GeraListagemASP(GenerationContext &context);
