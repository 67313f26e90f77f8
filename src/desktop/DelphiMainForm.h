#pragma once

#include "desktop/DelphiMenu.h"

#include <QString>

struct GenerationContext;

// `GeraPrincipalDfm` and `GeraPrincipalPas`: the MDI main form of a desktop
// project, R/xPrincipal.DFM and R/xPrincipal.PAS (TPrincipal), with the
// menu of the project's MENU rows; each sub-entry opens its page's form.
class DelphiMainForm
{
  public:
    explicit DelphiMainForm(GenerationContext &context);

    void GeraPrincipalDfm(const DelphiMenu &menu);
    void GeraPrincipalPas(const DelphiMenu &menu);

    static QString dfmText(const DelphiMenu &menu, const QString &titulo);
    static QString pasText(const DelphiMenu &menu);

  private:
    GenerationContext &m_context;
};
