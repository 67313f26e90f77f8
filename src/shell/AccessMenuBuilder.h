#pragma once

#include <QVariant>

class TDados;

// "Gerar Menu Acesso": the generated site checks access against the MENU
// table of the application database; every page of the page list that has
// no row there for the system (ITEM = NOMEARQUIVO) gets one, with its title
// as description, active. Written through `MenuOrigem` on `BancoFirebird`,
// whose rules stamp and commit each row. A refusal has been shown and ends
// the run; database errors are thrown. Returns how many rows were added.
class AccessMenuBuilder
{
  public:
    explicit AccessMenuBuilder(TDados &dados) : m_dados(dados) {}

    int build(const QVariant &system);

  private:
    TDados &m_dados;
};
