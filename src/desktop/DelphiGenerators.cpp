/*
 * Registers the desktop generators and composes GeraMenuDELPHI. GeraMenuDELPHI builds one
 * DelphiMenu from the current menu row and passes it to the project files and main form writers,
 * then writes the data module's unit and form.
 */
#include "desktop/DelphiGenerators.h"

#include "desktop/DelphiDataModule.h"
#include "desktop/DelphiMainForm.h"
#include "desktop/DelphiPageForm.h"
#include "desktop/DelphiProjectFiles.h"
#include "generation/GenerationContext.h"
#include "generation/GeneratorRegistry.h"
#include "generation/MenuRow.h"

void GeraMenuDELPHI(GenerationContext &context)
{
    // The menu is built once, so the project file, the main form and its unit all see the same
    // items.
    const DelphiMenu menu = DelphiMenu::from(MenuRow::current(context.dados));
    DelphiProjectFiles(context).GeraProjetoDelphi(menu);
    DelphiMainForm mainForm(context);
    mainForm.GeraPrincipalDfm(menu);
    mainForm.GeraPrincipalPas(menu);
    DelphiDataModule dataModule(context);
    dataModule.GeraArquivosPas();
    dataModule.GeraArquivosDfm();
}

void registerDesktopGenerators(GeneratorRegistry &registry)
{
    registry.add(GeneratorId::DelphiMenu, GeraMenuDELPHI);
    // The data module and page generators can also run on their own, each on a new object over the
    // given context.
    registry.add(GeneratorId::DelphiArquivosPas, [](GenerationContext &c) { DelphiDataModule(c).GeraArquivosPas(); });
    registry.add(GeneratorId::DelphiArquivosDfm, [](GenerationContext &c) { DelphiDataModule(c).GeraArquivosDfm(); });
    registry.add(GeneratorId::DelphiPaginaPas, [](GenerationContext &c) { DelphiPageForm(c).GeraPaginaPas(); });
    registry.add(GeneratorId::DelphiPaginaDfm, [](GenerationContext &c) { DelphiPageForm(c).GeraPaginaDfm(); });
}
