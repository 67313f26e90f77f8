#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraServPHP`: <file>_serv.php, the listing grid's data endpoint in the
// DataTables server-side protocol. Every request value reaches SQL as a
// bound parameter; names in the statements come from the generator only,
// the requested order column through the column map.
class ServPHP
{
  public:
    static const QString failureMessage;

    // The endpoint's text; empty with *refusal set when a name the
    // statements need is not a plain identifier.
    static QString text(const PageSnapshot &page, const QString &versionText, QString *refusal);

    // <file>_exportar.php: the listing as CSV, streamed row by row through
    // the _serv endpoint's own search, order and rights.
    static QString exportFileName(const PageSnapshot &page);
    static QString exportText(const PageSnapshot &page, const QString &versionText);
};

void GeraServPHP(GenerationContext &context);
