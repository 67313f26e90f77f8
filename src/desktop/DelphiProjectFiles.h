#pragma once

#include "desktop/DelphiMenu.h"

#include <QString>

struct GenerationContext;
struct ProjectSnapshot;

// `GeraProjetoDelphi`: the program file R/ProjetoJ.DPR, and, only when they
// are missing, R/config.ini (the connection settings) and R/Global.pas, the
// support unit every generated unit uses (`CarregaFigura`, `CaminhoFigura`,
// `AjustaControle`, `LeftClip`): a project without it would not compile.
class DelphiProjectFiles
{
  public:
    explicit DelphiProjectFiles(GenerationContext &context);

    void GeraProjetoDelphi(const DelphiMenu &menu);

    static QString dprText(int projeto, const DelphiMenu &menu);
    static QString configText(const ProjectSnapshot &project);
    static QString globalText();

  private:
    GenerationContext &m_context;
};
