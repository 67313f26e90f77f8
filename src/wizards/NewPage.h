#pragma once

#include "wizards/NewPageForm.h"

#include <QVariant>

#include <optional>

class TDados;

// "Criar" on the "Nova Página" tab: a PAGINAS row of the current project
// from the form (the file name without accents, the folder from the type),
// posted through `Paginas` so that the page rules give it its defaults and
// stamp; when the form holds a statement, a first (master) table block with
// it. The new page becomes the current row of `Paginas` when the page list
// shows it.
//
// Any failure to write the page (a number that is not one, a refused value,
// a database error) is told as "Erro ao Incluir nova Pagina" and nothing
// more is written; the dialog stays usable. A failing block is told with the
// database's own text.
class NewPage
{
  public:
    static const QString pageError; // "Erro ao Incluir nova Pagina"

    explicit NewPage(TDados &dados) : m_dados(dados) {}

    // The new page's key; nothing when it was not written.
    std::optional<QVariant> create(const NewPageForm &form);

  private:
    std::optional<QVariant> addPage(const NewPageForm &form);
    void addBlock(const QVariant &page, const NewPageForm &form);

    TDados &m_dados;
};
