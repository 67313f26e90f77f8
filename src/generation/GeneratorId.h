#pragma once

#include <QString>

// The page generators the driver dispatches to, one per template. Each is
// registered in the GeneratorRegistry by the code that implements it.
enum class GeneratorId {
    ListagemASP,         // P/N.asp, R/javascript/A, P/N_check.asp
    ListagemPHP,         // P/N.php, R/javascript/A, P/N_check.php
    ServASP,             // P/N_serv.asp
    ServPHP,             // P/N_serv.php
    TelaASP,             // P/N_tela.asp, P/N_ia.asp, R/javascript/A
    TelaPHP,             // P/N_tela.php, P/N_ia.php, P/B_tela_js.php
    DadosASP,            // P/N_dados.asp
    DadosPHP,            // P/N_dados.php
    SubDadosASP,         // P/B_sub_dados.asp, one per detail block
    SubDadosPHP,         // P/B_sub_dados.php, one per detail block
    RelatorioASP,        // P/N.asp, P/filtro_N.asp
    RelatorioPHP,        // P/N.php, P/filtro_N.php
    GraficoRelatorioASP, // P/N.asp, P/filtro_N.asp
    GraficoRelatorioPHP, // P/N.php, P/filtro_N.php
    FichaASP,            // record sheet P/N.asp
    FichaPHP,            // record sheet P/N.php
    RelatorioMDASP,      // master-detail report P/N.asp
    RelatorioMDPHP,      // master-detail report P/N.php
    EtiquetaASP,         // R/etiqueta/N.asp
    EtiquetaPHP,         // R/etiqueta/N.php
    DashboardASP,        // R/extensao/N_dashboard.asp
    DashboardPHP,        // R/extensao/N_dashboard.php
    FichaForms,          // printable form sheet P/N.php, both targets
    DelphiArquivosPas,   // R/arquivos.pas
    DelphiArquivosDfm,   // R/arquivos.dfm
    DelphiPaginaPas,     // R/PaginaI.pas
    DelphiPaginaDfm,     // R/PaginaI.dfm
    DelphiMenu,          // the desktop project's menu
    WapListagem,         // R/wap/N.asp
    WapLogin,            // R/wap/login.wml, R/wap/login.asp
    WapIndex,            // R/wap/index.wml
    AspNet,              // R/N.aspx
    ArquivosSenha,       // classic login pages R/N.html, R/N.asp
    ArquivosGrafico,     // classic chart page R/N.asp
    ArquivoReport,       // classic report page R/N.asp, R/rel.css (keep last: the registry test walks up to it)
};

// The name the user sees for a generator (messages).
QString generatorName(GeneratorId id);
