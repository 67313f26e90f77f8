#pragma once

#include "generation/RepositoryRow.h"

#include <QString>
#include <QStringList>

struct GenerationContext;
class PageSnapshot;

// `GeraFichaForms`: the printable form sheet of a "Ficha Forms" page
// (P/<file>.php). For every row of the first block's query it prints the
// sheet's header, then the page's fields by tab and group: the group's name
// written vertically beside its fields, each field a bordered cell with its
// item number, label and the record's value formatted by kind.
//
// The sheet is a page of the site like the others: signed-in users with the
// view right of its routine only; the record key "atitude" is a whole number
// and reaches the query as a parameter (":ATITUDE", or "$atitude" in older
// queries); every value is escaped where it is printed.
class FichaForms
{
  public:
    static const QString failureMessage;

    // The page's text; empty with *refusal set when a name that goes into
    // SQL (a lookup's table or column) is not a plain identifier.
    static QString text(const PageSnapshot &page, const QString &versionText, QString *refusal);

    // The lines of one field's cell (a lookup's value comes from the site's
    // query of its source table).
    static QStringList cell(const RepositoryRow &field);
};

void GeraFichaForms(GenerationContext &context);
