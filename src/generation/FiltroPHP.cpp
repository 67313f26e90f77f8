#include "generation/FiltroPHP.h"

#include "generation/GenerationContext.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/PhpPageText.h"
#include "generation/ReportFiles.h"
#include "generation/ReportFilters.h"
#include "generation/ReportPageText.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "repository/TDados.h"

#include <QSet>

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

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

// The library file a filter kind needs on the filter page (none for dates).
QString libraryFile(const ReportFilter &filter)
{
    switch (filter.kind.unicode()) {
    case 'T':
        return QStringLiteral("lib/tipofiltrotexto.php");
    case 'U':
        return filter.multiCompany() ? QStringLiteral("lib/tipobancounico.php") : QStringLiteral("lib/tipobancounico2.php");
    case 'S':
        return QStringLiteral("lib/selectpicker.php");
    case 'O':
        return QStringLiteral("lib/tipoonoff.php");
    case 'I':
        return filter.multiCompany() ? QStringLiteral("lib/tipobancointervalo2.php")
                                     : QStringLiteral("lib/tipobancointervalo.php");
    case 'M':
        return QStringLiteral("lib/multiplaselecao.php");
    default:
        return QString();
    }
}

QString widget(const ReportFilter &filter)
{
    const QString titulo = php(filter.titulo());
    switch (filter.kind.unicode()) {
    case 'T':
        return QStringLiteral("<?php echo filtrotexto(%1, %2, %3); ?>")
            .arg(titulo, php(filter.campo()), php(filter.field.trimmed(QStringLiteral("COLOR"))));
    case 'U':
        return QStringLiteral("<?php echo filtrobancounico(%1, %2, \"S\", %3); ?>")
            .arg(titulo, php(filter.name()), php(filter.field.trimmed(QStringLiteral("MASCARAS"))));
    case 'S':
        return QStringLiteral("<?php echo filtroSP(%1, %2); ?>").arg(titulo, php(filter.name()));
    case 'O':
        return QStringLiteral("<?php echo filtroOnOff(%1, %2); ?>").arg(titulo, php(filter.campo()));
    case 'I':
        return QStringLiteral("<?php echo filtrobancointervalo(%1, %2); ?>").arg(titulo, php(filter.intervalName()));
    case 'M':
        return QStringLiteral("<?php echo filtromutiplaselecao(%1, %2); ?>").arg(titulo, php(filter.name()));
    case 'D':
        return QStringLiteral("<?php include __DIR__ . \"/../../lib/intervalodata.php\"; ?>");
    default:
        return QString();
    }
}

} // namespace

QString FiltroPHP::text(const PageSnapshot &page, const QString &versionText)
{
    QList<ReportFilter> filters;
    for (const ReportFilter &filter : ReportFilters::of(page))
        if (!isAuditColumn(filter.campo()))
            filters << filter;
    const bool sideMenu = page.project.is(QStringLiteral("MENULATERAL"), QStringLiteral("S"));
    const QString titulo = QStringLiteral("Filtro ") + page.page.trimmed(QStringLiteral("TITULO"));

    QStringList includes;
    bool picker = false;
    for (const ReportFilter &filter : filters) {
        const QString file = libraryFile(filter);
        if (!file.isEmpty() && !includes.contains(file))
            includes << file;
        picker = picker || filter.kind == u'S';
    }
    TextLines lines;
    lines << ReportPageText::prologue(page, QStringLiteral("../../"), includes) << QStringLiteral("?>");
    QStringList styles{QStringLiteral("/bootstrap-5.1.3-dist/css/bootstrap.min.css"), QStringLiteral("/main.css"),
                       QStringLiteral("/css/onoff.css"), QStringLiteral("/css/telaedicao.css")};
    if (sideMenu)
        styles << QStringLiteral("/assets/bootstrap-icons/bootstrap-icons.css");
    if (picker)
        styles << QStringLiteral("/bootstrap-5.1.3-dist/bootstrapselect/boostart-select.css");
    QStringList scripts{QStringLiteral("/bootstrap-5.1.3-dist/js/jquery.min.js"),
                        QStringLiteral("/bootstrap-5.1.3-dist/js/bootstrap.min.js")};
    for (const ReportFilter &filter : filters)
        if (filter.kind == u'S' && filter.field.is(QStringLiteral("TIPO"), QStringLiteral("DATA")))
            scripts << QStringLiteral("/javascript/intervalodata.js");
    if (picker)
        scripts << QStringLiteral("/bootstrap-5.1.3-dist/bootstrapselect/bootstrap-select.min.js");
    scripts.removeDuplicates();
    lines << ReportPageText::head(page, titulo, styles, scripts) << QStringLiteral("</head>")
          << QStringLiteral("<body>") << QStringLiteral("<?php ") + PhpPageFrame::topMenuInclude() + QStringLiteral(" ?>")
          << PhpPageFrame::open(sideMenu)
          << QStringLiteral("<div class=\"alert alert-info\"><h1 class=\"h3 text-center fw-bold\">%1</h1></div>")
                 .arg(ReportPageText::html(page.page.trimmed(QStringLiteral("TITULO"))))
          << QStringLiteral("<div class=\"card p-4 shadow-sm\">")
          << QStringLiteral("<form id=\"filtro\" name=\"filtro\" action=\"%1.php\" method=\"post\">")
                 .arg(ReportPageText::html(page.fileName().toLower()))
          << QStringLiteral("<?php if (kit_chave_atitude() > 0) { ?><input type=\"hidden\" name=\"atitude\" "
                            "value=\"<?= kit_chave_atitude() ?>\"><?php } ?>");
    int line = -1;
    bool rowOpen = false;
    for (const ReportFilter &filter : filters) {
        const int linha = filter.field.integer(QStringLiteral("LINHA"));
        if (!rowOpen || linha != line) {
            if (rowOpen)
                lines << QStringLiteral("</div>");
            lines << QStringLiteral("<div class=\"row\">");
            rowOpen = true;
            line = linha;
        }
        int width = filter.field.integer(QStringLiteral("COMPRIMENTOFILTRO"));
        if (width < 1 || width > 12)
            width = filter.kind == u'D' || filter.kind == u'I' ? 6 : 4;
        lines << QStringLiteral("<div class=\"col-md-%1\">").arg(width) << widget(filter) << QStringLiteral("</div>");
    }
    if (rowOpen)
        lines << QStringLiteral("</div>");
    lines << QStringLiteral("<button type=\"submit\" id=\"EmitirRelatorio\" name=\"EmitirRelatorio\" class=\"btn btn-success mt-3\">"
                            "<i class=\"bi bi-printer\"></i> Emitir Relatório</button>")
          << QStringLiteral("</form>") << QStringLiteral("</div>") << PhpPageFrame::close()
          << QStringLiteral("</div> <!-- Fechamento do page-container -->")
          << QStringLiteral("<?php include __DIR__ . \"/../../rodape.php\"; ?>") << QStringLiteral("<script>")
          << QStringLiteral("$(document).ready(function () {") << PhpPageFrame::sideMenuScript()
          << PhpPageFrame::nestedDropdownScript() << QStringLiteral("});") << QStringLiteral("</script>")
          << QStringLiteral("</body>") << QStringLiteral("</html>") << PhpPageText::htmlSignature(versionText);
    return lines.text();
}

void GeraFiltroPHP(GenerationContext &context, const PageSnapshot &page)
{
    ReportFiles::writePage(context, page, QStringLiteral("filtro_") + page.fileName() + QStringLiteral(".php"),
                           FiltroPHP::text(page, context.dados.session().versionText), false);
}
