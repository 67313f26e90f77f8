#pragma once

#include "desktop/DelphiPageModel.h"

#include <QString>

struct GenerationContext;

// `GeraPaginaPas` and `GeraPaginaDfm`: the unit R/PaginaI.pas and the form
// R/PaginaI.dfm of a page of a desktop project (MDI child TFormI): a data
// set over the page's table with its insert, change, delete and refresh
// statements (all values as IBX parameters), one label and one data-aware
// control per field on the form, and the navigation and editing buttons.
class DelphiPageForm
{
  public:
    explicit DelphiPageForm(GenerationContext &context);

    void GeraPaginaPas();
    void GeraPaginaDfm();

    static QString pasText(const DelphiPageModel &model);
    static QString dfmText(const DelphiPageModel &model);

  private:
    GenerationContext &m_context;
};
