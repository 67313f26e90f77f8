#pragma once

#include <QString>

class TDados;

// "Excluir Página" of the page pop-up: asks, then deletes the current page
// through `Paginas`, whose lock rule may refuse.
class PageCommands
{
  public:
    static const QString deleteQuestion; // "Deseja Realmente Excluir a Página?\r" + TITULO
    static const QString confirmationTitle; // "Confirmação"

    explicit PageCommands(TDados &dados) : m_dados(dados) {}

    // True when the page was deleted. Database errors are thrown.
    bool excluirPagina();

  private:
    TDados &m_dados;
};
