/*
 * Builds, as lists of text lines, the pieces of a dashboard page that each server flavour
 * assembles around its own code: the head with the page style, the header, the period filter
 * panel, the loading overlay, the block cards, the chart script, the footer and the closing
 * scripts. Server values arrive as the flavour's output expressions and are pasted as they come.
 * Titles and names from the page definition go through CodeText::html or
 * JavaScriptLiteral::quoted. `sections` and `chartsScript` take a callback from the flavour, so
 * this code decides order and grouping while the flavour writes each card's body and each chart's
 * guard. The kind names from `kindName` go both into the cards' data-tipo and into the tipo
 * argument of `criarGrafico`, which branches on them.
 */
#include "generation/DashboardPageText.h"

#include "generation/CodeText.h"
#include "generation/JavaScriptLiteral.h"
#include "generation/PhpPageText.h"

namespace DashboardPageText {

// The three texts are fixed Portuguese sentences like the rest of the generated page, exported so
// both flavours show the same wording for a refusal, a failed block and an empty period.
const QString refusedText =
    QStringLiteral("Acesso negado: você não tem permissão para visualizar esta página.");
const QString blockErrorText = QStringLiteral("Não foi possível carregar os dados deste bloco.");
const QString emptyText = QStringLiteral("Nenhum dado no período selecionado.");

namespace {

// Local shorthand that keeps the many escaping calls below short; titles and labels from the page
// definition pass through it before landing in HTML text or attributes.
QString html(const QString &text)
{
    return CodeText::html(text);
}

// These names are more than labels: criarGrafico in scripts() compares tipo exactly against
// 'doughnut', 'pie' and 'Barras Color', so changing one of those strings changes how that kind is
// drawn. For example, a renamed 'pie' would fall into the plain bar branch. 'Lista' never reaches
// the chart script, because chartsScript skips list blocks.
QString kindName(DashboardBlock::Kind kind)
{
    switch (kind) {
    case DashboardBlock::Kind::List:
        return QStringLiteral("Lista");
    case DashboardBlock::Kind::Doughnut:
        return QStringLiteral("doughnut");
    case DashboardBlock::Kind::Bars:
        return QStringLiteral("Barras");
    case DashboardBlock::Kind::ColouredBars:
        return QStringLiteral("Barras Color");
    case DashboardBlock::Kind::Pie:
        return QStringLiteral("pie");
    }
    // Reached only for a value outside the enumerators; the empty name then makes criarGrafico
    // take its plain single-colour bar branch.
    return QString();
}

QStringList styles()
{
    // The .oculto rule fades the overlay and lets clicks pass through it, and the page script adds
    // or removes that class rather than hiding the element. The fixed 250px height of
    // .chart-container is what the charts fill, because criarGrafico turns off
    // maintainAspectRatio. Below 768px both grid sections collapse to one column.
    return {
        QStringLiteral("<style>"),
        QStringLiteral("    .tabela { border-collapse: separate; border-bottom: 2px solid #d6d6c2; border-radius: 3px; width: 100%; }"),
        QStringLiteral("    .th { font-size: 14px; height: 24px; background-color: #d6d6c2; padding: 2px 6px; }"),
        QStringLiteral("    .td { font-size: 12px; height: 20px; padding: 2px 6px; }"),
        QStringLiteral("    .tabela tr:nth-child(even) { background-color: #f2f2f2; }"),
        QStringLiteral("    .tabela tr:nth-child(odd) { background-color: #ffffff; }"),
        QStringLiteral("    body { font-family: 'Segoe UI', Tahoma, Geneva, Verdana, sans-serif; background-color: #f5f7fa; padding: 20px; }"),
        QStringLiteral("    .loading-overlay { position: fixed; inset: 0; background: rgba(255, 255, 255, 0.85); display: flex; align-items: center; justify-content: center; z-index: 2000; transition: opacity 0.3s; }"),
        QStringLiteral("    .loading-overlay.oculto { opacity: 0; pointer-events: none; }"),
        QStringLiteral("    .spinner { width: 50px; height: 50px; border: 5px solid #e3e8f0; border-top: 5px solid #4b6cb7; border-radius: 50%; animation: girar 1s linear infinite; }"),
        QStringLiteral("    @keyframes girar { from { transform: rotate(0deg); } to { transform: rotate(360deg); } }"),
        QStringLiteral("    .dashboard { max-width: 1200px; margin: 0 auto; }"),
        QStringLiteral("    .dashboard-header { background: linear-gradient(135deg, #4b6cb7 0%, #182848 100%); color: #fff; padding: 24px; border-radius: 10px; margin-bottom: 20px; }"),
        QStringLiteral("    .dashboard-header h1 { font-size: 1.8rem; margin: 0 0 6px 0; }"),
        QStringLiteral("    .dashboard-header p { margin: 0; opacity: 0.9; }"),
        QStringLiteral("    .charts-container, .demographic-stats { display: grid; grid-template-columns: repeat(auto-fit, minmax(350px, 1fr)); gap: 20px; margin-bottom: 20px; }"),
        QStringLiteral("    @media (max-width: 768px) { .charts-container, .demographic-stats { grid-template-columns: 1fr; } }"),
        QStringLiteral("    .chart-card { background: #fff; border-radius: 10px; min-height: 350px; padding: 20px; box-shadow: 0 2px 8px rgba(0, 0, 0, 0.08); }"),
        QStringLiteral("    .chart-card h2 { font-size: 1.1rem; color: #182848; margin-bottom: 12px; }"),
        QStringLiteral("    #mapChart { height: 400px; }"),
        QStringLiteral("    .chart-container { position: relative; height: 250px; }"),
        QStringLiteral("    .metricas { display: flex; gap: 12px; margin-bottom: 12px; }"),
        QStringLiteral("    .metrica { flex: 1; background: #f5f7fa; border-radius: 8px; padding: 10px; text-align: center; }"),
        QStringLiteral("    .metrica strong { display: block; font-size: 1.4rem; color: #4b6cb7; }"),
        QStringLiteral("    .filter-panel { background: #fff; border-radius: 10px; padding: 16px 20px; margin-bottom: 20px; box-shadow: 0 2px 8px rgba(0, 0, 0, 0.08); }"),
        QStringLiteral("    .filter-panel h2 { font-size: 1.1rem; color: #182848; }"),
        QStringLiteral("    .filter-row { display: flex; flex-wrap: wrap; gap: 12px; align-items: flex-end; }"),
        QStringLiteral("    .filter-group { display: flex; flex-direction: column; min-width: 160px; }"),
        QStringLiteral("    .quick-filters { display: flex; flex-wrap: wrap; gap: 8px; margin-top: 12px; }"),
        QStringLiteral("    .quick-filter.active { background-color: #4b6cb7; color: #fff; border-color: #4b6cb7; }"),
        QStringLiteral("    .periodo-selecionado { margin-top: 10px; color: #555; }"),
        QStringLiteral("    .dashboard-footer { text-align: center; color: #595959; font-size: 0.85rem; margin-top: 20px; }"),
        QStringLiteral("</style>"),
    };
}

// A date written dd/mm/aaaa whatever the browser's language: the forms'
// script (kit-data) types its separators.
QString dateBox(const QString &name, const QString &valueExpression)
{
    // Both %1 markers take the same name, so the input's id and name always match the label's for
    // attribute. In the page the C++ "\\d" becomes \d, so the pattern accepts two digits, slash,
    // two digits, slash, four digits, and maxlength 10 fits exactly that. The two-argument arg
    // fills both markers in one pass, so a '%' inside the value expression is left as written.
    return QStringLiteral("                    <input type=\"text\" class=\"form-control kit-data\" id=\"%1\" "
                          "name=\"%1\" value=\"%2\" required maxlength=\"10\" inputmode=\"numeric\" "
                          "pattern=\"\\d{2}/\\d{2}/\\d{4}\" placeholder=\"dd/mm/aaaa\" autocomplete=\"off\">")
        .arg(name, valueExpression);
}

} // namespace

QString commentText(const QString &text)
{
    // simplified() turns every run of whitespace, line breaks included, into one space and trims
    // the ends, so the text stays on one comment line. The two replacements then split the tags
    // that would close the code block. For example, "Vendas ?>" followed by a line break and "por
    // mês" becomes "Vendas ? > por mês".
    QString comment = text.simplified();
    return comment.replace(QStringLiteral("?>"), QStringLiteral("? >")).replace(QStringLiteral("%>"), QStringLiteral("% >"));
}

QStringList head(const QString &charset, const QString &title)
{
    // The charset is first mapped by PhpPageText::phpCharset and then escaped, while the author
    // credit goes in as returned. The links load the site's own copies of Bootstrap, its icons and
    // Font Awesome, and then main.css and telaedicao.css, so the site's rules come after the
    // libraries'.
    QStringList lines{
        QStringLiteral("<meta charset=\"%1\">").arg(html(PhpPageText::phpCharset(charset))),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"),
        QStringLiteral("<title>Dashboard %1</title>").arg(html(title)),
        QStringLiteral("<meta name=\"description\" content=\"Dashboard %1\">").arg(html(title)),
        QStringLiteral("<meta name=\"author\" content=\"%1\">").arg(PhpPageText::authorCredit()),
        QStringLiteral("<link rel=\"icon\" href=\"/imagens/icone.png\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.min.css\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"/assets/bootstrap-icons/bootstrap-icons.min.css\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"/assets/fontawesome/css/all.min.css\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"/main.css\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"/css/telaedicao.css\">"),
    };
    // The inline style comes after every linked sheet, so where specificity is equal its rules
    // win.
    lines << styles();
    return lines;
}

QStringList header(const QString &title)
{
    return {
        QStringLiteral("    <header class=\"dashboard-header\">"),
        QStringLiteral("        <h1><i class=\"bi bi-speedometer2\"></i> Dashboard %1</h1>").arg(html(title)),
        QStringLiteral("        <p>Visão geral das %1 e métricas de desempenho</p>").arg(html(title)),
        QStringLiteral("    </header>"),
    };
}

QStringList loadingOverlay()
{
    // The overlay starts visible. The load listener in scripts() adds .oculto 300 ms after the
    // page loads, and the filter's submit paths remove it again while the next page is requested.
    return {QStringLiteral("<div class=\"loading-overlay\" id=\"loadingOverlay\" role=\"status\" "
                           "aria-label=\"Carregando\"><div class=\"spinner\"></div></div>")};
}

QStringList filterPanel(const QString &startExpression, const QString &endExpression,
                        const QString &periodExpression, const QString &periodTextExpression)
{
    // The form submits by GET, so the dates and the period travel in the address and a filtered
    // dashboard can be reloaded as it is. data-periodo carries the server's period value, and the
    // startup function in scripts() reads it to restore both the select and the highlighted quick
    // button. The select's option values must equal the quick buttons' values and the branches of
    // applyQuickFilter.
    QStringList lines{
        QStringLiteral("    <section class=\"filter-panel\">"),
        QStringLiteral("        <h2><i class=\"bi bi-funnel\"></i> Filtrar por Período</h2>"),
        QStringLiteral("        <form id=\"filterForm\" method=\"get\" data-periodo=\"%1\">").arg(periodExpression),
        QStringLiteral("            <div class=\"filter-row\">"),
        QStringLiteral("                <div class=\"filter-group\">"),
        QStringLiteral("                    <label for=\"data_inicio\">Data Início</label>"),
        dateBox(QStringLiteral("data_inicio"), startExpression),
        QStringLiteral("                </div>"),
        QStringLiteral("                <div class=\"filter-group\">"),
        QStringLiteral("                    <label for=\"data_fim\">Data Fim</label>"),
        dateBox(QStringLiteral("data_fim"), endExpression),
        QStringLiteral("                </div>"),
        QStringLiteral("                <div class=\"filter-group\">"),
        QStringLiteral("                    <label for=\"periodo\">Período Rápido</label>"),
        QStringLiteral("                    <select class=\"form-select\" id=\"periodo\" name=\"periodo\" onchange=\"applyQuickFilter()\">"),
        QStringLiteral("                        <option value=\"\">Selecione um período</option>"),
        QStringLiteral("                        <option value=\"7d\">Últimos 7 dias</option>"),
        QStringLiteral("                        <option value=\"30d\">Últimos 30 dias</option>"),
        QStringLiteral("                        <option value=\"90d\">Últimos 90 dias</option>"),
        QStringLiteral("                        <option value=\"ano\">Este ano</option>"),
        QStringLiteral("                    </select>"),
        QStringLiteral("                </div>"),
        QStringLiteral("                <div class=\"filter-group\">"),
        QStringLiteral("                    <button type=\"submit\" class=\"btn btn-primary\" id=\"aplicarFiltro\"><i class=\"bi bi-check2\"></i> Aplicar Filtro</button>"),
        QStringLiteral("                </div>"),
        QStringLiteral("                <div class=\"filter-group\">"),
        QStringLiteral("                    <button type=\"button\" class=\"btn btn-outline-secondary\" onclick=\"resetFilters()\"><i class=\"bi bi-x-circle\"></i> Limpar Filtros</button>"),
        QStringLiteral("                </div>"),
        QStringLiteral("            </div>"),
        QStringLiteral("            <div class=\"quick-filters\">"),
    };
    // Each pair is a value and its caption. The value goes both into data-periodo, which
    // markQuickButton compares, and into the setQuickFilter call. applyQuickFilter handles these
    // four values and no others.
    const QList<QPair<QString, QString>> quick{{QStringLiteral("7d"), QStringLiteral("Últimos 7 dias")},
                                               {QStringLiteral("30d"), QStringLiteral("Últimos 30 dias")},
                                               {QStringLiteral("90d"), QStringLiteral("Últimos 90 dias")},
                                               {QStringLiteral("ano"), QStringLiteral("Este ano")}};
    for (const auto &[value, caption] : quick)
        lines << QStringLiteral("                <button type=\"button\" class=\"btn btn-sm btn-outline-primary "
                                "quick-filter\" data-periodo=\"%1\" onclick=\"setQuickFilter('%1')\">%2</button>")
                     .arg(value, caption);
    // "Personalizado" carries an empty data-periodo, so markQuickButton('') highlights it whenever
    // no quick period is chosen, including on a page opened without one. Its click only clears the
    // select and focuses the start date; nothing is submitted until the user applies the filter.
    lines << QStringLiteral("                <button type=\"button\" class=\"btn btn-sm btn-outline-primary "
                            "quick-filter\" data-periodo=\"\" onclick=\"setCustomPeriod()\">Personalizado</button>")
          << QStringLiteral("            </div>")
          << QStringLiteral("            <div class=\"periodo-selecionado\">Período selecionado: <strong "
                            "id=\"periodoTexto\">%1</strong></div>")
                 .arg(periodTextExpression)
          << QStringLiteral("        </form>") << QStringLiteral("    </section>");
    return lines;
}

// The card's id is "bloco_" plus the block's name, e.g. bloco_vendas for a block named vendas.
// data-tipo records the block's kindName.
QStringList chartCardOpening(const DashboardBlock &block)
{
    return {QStringLiteral("        <div class=\"chart-card\" id=\"bloco_%1\" data-tipo=\"%2\">")
                .arg(block.name, html(kindName(block.kind))),
            QStringLiteral("            <h2>%1</h2>").arg(html(block.title))};
}

QStringList chartCanvas(const DashboardBlock &block)
{
    // canvasId() is the id that criarGrafico later looks up. If a card left out this canvas, the
    // chart call would return null and draw nothing instead of throwing.
    return {QStringLiteral("            <div class=\"chart-container\"><canvas id=\"%1\" role=\"img\" "
                           "aria-label=\"%2\"></canvas></div>")
                .arg(block.canvasId(), html(block.title))};
}

QStringList rankedListHead(const DashboardBlock &block)
{
    // A block without its own label title gets "Cidade" as the heading of the second column.
    const QString label = block.labelTitle.isEmpty() ? QStringLiteral("Cidade") : block.labelTitle;
    // The table's id is "Lista_" plus the name, which keeps it apart from the card's "bloco_" id.
    // Only the head is written here; no body or closing tag comes from this function.
    return {QStringLiteral("            <table class=\"tabela\" id=\"%1\">").arg(QStringLiteral("Lista_") + block.name),
            QStringLiteral("                <thead><tr><th class=\"th\">#</th><th class=\"th\">%1</th><th "
                           "class=\"th\">Ocorrências</th><th class=\"th\">%</th><th class=\"th\">% "
                           "Acumulado</th></tr></thead>")
                .arg(html(label))};
}

QStringList sections(const QList<DashboardBlock> &blocks,
                     const std::function<QStringList(const DashboardBlock &)> &card)
{
    QStringList lines;
    // Makes two passes over the same blocks, charts first and lists second, each keeping the
    // blocks' order. Example: [Pie A, List B, Bars C] gives a charts-container holding A then C,
    // followed by a demographic-stats section holding B.
    for (const bool lists : {false, true}) {
        QStringList cards;
        for (const DashboardBlock &block : blocks)
            if (block.isList() == lists)
                cards << card(block);
        // A pass with no cards writes no section at all, so a page with only lists has no empty
        // chart grid.
        if (cards.isEmpty())
            continue;
        lines << (lists ? QStringLiteral("    <section class=\"demographic-stats\">")
                        : QStringLiteral("    <section class=\"charts-container\">"))
              << cards << QStringLiteral("    </section>");
    }
    return lines;
}

QStringList chartsScript(const QList<DashboardBlock> &blocks,
                         const std::function<QStringList(const DashboardBlock &)> &draw)
{
    // List blocks are left out. Each chart block contributes whatever lines the flavour's callback
    // returns, in block order.
    QStringList calls;
    for (const DashboardBlock &block : blocks)
        if (!block.isList())
            calls << draw(block);
    // With no chart blocks the empty list comes back, so no empty script element is written.
    if (calls.isEmpty())
        return calls;
    return QStringList{QStringLiteral("<script>")} << calls << QStringLiteral("</script>");
}

// The time expression is pasted as given into fixed wording.
QStringList footer(const QString &nowExpression)
{
    return {QStringLiteral("    <footer class=\"dashboard-footer\">Dashboard atualizado em tempo real | Última "
                           "atualização: %1</footer>")
                .arg(nowExpression)};
}

// Load order matters here. Chart.js comes first, then its data-labels plug-in, then the inline
// script that registers the plug-in only when both globals exist, so the page still runs if either
// file fails to load. formulario.js comes before the inline code because the date boxes rely on
// its kit-data handling. Calls to criarGrafico must run after this block, since they use the
// function and the colour arrays it defines.
QStringList scripts()
{
    // applyQuickFilter starts from today at midnight and steps back: on day 10 of a month '7d'
    // gives day 3, setDate wraps into the previous month when the result falls below day 1, and
    // 'ano' jumps to 1 January. formatDate writes dd/mm/yyyy, the shape the date boxes accept.
    // criarGrafico returns null when the canvas or Chart is missing. Doughnut and pie give each
    // slice one of twelve colours in turn. 'Barras Color' gives each bar one of eight border
    // colours, filled with the same colour at 0.2 alpha. Other kinds draw as 'bar' with the y axis
    // starting at zero.
    return {
        QStringLiteral("<script src=\"/bootstrap-5.1.3-dist/js/jquery.min.js\"></script>"),
        QStringLiteral("<script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>"),
        QStringLiteral("<script src=\"/assets/chartjs/chart.min.js\"></script>"),
        QStringLiteral("<script src=\"/assets/chartjs/chartjs-plugin-datalabels.min.js\"></script>"),
        QStringLiteral("<script src=\"/javascript/formulario.js\"></script>"),
        QStringLiteral("<script>"),
        QStringLiteral("// <!-- Google Charts para mapa do Brasil -->"),
        QStringLiteral("// Nenhum bloco do painel desenha o mapa: nada é carregado de fora do site."),
        QStringLiteral("if (window.Chart && window.ChartDataLabels) {"),
        QStringLiteral("    Chart.register(ChartDataLabels);"),
        QStringLiteral("}"),
        QStringLiteral("window.addEventListener('load', function () {"),
        QStringLiteral("    setTimeout(function () {"),
        QStringLiteral("        document.getElementById('loadingOverlay').classList.add('oculto');"),
        QStringLiteral("    }, 300);"),
        QStringLiteral("});"),
        QStringLiteral("function formatDate(data) {"),
        QStringLiteral("    var mes = String(data.getMonth() + 1).padStart(2, '0');"),
        QStringLiteral("    var dia = String(data.getDate()).padStart(2, '0');"),
        QStringLiteral("    return dia + '/' + mes + '/' + data.getFullYear();"),
        QStringLiteral("}"),
        QStringLiteral("function markQuickButton(periodo) {"),
        QStringLiteral("    document.querySelectorAll('.quick-filter').forEach(function (botao) {"),
        QStringLiteral("        botao.classList.toggle('active', botao.dataset.periodo === periodo);"),
        QStringLiteral("    });"),
        QStringLiteral("}"),
        QStringLiteral("function applyQuickFilter() {"),
        QStringLiteral("    var periodo = document.getElementById('periodo').value;"),
        QStringLiteral("    if (!periodo) {"),
        QStringLiteral("        return;"),
        QStringLiteral("    }"),
        QStringLiteral("    var hoje = new Date();"),
        QStringLiteral("    var inicio = new Date(hoje.getFullYear(), hoje.getMonth(), hoje.getDate());"),
        QStringLiteral("    if (periodo === '7d') {"),
        QStringLiteral("        inicio.setDate(inicio.getDate() - 7);"),
        QStringLiteral("    } else if (periodo === '30d') {"),
        QStringLiteral("        inicio.setDate(inicio.getDate() - 30);"),
        QStringLiteral("    } else if (periodo === '90d') {"),
        QStringLiteral("        inicio.setDate(inicio.getDate() - 90);"),
        QStringLiteral("    } else if (periodo === 'ano') {"),
        QStringLiteral("        inicio = new Date(hoje.getFullYear(), 0, 1);"),
        QStringLiteral("    }"),
        QStringLiteral("    document.getElementById('data_inicio').value = formatDate(inicio);"),
        QStringLiteral("    document.getElementById('data_fim').value = formatDate(hoje);"),
        QStringLiteral("    markQuickButton(periodo);"),
        QStringLiteral("    document.getElementById('loadingOverlay').classList.remove('oculto');"),
        QStringLiteral("    document.getElementById('filterForm').submit();"),
        QStringLiteral("}"),
        QStringLiteral("function setQuickFilter(periodo) {"),
        QStringLiteral("    document.getElementById('periodo').value = periodo;"),
        QStringLiteral("    applyQuickFilter();"),
        QStringLiteral("}"),
        QStringLiteral("function setCustomPeriod() {"),
        QStringLiteral("    document.getElementById('periodo').value = '';"),
        QStringLiteral("    markQuickButton('');"),
        QStringLiteral("    document.getElementById('data_inicio').focus();"),
        QStringLiteral("}"),
        QStringLiteral("function resetFilters() {"),
        QStringLiteral("    window.location.href = window.location.pathname;"),
        QStringLiteral("}"),
        QStringLiteral("document.getElementById('filterForm').addEventListener('submit', function () {"),
        QStringLiteral("    document.getElementById('loadingOverlay').classList.remove('oculto');"),
        QStringLiteral("});"),
        QStringLiteral("(function () {"),
        QStringLiteral("    var periodo = document.getElementById('filterForm').dataset.periodo || '';"),
        QStringLiteral("    document.getElementById('periodo').value = periodo;"),
        QStringLiteral("    markQuickButton(periodo);"),
        QStringLiteral("})();"),
        QStringLiteral("var coresGrafico = ['#4b6cb7', '#182848', '#36a2eb', '#ff6384', '#ff9f40', '#ffcd56', "
                       "'#4bc0c0', '#9966ff', '#c9cbcf', '#2ecc71', '#e74c3c', '#8e44ad'];"),
        QStringLiteral("var bordasGrafico = ['rgba(255, 99, 132, 1)', 'rgba(54, 162, 235, 1)', 'rgba(255, 206, 86, 1)', "
                       "'rgba(75, 192, 192, 1)', 'rgba(153, 102, 255, 1)', 'rgba(255, 159, 64, 1)', "
                       "'rgba(46, 204, 113, 1)', 'rgba(231, 76, 60, 1)'];"),
        QStringLiteral("var graficos = {};"),
        QStringLiteral("// Um gráfico por bloco; o tipo vem do bloco (doughnut, Barras, Barras Color, pie)."),
        QStringLiteral("function criarGrafico(id, tipo, titulo, rotulos, valores) {"),
        QStringLiteral("    var tela = document.getElementById(id);"),
        QStringLiteral("    if (!tela || !window.Chart) {"),
        QStringLiteral("        return null;"),
        QStringLiteral("    }"),
        QStringLiteral("    var circular = tipo === 'doughnut' || tipo === 'pie';"),
        QStringLiteral("    var conjunto = { label: titulo, data: valores };"),
        QStringLiteral("    if (circular) {"),
        QStringLiteral("        conjunto.backgroundColor = rotulos.map(function (_, i) { return coresGrafico[i % coresGrafico.length]; });"),
        QStringLiteral("    } else if (tipo === 'Barras Color') {"),
        QStringLiteral("        conjunto.borderColor = rotulos.map(function (_, i) { return bordasGrafico[i % bordasGrafico.length]; });"),
        QStringLiteral("        conjunto.backgroundColor = conjunto.borderColor.map(function (cor) { return cor.replace(', 1)', ', 0.2)'); });"),
        QStringLiteral("        conjunto.borderWidth = 1;"),
        QStringLiteral("    } else {"),
        QStringLiteral("        conjunto.backgroundColor = '#4b6cb7';"),
        QStringLiteral("    }"),
        QStringLiteral("    var opcoes = {"),
        QStringLiteral("        responsive: true,"),
        QStringLiteral("        maintainAspectRatio: false,"),
        QStringLiteral("        plugins: {"),
        QStringLiteral("            legend: { display: circular, position: 'bottom' },"),
        QStringLiteral("            datalabels: { color: circular ? '#fff' : '#182848', anchor: circular ? 'center' : 'end', align: circular ? 'center' : 'start' }"),
        QStringLiteral("        }"),
        QStringLiteral("    };"),
        QStringLiteral("    if (!circular) {"),
        QStringLiteral("        opcoes.scales = { y: { beginAtZero: true } };"),
        QStringLiteral("    }"),
        QStringLiteral("    graficos[id] = new Chart(tela, {"),
        QStringLiteral("        type: circular ? tipo : 'bar',"),
        QStringLiteral("        data: { labels: rotulos, datasets: [conjunto] },"),
        QStringLiteral("        options: opcoes"),
        QStringLiteral("    });"),
        QStringLiteral("    return graficos[id];"),
        QStringLiteral("}"),
        QStringLiteral("</script>"),
    };
}

QString chartCall(const DashboardBlock &block, const QString &labelsJson, const QString &valuesJson)
{
    // Every argument except the two JSON expressions becomes a quoted JavaScript literal, so
    // quotes in a title cannot break the call. The five-argument arg replaces all markers in a
    // single pass, so a title that contains "%2" or a '%' stays as written.
    return QStringLiteral("criarGrafico(%1, %2, %3, %4, %5);")
        .arg(JavaScriptLiteral::quoted(block.canvasId()), JavaScriptLiteral::quoted(kindName(block.kind)),
             JavaScriptLiteral::quoted(block.title), labelsJson, valuesJson);
}

} // namespace DashboardPageText
