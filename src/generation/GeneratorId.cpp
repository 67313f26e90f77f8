/*
 * Gives each GeneratorId the label the user sees in messages about a generator. The ASP and PHP
 * variants of one template share a label that differs only in the language, and most labels also
 * carry the file suffix the generator writes (_serv, _tela, _dados, _sub_dados), matching the file
 * lists beside the enumerators.
 */
#include "generation/GeneratorId.h"

// One case per enumerator returns a fixed literal, with no table or state, so each call gives the
// same text for the same id.
QString generatorName(GeneratorId id)
{
    // There is no default label: an id added to the enum but left out of this switch matches no
    // case here and ends at the empty name below.
    switch (id) {
    case GeneratorId::ListagemASP:
        return QStringLiteral("Página de Listagem ASP");
    case GeneratorId::ListagemPHP:
        return QStringLiteral("Página de Listagem PHP");
    case GeneratorId::ServASP:
        return QStringLiteral("Dados da Listagem ASP (_serv)");
    case GeneratorId::ServPHP:
        return QStringLiteral("Dados da Listagem PHP (_serv)");
    case GeneratorId::TelaASP:
        return QStringLiteral("Página de Cadastro ASP (_tela)");
    case GeneratorId::TelaPHP:
        return QStringLiteral("Página de Cadastro PHP (_tela)");
    case GeneratorId::DadosASP:
        return QStringLiteral("Página de Dados ASP (_dados)");
    case GeneratorId::DadosPHP:
        return QStringLiteral("Página de Dados PHP (_dados)");
    case GeneratorId::SubDadosASP:
        return QStringLiteral("Páginas de Dados dos Detalhes ASP (_sub_dados)");
    case GeneratorId::SubDadosPHP:
        return QStringLiteral("Páginas de Dados dos Detalhes PHP (_sub_dados)");
    case GeneratorId::RelatorioASP:
        return QStringLiteral("Relatório ASP");
    case GeneratorId::RelatorioPHP:
        return QStringLiteral("Relatório PHP");
    case GeneratorId::GraficoRelatorioASP:
        return QStringLiteral("Relatório Gráfico ASP");
    case GeneratorId::GraficoRelatorioPHP:
        return QStringLiteral("Relatório Gráfico PHP");
    case GeneratorId::FichaASP:
        return QStringLiteral("Ficha (Banco de Dados) ASP");
    case GeneratorId::FichaPHP:
        return QStringLiteral("Ficha (Banco de Dados) PHP");
    case GeneratorId::RelatorioMDASP:
        return QStringLiteral("Relatório Mestre-Detalhe ASP");
    case GeneratorId::RelatorioMDPHP:
        return QStringLiteral("Relatório Mestre-Detalhe PHP");
    case GeneratorId::EtiquetaASP:
        return QStringLiteral("Etiquetas ASP");
    case GeneratorId::EtiquetaPHP:
        return QStringLiteral("Etiquetas PHP");
    case GeneratorId::DashboardASP:
        return QStringLiteral("DashBoard ASP");
    case GeneratorId::DashboardPHP:
        return QStringLiteral("DashBoard PHP");
    case GeneratorId::FichaForms:
        return QStringLiteral("Ficha Forms");
    case GeneratorId::DelphiArquivosPas:
        return QStringLiteral("Unidade de Dados Delphi (arquivos.pas)");
    case GeneratorId::DelphiArquivosDfm:
        return QStringLiteral("Módulo de Dados Delphi (arquivos.dfm)");
    case GeneratorId::DelphiPaginaPas:
        return QStringLiteral("Unidade da Página Delphi (.pas)");
    case GeneratorId::DelphiPaginaDfm:
        return QStringLiteral("Formulário da Página Delphi (.dfm)");
    case GeneratorId::DelphiMenu:
        return QStringLiteral("Menu Delphi");
    case GeneratorId::WapListagem:
        return QStringLiteral("Página WAP");
    case GeneratorId::WapLogin:
        return QStringLiteral("Login WAP");
    case GeneratorId::WapIndex:
        return QStringLiteral("Índice WAP (index.wml)");
    case GeneratorId::AspNet:
        return QStringLiteral("Página ASP .NET");
    case GeneratorId::ArquivosSenha:
        return QStringLiteral("Páginas de Senha");
    case GeneratorId::ArquivosGrafico:
        return QStringLiteral("Página de Gráfico");
    case GeneratorId::ArquivoReport:
        return QStringLiteral("Página de Relatório");
    }
    // Reached only by a value outside the listed enumerators, for example an int cast to
    // GeneratorId; the caller then gets an empty name and a message without a generator label.
    return QString();
}
