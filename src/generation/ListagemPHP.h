#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraListagemPHP`: <file>.php, the listing page of an ordinary page: a
// server-fed DataTables grid over the page's first block with its action
// column, footer searches, date and interval filters, the "Novo Registro"
// button and, for an on-line page, the change bell. Also writes the page's
// JavaScript library files and, on-line, the check endpoint.
class ListagemPHP
{
  public:
    static const QString failureMessage;
    static const QString noListedFieldMessage;

    // Some field of some block of the page is listed (MARCADO other than "N").
    static bool hasListedField(const PageSnapshot &page);

    // The page's text; empty with *refusal set when the page cannot be built.
    static QString text(const PageSnapshot &page, const QString &versionText, QString *refusal);
};

// Writes the listing, its JavaScript files and (on-line pages) the check
// endpoint; shows the refusal and writes nothing when the page has no
// listed field.
void GeraListagemPHP(GenerationContext &context);

// Writes a listing of either flavour (text, or the refusal shown instead),
// the page's JavaScript library files and, on an on-line page, its check
// endpoint through writeCheck.
void writeListingFiles(GenerationContext &context, const PageSnapshot &page, const QString &text,
                       const QString &refusal, const QString &extension, const QString &failureMessage,
                       void (*writeCheck)(GenerationContext &, const PageSnapshot &));
