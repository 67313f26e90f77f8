/*
 * Maps three repository strings to the generators each command runs. Those strings are the page's
 * language, the project's target and the page kind. Every function compares the trimmed language
 * or target, and the untrimmed kind, against fixed texts and returns a list or flags for the
 * driver to follow in order. "ASP" and "PHP" choose between paired generator ids, while DELPHI,
 * WAP and "ASP .NET" have their own lists. Any other value falls to the classic route.
 */
#include "generation/GenerationDispatch.h"

namespace GenerationDispatch {

namespace {

using Id = GeneratorId;

// The comparison is exact and case-sensitive. So "php", or a kind with trailing spaces, matches
// nothing and drops through to the last branch of each table.
bool is(const QString &value, QStringView text)
{
    return value == text;
}

bool isAsp(const QString &v)
{
    return is(v, u"ASP");
}
bool isPhp(const QString &v)
{
    return is(v, u"PHP");
}

// Kinds whose main page is a report rather than a listing.
bool isReportKind(const QString &kind)
{
    return is(kind, u"Relatório") || is(kind, u"Grafico") || is(kind, u"Ficha (Banco de Dados)");
}

// Report, chart and form-sheet kinds get a single report-style generator. Every other kind gets
// the listing followed by its server endpoint; for example, PHP with "Banco de Dados" gives
// {ListagemPHP, ServPHP}.
QList<Id> bootstrapMainPage(bool php, const QString &kind)
{
    if (is(kind, u"Relatório"))
        return {php ? Id::RelatorioPHP : Id::RelatorioASP};
    if (is(kind, u"Grafico"))
        return {php ? Id::GraficoRelatorioPHP : Id::GraficoRelatorioASP};
    if (is(kind, u"Ficha (Banco de Dados)"))
        return {php ? Id::FichaPHP : Id::FichaASP};
    return {php ? Id::ListagemPHP : Id::ListagemASP, php ? Id::ServPHP : Id::ServASP};
}

QList<Id> delphiPage()
{
    return {Id::DelphiArquivosPas, Id::DelphiArquivosDfm, Id::DelphiPaginaPas, Id::DelphiPaginaDfm};
}

// The classic page generators; `allKinds` false keeps only "Login" and "Grafico".
QList<Id> classicPage(const QString &kind, bool allKinds)
{
    // "Login" and "Grafico" are tested before allKinds, so the target-only path still gets these
    // two. With allKinds false, "Relatório" gives an empty list.
    if (is(kind, u"Login"))
        return {Id::ArquivosSenha};
    if (is(kind, u"Grafico"))
        return {Id::ArquivosGrafico};
    if (allKinds && (is(kind, u"Relatório") || is(kind, u"Ficha (Banco de Dados)")))
        return {Id::ArquivoReport};
    return {};
}

} // namespace

bool isBootstrapTarget(const QString &tipoProjeto)
{
    return isAsp(tipoProjeto) || isPhp(tipoProjeto);
}

MainPagePlan mainPage(const QString &linguagem, const QString &tipoProjeto, const QString &kind)
{
    using Route = MainPagePlan::Route;
    // The page's own language wins over the project's target. Only an empty or all-space language
    // lets the target decide further down.
    const QString language = linguagem.trimmed();
    if (isAsp(language) || isPhp(language))
        return {Route::Generators, bootstrapMainPage(isPhp(language), kind)};
    if (is(language, u"DELPHI"))
        return {Route::Generators, delphiPage()};
    if (is(language, u"WAP")) {
        if (is(kind, u"Relatório"))
            return {Route::Generators, {Id::WapListagem}};
        if (is(kind, u"Login"))
            return {Route::Generators, {Id::WapLogin}};
        return {Route::Generators, {}};
    }
    // Example: language "ASP .NET" with kind "Banco de Dados" finds no classic page, so the
    // ASP.NET page is chosen. With kind "Login" the classic ArquivosSenha stays, and the route is
    // still Classic.
    if (!language.isEmpty()) {
        // The pages of an "ASP .NET" project carry that language: the kinds
        // without a classic page of their own get the ASP.NET page.
        QList<Id> ids = classicPage(kind, true);
        if (ids.isEmpty() && is(language, u"ASP .NET") && !is(kind, u"Página Vazia") && !is(kind, u"Menu Vertical"))
            ids = {Id::AspNet};
        return {Route::Classic, ids};
    }

    // No language of its own: the project's target decides.
    const QString target = tipoProjeto.trimmed();
    if (is(target, u"ASP .NET"))
        return {Route::Generators, {Id::AspNet}};
    if (is(target, u"WAP")) {
        if (isReportKind(kind))
            return {Route::Generators, {Id::WapListagem}};
        if (is(kind, u"Login"))
            return {Route::Generators, {Id::WapLogin}};
        return {Route::Generators, {}};
    }
    // A PHP target without a page language always gets the listing pair, whatever the kind. An
    // "ASP" target has no branch here and falls to the classic route, where only "Login" and
    // "Grafico" produce anything.
    if (isPhp(target))
        return {Route::Generators, {Id::ListagemPHP, Id::ServPHP}};
    if (is(target, u"DELPHI"))
        return {Route::Generators, delphiPage()};
    return {Route::Classic, classicPage(kind, false)};
}

QList<GeneratorId> recordForm(const QString &tipoProjeto, const QString &kind)
{
    const QString target = tipoProjeto.trimmed();
    // Targets other than ASP and PHP get an empty list. The driver runs nothing for it and still
    // reports the command as done.
    if (!isBootstrapTarget(target))
        return {};
    const bool php = isPhp(target);
    // "Relatório MD" and "Etiqueta" are tested before isReportKind, which does not cover them.
    // Every kind not listed here gets the record form TelaPHP or TelaASP.
    if (is(kind, u"Relatório MD"))
        return {php ? Id::RelatorioMDPHP : Id::RelatorioMDASP};
    if (is(kind, u"Etiqueta"))
        return {php ? Id::EtiquetaPHP : Id::EtiquetaASP};
    if (isReportKind(kind))
        return {php ? Id::RelatorioPHP : Id::RelatorioASP};
    return {php ? Id::TelaPHP : Id::TelaASP};
}

QList<GeneratorId> dataEndpoints(const QString &tipoProjeto, const QString &kind)
{
    const QString target = tipoProjeto.trimmed();
    // Report-like kinds and labels have no save endpoint. Any other kind of an ASP or PHP project
    // gets the save endpoint first and then the detail blocks' endpoint.
    if (!isBootstrapTarget(target) || is(kind, u"Etiqueta") || is(kind, u"Relatório") ||
        is(kind, u"Relatório MD") || is(kind, u"Grafico") || is(kind, u"Ficha (Banco de Dados)"))
        return {};
    if (isPhp(target))
        return {Id::DadosPHP, Id::SubDadosPHP};
    return {Id::DadosASP, Id::SubDadosASP};
}

WholePagePlan wholePage(const QString &tipoProjeto, const QString &kind)
{
    const QString target = tipoProjeto.trimmed();
    WholePagePlan plan;
    // runsAnything stays false outside ASP and PHP, with every other field at its default.
    if (!isBootstrapTarget(target))
        return plan;
    const bool php = isPhp(target);
    plan.runsAnything = true;
    if (is(kind, u"DashBoard")) {
        plan.generators = {php ? Id::DashboardPHP : Id::DashboardASP};
    } else if (is(kind, u"Etiqueta")) {
        plan.generators = {php ? Id::EtiquetaPHP : Id::EtiquetaASP};
    } else if (is(kind, u"Relatório")) {
        plan.generators = {php ? Id::RelatorioPHP : Id::RelatorioASP};
        plan.thenFtp = true;
    } else if (is(kind, u"Relatório MD")) {
        plan.generators = {php ? Id::RelatorioMDPHP : Id::RelatorioMDASP};
        plan.thenFtp = true;
    } else if (is(kind, u"Grafico")) {
        plan.generators = {php ? Id::GraficoRelatorioPHP : Id::GraficoRelatorioASP};
        plan.thenFtp = true;
    } else if (is(kind, u"Ficha (Banco de Dados)")) {
        plan.generators = {php ? Id::FichaPHP : Id::FichaASP};
    } else if (is(kind, u"Ficha Forms")) {
        // The flag asks the surface to tick the marked-fields option before FichaForms runs. It is
        // the same generator for both targets.
        plan.onlyMarkedFields = true;
        plan.generators = {Id::FichaForms};
    } else {
        // Any kind not named above, such as "Banco de Dados", runs the three page commands and is
        // then offered to FTP.
        plan.pageCommands = true;
        plan.thenFtp = true;
    }
    return plan;
}

bool classicBuildRunsRecordForm(const QString &kind)
{
    return !(is(kind, u"Login") || is(kind, u"Grafico") || is(kind, u"Relatório") ||
             is(kind, u"Ficha (Banco de Dados)") || is(kind, u"Página Vazia") || is(kind, u"Menu Vertical"));
}

bool recordFormButtonShown(const QString &tipoProjeto, const QString &kind, const QString &editavel)
{
    const QString target = tipoProjeto.trimmed();
    // "ASP .NET" and DELPHI never show the button, and PHP hides it only for report kinds. Any
    // other target also hides it for "Login". For "Banco de Dados" it is hidden only when
    // EDITAVEL, after trimming, is exactly "N".
    if (is(target, u"ASP .NET") || is(target, u"DELPHI"))
        return false;
    if (isPhp(target))
        return !isReportKind(kind);
    if (is(kind, u"Login") || isReportKind(kind))
        return false;
    if (is(kind, u"Banco de Dados"))
        return editavel.trimmed() != QLatin1String("N");
    return true;
}

} // namespace GenerationDispatch
