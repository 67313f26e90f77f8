/*
 * Maps each GeneratorId to the callable that produces its files, so the driver can look up
 * generators by id. Most entries are free Gera functions taking the generation context. A few are
 * lambdas that build a writer object over the context for that one call and then invoke its
 * generating method. The desktop generators are added in the middle of the list through their own
 * registration function.
 */
#include "generation/GeneratorRegistry.h"

#include "desktop/DelphiGenerators.h"
#include "generation/ArquivoReport.h"
#include "generation/ArquivosGrafico.h"
#include "generation/ArquivosSenha.h"
#include "generation/DadosASP.h"
#include "generation/DadosPHP.h"
#include "generation/DashboardASP.h"
#include "generation/DashboardPHP.h"
#include "generation/EtiquetaASP.h"
#include "generation/EtiquetaPHP.h"
#include "generation/FichaASP.h"
#include "generation/FichaForms.h"
#include "generation/FichaPHP.h"
#include "generation/FormularioASP.h"
#include "generation/FormularioPHP.h"
#include "generation/ListagemASP.h"
#include "generation/ListagemPHP.h"
#include "generation/PaginaAspx.h"
#include "generation/RelatorioASP.h"
#include "generation/RelatorioMDASP.h"
#include "generation/RelatorioMDPHP.h"
#include "generation/RelatorioPHP.h"
#include "generation/ServASP.h"
#include "generation/ServPHP.h"
#include "generation/SubDadosASP.h"
#include "generation/SubDadosPHP.h"
#include "generation/WapPages.h"

// The page templates register here as they are built, one line each:
//     registry.add(GeneratorId::ListagemPHP, GeraListagemPHP);
// Until then the driver reports each one it needs as not yet available.
void registerStandardGenerators(GeneratorRegistry &registry)
{
    // Each line binds one id to one callable; the PHP and ASP twins of a page kind get separate
    // ids and functions.
    registry.add(GeneratorId::TelaPHP, GeraFormularioPHP);
    registry.add(GeneratorId::TelaASP, GeraFormularioASP);
    registry.add(GeneratorId::ListagemPHP, GeraListagemPHP);
    registry.add(GeneratorId::ServPHP, GeraServPHP);
    registry.add(GeneratorId::DadosPHP, GeraDadosPHP);
    registry.add(GeneratorId::SubDadosPHP, GeraSubDadosPHP);
    registry.add(GeneratorId::ListagemASP, GeraListagemASP);
    registry.add(GeneratorId::ServASP, GeraServASP);
    registry.add(GeneratorId::DadosASP, GeraDadosASP);
    registry.add(GeneratorId::SubDadosASP, GeraSubDadosASP);
    // A fresh ArquivosSenha is built on every call, so no writer state is kept from one generation
    // to the next.
    registry.add(GeneratorId::ArquivosSenha, [](GenerationContext &c) { ArquivosSenha(c).GeraArquivosSenha(); });
    registry.add(GeneratorId::AspNet, [](GenerationContext &c) { PaginaAspx(c).GeraPaginaAspx(); });
    // The three WAP ids each build their own WapPages object and call a different method on it.
    registry.add(GeneratorId::WapIndex, [](GenerationContext &c) { WapPages(c).GeraIndexWap(); });
    registry.add(GeneratorId::WapListagem, [](GenerationContext &c) { WapPages(c).GeraListaWap(); });
    registry.add(GeneratorId::WapLogin, [](GenerationContext &c) { WapPages(c).GeraLoginWap(); });
    // The desktop generators are added here, through the registry passed in, by the function
    // declared in the desktop header.
    registerDesktopGenerators(registry);
    registry.add(GeneratorId::DashboardPHP, GeraDashboardPHP);
    registry.add(GeneratorId::DashboardASP, GeraDashboardASP);
    registry.add(GeneratorId::ArquivosGrafico, GeraArquivosGrafico);
    registry.add(GeneratorId::FichaForms, GeraFichaForms);
    registry.add(GeneratorId::RelatorioPHP, GeraRelatorioPHP);
    // The report's chart generator is registered under its own id, separate from the report page
    // itself.
    registry.add(GeneratorId::GraficoRelatorioPHP, GeraGraficoPHP);
    registry.add(GeneratorId::RelatorioMDPHP, GeraRelatorioMDPHP);
    registry.add(GeneratorId::FichaPHP, GeraFichaPHP);
    registry.add(GeneratorId::EtiquetaPHP, GeraEtiquetaPHP);
    registry.add(GeneratorId::ArquivoReport, GeraArquivoReport);
    registry.add(GeneratorId::RelatorioASP, GeraRelatorioASP);
    registry.add(GeneratorId::GraficoRelatorioASP, GeraGraficoASP);
    registry.add(GeneratorId::RelatorioMDASP, GeraRelatorioMDASP);
    registry.add(GeneratorId::FichaASP, GeraFichaASP);
    // The ASP label generator closes the list; any id not added here is not registered by this
    // function.
    registry.add(GeneratorId::EtiquetaASP, GeraEtiquetaASP);
}
