#pragma once

#include <QString>

class TDados;

// Before the workspace lets go of what the "Cache" box holds (closing the
// main window, opening or creating another project, closing the project),
// it asks "Gravar / Descartar / Cancelar"; held changes are never dropped
// in silence.
class HeldChangesGuard
{
  public:
    static const QString question;
    static const QString title;

    explicit HeldChangesGuard(TDados &dados) : m_dados(dados) {}

    // True when the workspace may go on: nothing was held, or it has been
    // written ("Gravar") or dropped ("Descartar"). False when the person
    // cancelled or the write was refused (its message shown). Database
    // errors are thrown.
    bool settle();

  private:
    TDados &m_dados;
};
