#pragma once

#include <QString>

struct GenerationContext;
struct ProjectSnapshot;

// `GeraArquivosPas` and `GeraArquivosDfm`: the data module of a desktop
// project, R/arquivos.pas and R/arquivos.dfm (TDados with the IBX database
// and transaction). At start the module reads the connection from config.ini
// beside the program, section "sgbd" (usuario, password, banco), or the
// "main" section the project file's config.ini is written with.
class DelphiDataModule
{
  public:
    explicit DelphiDataModule(GenerationContext &context);

    void GeraArquivosPas();
    void GeraArquivosDfm();

    static QString pasText();
    static QString dfmText(const ProjectSnapshot &project);

  private:
    GenerationContext &m_context;
};
