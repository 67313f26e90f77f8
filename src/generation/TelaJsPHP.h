#pragma once

#include <QString>

struct FormScan;
struct GenerationContext;
class PageSnapshot;
struct PageBlock;

// <NOME>_tela_js.php: the JSON record of one child row of a detail block,
// asked by the record form's dialog when a row's edit button is clicked. It
// answers only a signed-in session, takes the row key as a whole number and
// binds it, and answers 400, 404 or 500 with a JSON error otherwise.
class TelaJsPHP
{
  public:
    static const QString failureMessage;

    // Throws FormRefusal for a lookup field without source, key or shown column.
    static QString text(const PageSnapshot &page, const PageBlock &block);
    static QString fileName(const PageBlock &block);
};

// `GeraTelaJsPHP`: writes the endpoint of an editable detail block into the
// page folder.
bool GeraTelaJsPHP(GenerationContext &context, const PageSnapshot &page, const PageBlock &block);
