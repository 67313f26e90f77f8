/*
 * Builds the pieces shared by the PHP and ASP filter pages. shown() drops the audit columns from
 * the page's filters. libraryFiles() collects the includes those filters need, and rows() lays out
 * their widgets in Bootstrap rows. styleSheets() and scripts() pick the assets. formOpening() and
 * formClosing() wrap the rows in a form posted to the report page, and pageScript() closes the
 * page.
 */
#include "generation/ReportFilterPage.h"

#include "generation/AspPageText.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/ReportPageText.h"
#include "generation/ScriptLiteral.h"

#include <QSet>

namespace ReportFilterPage {

namespace {

// Matching is case-insensitive through toUpper, so "ip" and "Ip" are dropped as well as "IP".
bool isAuditColumn(const QString &campo)
{
    static const QSet<QString> audit{
        QStringLiteral("USER1"),     QStringLiteral("USER2"),     QStringLiteral("USERVISUALIZADOR"),
        QStringLiteral("DATAUSER1"), QStringLiteral("DATAUSER2"), QStringLiteral("DATAVISUALIZADOR"),
        QStringLiteral("IP1"),       QStringLiteral("IP2"),       QStringLiteral("IP3"),
        QStringLiteral("VERSAO1"),   QStringLiteral("VERSAO2"),   QStringLiteral("VERSAO3"),
        QStringLiteral("DATASINC"),  QStringLiteral("VERSAO"),    QStringLiteral("IP")};
    return audit.contains(campo.toUpper());
}

} // namespace

// Keeps the filters' original order, which rows() relies on for its row breaks.
QList<ReportFilter> shown(const PageSnapshot &page)
{
    QList<ReportFilter> filters;
    for (const ReportFilter &filter : ReportFilters::of(page))
        if (!isAuditColumn(filter.campo()))
            filters << filter;
    return filters;
}

QString libraryFile(const ReportFilter &filter)
{
    switch (filter.kind.unicode()) {
    case 'T':
        return QStringLiteral("lib/tipofiltrotexto");
    case 'U':
        return filter.multiCompany() ? QStringLiteral("lib/tipobancounico") : QStringLiteral("lib/tipobancounico2");
    case 'S':
        return QStringLiteral("lib/selectpicker");
    case 'O':
        return QStringLiteral("lib/tipoonoff");
    case 'I':
        return filter.multiCompany() ? QStringLiteral("lib/tipobancointervalo2") : QStringLiteral("lib/tipobancointervalo");
    case 'M':
        return QStringLiteral("lib/multiplaselecao");
    default:
        return QString();
    }
}

QStringList libraryFiles(const QList<ReportFilter> &filters, const QString &extension)
{
    QStringList files;
    for (const ReportFilter &filter : filters) {
        const QString file = libraryFile(filter);
        // Each include appears once, in the order of first use; kinds without a file are skipped.
        if (!file.isEmpty() && !files.contains(file + u'.' + extension))
            files << file + u'.' + extension;
    }
    return files;
}

QString widgetCall(const ReportFilter &filter, ReportLanguage language)
{
    // The quoting follows the target language, so the same call text serves both PHP and ASP
    // pages.
    const auto quote = [language](const QString &text) {
        return language == ReportLanguage::Php ? ScriptLiteral::php(text) : AspPageText::literal(text);
    };
    const QString titulo = quote(filter.titulo());
    switch (filter.kind.unicode()) {
    case 'T':
        return QStringLiteral("filtrotexto(%1, %2, %3)")
            .arg(titulo, quote(filter.campo()), quote(filter.field.trimmed(QStringLiteral("COLOR"))));
    case 'U':
        // The third argument is always the literal "S"; the fourth is the field's MASCARAS.
        return QStringLiteral("filtrobancounico(%1, %2, \"S\", %3)")
            .arg(titulo, quote(filter.name()), quote(filter.field.trimmed(QStringLiteral("MASCARAS"))));
    case 'S':
        return QStringLiteral("filtroSP(%1, %2)").arg(titulo, quote(filter.name()));
    case 'O':
        return QStringLiteral("filtroOnOff(%1, %2)").arg(titulo, quote(filter.campo()));
    case 'I':
        // Interval widgets are named by intervalName(), the same name the posted-value readers use
        // for their two bounds.
        return QStringLiteral("filtrobancointervalo(%1, %2)").arg(titulo, quote(filter.intervalName()));
    case 'M':
        return QStringLiteral("filtromutiplaselecao(%1, %2)").arg(titulo, quote(filter.name()));
    default:
        return QString();
    }
}

QStringList rows(const QList<ReportFilter> &filters, const std::function<QString(const ReportFilter &)> &widget)
{
    QStringList lines;
    // -1 together with rowOpen false forces a row to open for the first filter whatever its LINHA.
    int line = -1;
    bool rowOpen = false;
    for (const ReportFilter &filter : filters) {
        const int linha = filter.field.integer(QStringLiteral("LINHA"));
        // A row breaks whenever LINHA differs from the previous filter's, not per distinct value;
        // LINHA 1, 2, 1 gives three rows.
        if (!rowOpen || linha != line) {
            if (rowOpen)
                lines << QStringLiteral("</div>");
            lines << QStringLiteral("<div class=\"row\">");
            rowOpen = true;
            line = linha;
        }
        int width = filter.field.integer(QStringLiteral("COMPRIMENTOFILTRO"));
        // Widths outside 1–12 fall back to 6 for date and interval filters and 4 for the rest;
        // e.g. 0 or 13 on an 'I' filter gives col-md-6.
        if (width < 1 || width > 12)
            width = filter.kind == u'D' || filter.kind == u'I' ? 6 : 4;
        lines << QStringLiteral("<div class=\"col-md-%1\">").arg(width) << widget(filter) << QStringLiteral("</div>");
    }
    // Closes the last row; with no filters nothing is written at all.
    if (rowOpen)
        lines << QStringLiteral("</div>");
    return lines;
}

namespace {

// True when any filter is a selectpicker ('S'), which needs the bootstrap-select assets.
bool hasPicker(const QList<ReportFilter> &filters)
{
    for (const ReportFilter &filter : filters)
        if (filter.kind == u'S')
            return true;
    return false;
}

} // namespace

QStringList styleSheets(const PageSnapshot &page, const QList<ReportFilter> &filters)
{
    QStringList styles{QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/main.css"),
                       QStringLiteral("/css/onoff.css"), QStringLiteral("/css/telaedicao.css")};
    // The icon sheet is added only for projects with the side menu (MENULATERAL "S").
    if (page.project.is(QStringLiteral("MENULATERAL"), QStringLiteral("S")))
        styles << QStringLiteral("/assets/bootstrap-icons/bootstrap-icons.css");
    if (hasPicker(filters))
        styles << QStringLiteral("/bootstrap-5.1.3-dist/bootstrapselect/boostart-select.css");
    return styles;
}

QStringList scripts(const QList<ReportFilter> &filters)
{
    QStringList list{QStringLiteral("/bootstrap-5.1.3-dist/js/jquery.min.js"),
                     QStringLiteral("/bootstrap-5.1.3-dist/js/bootstrap.min.js")};
    for (const ReportFilter &filter : filters) {
        // A picker over a DATA field needs the date-interval script.
        if (filter.kind == u'S' && filter.field.is(QStringLiteral("TIPO"), QStringLiteral("DATA")))
            list << QStringLiteral("/javascript/intervalodata.js");
        // The date interval is written dd/mm/aaaa: the forms' script types
        // its separators, the interval's own checks its order.
        if (filter.kind == u'D')
            list << QStringLiteral("/javascript/formulario.js") << QStringLiteral("/javascript/intervalodata.js");
    }
    if (hasPicker(filters))
        list << QStringLiteral("/bootstrap-5.1.3-dist/bootstrapselect/bootstrap-select.min.js");
    // Keeps first occurrences, so several date filters add formulario.js and intervalodata.js only
    // once.
    list.removeDuplicates();
    return list;
}

QStringList formOpening(const PageSnapshot &page, const QString &extension)
{
    // The action is the lowercased file name plus extension, e.g. "Vendas" and "php" give
    // "vendas.php", the same lowercase name the report page is written under.
    return {QStringLiteral("<div class=\"alert alert-info\"><h1 class=\"h3 text-center fw-bold\">%1</h1></div>")
                .arg(ReportPageText::html(page.page.trimmed(QStringLiteral("TITULO")))),
            QStringLiteral("<div class=\"card p-4 shadow-sm\">"),
            QStringLiteral("<form id=\"filtro\" name=\"filtro\" action=\"%1.%2\" method=\"post\">")
                .arg(ReportPageText::html(page.fileName().toLower()), extension)};
}

QStringList formClosing()
{
    // Order matters: button, form end, card end, then PhpPageFrame's closing and the
    // page-container's closing div.
    QStringList lines{QStringLiteral("<button type=\"submit\" id=\"EmitirRelatorio\" name=\"EmitirRelatorio\" class=\"btn btn-success mt-3\">"
                                     "<i class=\"bi bi-printer\"></i> Emitir Relatório</button>"),
                      QStringLiteral("</form>"), QStringLiteral("</div>")};
    lines << PhpPageFrame::close() << QStringLiteral("</div> <!-- Fechamento do page-container -->");
    return lines;
}

QStringList pageScript()
{
    // Both frame scripts run inside one jQuery ready handler, so jQuery must already be loaded on
    // the page.
    QStringList lines{QStringLiteral("<script>"), QStringLiteral("$(document).ready(function () {")};
    lines << PhpPageFrame::sideMenuScript() << PhpPageFrame::nestedDropdownScript() << QStringLiteral("});")
          << QStringLiteral("</script>");
    return lines;
}

} // namespace ReportFilterPage
