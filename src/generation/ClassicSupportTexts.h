#pragma once

#include <QString>

struct GenerationContext;

// The texts of "Gerar Página de Funções" besides common.asp: the ADO
// constants, the two style sheets of the classic pages and their template
// engine, shown in the workspace's preview tabs and written into R, where
// common.asp includes adovbs.inc and TemplateObj.asp and the classic pages
// link Default.css and Header.css; and the mask script, shown only.
class ClassicSupportTexts
{
  public:
    explicit ClassicSupportTexts(GenerationContext &context);

    // Shows the five previews and writes the four files (classic family).
    // Write errors end the command (GenerationError).
    void showAndWrite();

  private:
    GenerationContext &m_context;
};
