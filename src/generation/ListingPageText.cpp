/*
 * Builds, as lists of text lines, the markup and scripts that the PHP and ASP listing pages share:
 * the head, title bar, filter card, grid table, DataTables options and the closing scripts. The
 * pieces are linked through fixed element ids. The grid is always "tablemodel", and its footer
 * inputs are numbered by column. The filter button is "btnFiltrar", and the bell's elements come
 * from heading() and are driven by bellScript(). gridScript() relies on the flavour's DataTable
 * options to assign a variable named table, because its filter button and footer searches call
 * table.ajax and table.column. dataTableClosingOptions() ends that DataTable call with "});".
 */
#include "generation/ListingPageText.h"

#include "generation/JavaScriptLiteral.h"
#include "generation/ListingColumns.h"
#include "generation/ListingExtras.h"
#include "generation/OutputTree.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageFrame.h"
#include "generation/PhpPageText.h"
#include "generation/TextLines.h"

#include <algorithm>

namespace ListingPageText {

namespace {

// Wraps text for use inside generated JavaScript through JavaScriptLiteral::quoted; every address
// written into a script below passes through it.
QString js(const QString &text)
{
    return JavaScriptLiteral::quoted(text);
}

// Qt's toHtmlEscaped turns <, >, & and the double quote into entities, so a value cannot close the
// attribute it is written into.
QString attribute(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// The folder text from pageFolder(), lower-cased, behind a leading slash; headScript uses it to
// build absolute addresses of the page's sibling files.
QString siteFolder(const PageSnapshot &page)
{
    return u'/' + page.pageFolder().toLower();
}

QStringList head(const PageSnapshot &page)
{
    // The charset is escaped once per use because it goes into both the meta tag and the
    // DataTables script tag.
    const QString charset = page.charset();
    const QString title = page.page.text(QStringLiteral("TITULO"));
    QStringList lines{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"pt-BR\">"),
        QStringLiteral("<head>"),
        QStringLiteral("    <meta charset=\"%1\">").arg(attribute(charset)),
        QStringLiteral("    <title>%1</title>").arg(title),
        QStringLiteral(
            "    <meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"),
        QStringLiteral("    <meta name=\"description\" content=\"%1\">").arg(attribute(title)),
        QStringLiteral("    <meta name=\"author\" content=\"%1\">").arg(PhpPageText::authorCredit()),
        QStringLiteral("    <link rel=\"icon\" href=\"/imagens/icone.png\">"),
        QStringLiteral("    <link rel=\"stylesheet\" href=\"/main.css\">"),
        QStringLiteral(
            "    <link rel=\"stylesheet\" "
            "href=\"/assets/bootstrap-icons/bootstrap-icons.min.css\">"),
        QStringLiteral("    <link rel=\"stylesheet\" "
                       "href=\"/datatables/css/dataTables.dataTables.min.css\">"),
        QStringLiteral("    <link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">"),
        QStringLiteral("    <script src=\"/bootstrap-5.1.3-dist/js/jquery.min.js\"></script>"),
        QStringLiteral("    <script src=\"/bootstrap-5.1.3-dist/js/bootstrap.min.js\"></script>"),
        QStringLiteral("    <script src=\"/datatables/js/dataTables.min.js\" "
                       "charset=\"%1\"></script>")
            .arg(attribute(charset)),
    };
    // The extension assets follow the DataTables script already in the list, since they extend
    // DataTables and must load after it.
    lines << ListingExtras::assets();
    // The project's initial script is appended verbatim, and only when it has something besides
    // whitespace.
    const QString initial = page.project.text(QStringLiteral("SCRIPTINICIAL"));
    if (!initial.trimmed().isEmpty())
        lines << initial;
    return lines;
}

// Assumes the page has a first block, which it dereferences. Every function written here takes the
// record id and navigates, passing the id through encodeURIComponent.
QStringList headScript(const PageSnapshot &page, const QString &ext, const QString &primaryKey)
{
    const PageBlock &block = *page.firstBlock();
    const QString table = block.name();
    QStringList lines{QStringLiteral("    <script>")};
    if (block.row.is(QStringLiteral("BOTAOEXECUTAR"), QStringLiteral("S"))) {
        // For example, with siteFolder "/vendas", fileName "Clientes" and ext "php", the target is
        // "/vendas/clientes_exec.php?id=".
        const QString target = siteFolder(page) + u'/' + page.fileName().toLower() +
                               QStringLiteral("_exec.") + ext + QStringLiteral("?id=");
        lines << QStringLiteral("        function Exec%1(id) {").arg(table)
              << QStringLiteral("            window.location.href = %1 + encodeURIComponent(id);")
                     .arg(js(target))
              << QStringLiteral("        }");
    }
    if (block.row.is(QStringLiteral("BOTAOCHAMAR"), QStringLiteral("S"))) {
        lines << QStringLiteral("        function BtChamar%1(id) {").arg(table);
        // Writes one redirect per button whose trimmed title is CHAMAR in any case. With no such
        // button, BtChamar<table> is written with an empty body.
        for (const RepositoryRow &button : page.buttons)
            if (button.trimmed(QStringLiteral("TITULO")).toUpper() == QLatin1String("CHAMAR"))
                lines << QStringLiteral("            window.location.href = %1 + encodeURIComponent(id);")
                             .arg(js(button.trimmed(QStringLiteral("LINK")) + QStringLiteral("?atitude=")));
        lines << QStringLiteral("        }");
    }
    // For example, with ext "php", table CLIENTE and key ID, the address is "/auditoria.php?id=" +
    // id + "&tabela=CLIENTE&chaveprimaria=ID&titulo=" + the title. Only the id and the title are
    // encoded at run time; the table and key are written as given.
    lines << QStringLiteral("        function audit%1(id) {").arg(table)
          << QStringLiteral("            window.location.href = %1 + encodeURIComponent(id) + %2 + "
                            "encodeURIComponent(%3);")
                 .arg(js(QStringLiteral("/auditoria.") + ext + QStringLiteral("?id=")),
                      js(QStringLiteral("&tabela=") + table + QStringLiteral("&chaveprimaria=") + primaryKey +
                         QStringLiteral("&titulo=")),
                      js(page.page.text(QStringLiteral("TITULO"))))
          << QStringLiteral("        }") << QStringLiteral("    </script>");
    return lines;
}

QStringList footerStyle()
{
    return {QStringLiteral("    <style>"),
            QStringLiteral("        tfoot input {"),
            QStringLiteral("            width: 100%;"),
            QStringLiteral("            padding: 1px;"),
            QStringLiteral("            box-sizing: border-box;"),
            QStringLiteral("            background: #ccffff;"),
            QStringLiteral("        }"),
            QStringLiteral("    </style>")};
}

QStringList heading(bool withNewButton, bool online, const QString &heading)
{
    // The narrower column leaves room beside the heading for the new-record button.
    const QString width = withNewButton ? QStringLiteral("col-md-8") : QStringLiteral("col-md-12");
    // heading is written without escaping because it is a server-side expression. The on-line
    // variant adds the bell span, icon and badge whose ids bellScript toggles.
    if (!online)
        return {QStringLiteral("            <div class=\"%1 text-center\">").arg(width),
                QStringLiteral("                <h1 class=\"h3\"><b>%1</b></h1>").arg(heading),
                QStringLiteral("            </div>")};
    return {
        QStringLiteral("            <div class=\"%1 text-center\">").arg(width),
        QStringLiteral("                <h1 class=\"h3\"><b>%1</b>").arg(heading),
        QStringLiteral("                    <span id=\"btnSinoNotificacao\" class=\"position-relative ms-2\" "
                       "style=\"cursor: pointer;\">"),
        QStringLiteral(
            "                        <i id=\"iconeSino\" class=\"bi bi-bell fs-4 text-secondary\"></i>"),
        QStringLiteral(
            "                        <span id=\"badgeNotificacao\" class=\"position-absolute top-0 start-100 "
            "translate-middle p-1 bg-danger border border-light rounded-circle d-none\">"),
        QStringLiteral("                            <span class=\"visually-hidden\">Novas alterações</span>"),
        QStringLiteral("                        </span>"),
        QStringLiteral("                    </span>"),
        QStringLiteral("                </h1>"),
        QStringLiteral("            </div>"),
    };
}

// Each field gets a collapsible card section, shown open, with an initial and a final input. A
// single btnFiltrar button follows all the fields; gridScript reloads the grid on its click when
// the columns have a date filter.
QStringList filterCard(const QList<RepositoryRow> &fields, const QString &initialDate,
                       const QString &finalDate, bool brazilianDates)
{
    QStringList lines{QStringLiteral("    <div class=\"card mb-4 border-info\">")};
    for (const RepositoryRow &field : fields) {
        // The collapse target keeps CAMPO's own case, while the input ids use the lower-cased
        // form.
        const QString campo = field.trimmed(QStringLiteral("CAMPO"));
        const QString id = campo.toLower();
        const QString title = field.text(QStringLiteral("TITULO"));
        const bool date = field.is(QStringLiteral("PESQUISA"), QStringLiteral("D"));
        lines << QStringLiteral("        <!-- FILTRO DE %1 -->").arg(title)
              << QStringLiteral(
                     "        <div class=\"card-header text-dark bg-info\" data-bs-toggle=\"collapse\" "
                     "data-bs-target=\"#collapse%1\" style=\"cursor: pointer;\">")
                     .arg(campo)
              << QStringLiteral("            <i class=\"bi bi-calendar3\"></i> Filtrar por %1").arg(title)
              << QStringLiteral("        </div>")
              << QStringLiteral("        <div id=\"collapse%1\" class=\"collapse show\">").arg(campo)
              << QStringLiteral("            <div class=\"card-body\">")
              << QStringLiteral("                <div class=\"row g-3 align-items-center\">");
        QString initialValue;
        QString finalValue;
        // The labels name the inputs below (ids field + "_inicial" / "_final").
        const QString initialLabel = id + QStringLiteral("_inicial");
        const QString finalLabel = id + QStringLiteral("_final");
        QString finalCaption = QStringLiteral(" Final:");
        if (date) {
            // Date defaults are server-side expressions and go into the value attribute as given,
            // unlike the interval defaults below, which are escaped.
            initialValue = initialDate;
            finalValue = finalDate;
        } else {
            // The interval's defaults come from VALORPOPUP written as "initial-final".
            const QString defaults = field.text(QStringLiteral("VALORPOPUP"));
            // For example, "10-20" gives 10 and 20, "5-" gives 5 and an empty final, and "1-2-3"
            // keeps only 1 and 2. Text without a dash leaves both inputs empty.
            if (defaults.contains(u'-')) {
                const QStringList parts = defaults.split(u'-');
                initialValue = attribute(parts.value(0).trimmed());
                finalValue = attribute(parts.value(1).trimmed());
            }
            // Interval captions differ from date captions only by the extra leading space.
            finalCaption = QStringLiteral("  Final:");
        }
        // Browser date inputs are used only when Brazilian text dates are not requested; interval
        // fields are always text inputs.
        const QString type = date && !brazilianDates ? QStringLiteral("date") : QStringLiteral("text");
        // dd/mm/aaaa whatever the browser's language (its date input follows it).
        const QString look = date && brazilianDates
                                 ? QStringLiteral("form-control kit-data\" maxlength=\"10\" inputmode=\"numeric\" "
                                                  "placeholder=\"dd/mm/aaaa\" autocomplete=\"off")
                                 : QStringLiteral("form-control");
        lines << QStringLiteral("                    <div class=\"col-md-4\">")
              << QStringLiteral(
                     "                        <label for=\"%1\" class=\"form-label\">%2 Inicial:</label>")
                     .arg(initialLabel, title)
              << QStringLiteral(
                     "                        <input type=\"%1\" class=\"%4\" id=\"%2_inicial\" "
                     "value=\"%3\">")
                     .arg(type, id, initialValue, look)
              << QStringLiteral("                    </div>")
              << QStringLiteral("                    <div class=\"col-md-4\">")
              << QStringLiteral("                        <label for=\"%1\" class=\"form-label\">%2%3</label>")
                     .arg(finalLabel, title, finalCaption)
              << QStringLiteral(
                     "                        <input type=\"%1\" class=\"%4\" id=\"%2_final\" "
                     "value=\"%3\">")
                     .arg(type, id, finalValue, look)
              << QStringLiteral("                    </div>") << QStringLiteral("                </div>")
              << QStringLiteral("            </div>") << QStringLiteral("        </div>");
    }
    lines << QStringLiteral(
                 "        <button type=\"button\" id=\"btnFiltrar\" class=\"btn btn-primary w-100 mt-4\"><i "
                 "class=\"bi bi-search\"></i> Filtrar Período</button>")
          << QStringLiteral("    </div>");
    return lines;
}

QStringList grid(const PageSnapshot &page, const ListingColumns &columns)
{
    // A blank TIPOTABELA falls back to the DataTables "display" class.
    QString tableClass = page.firstBlock()->row.trimmed(QStringLiteral("TIPOTABELA"));
    if (tableClass.isEmpty())
        tableClass = QStringLiteral("display");
    // The action header leads both the head and the foot row, so it is DataTables column 0.
    // initialOrder adds 1 to a cell's index for this reason, and gridScript skips this column when
    // it places footer inputs.
    const QString action =
        QStringLiteral("<th style=\"background:#003322;color: white;\" width=\"175\">Ação</th>");
    QStringList cells;
    // The same indented header cells are reused for the foot row, so the inputs gridScript places
    // there carry the head's titles.
    for (const QString &cell : columns.headerLines())
        cells << QStringLiteral("                    ") + cell;
    QStringList lines{
        QStringLiteral("    <div class=\"table-responsive\">"),
        QStringLiteral("        <table id=\"tablemodel\" class=\"%1\" style=\"width:100%\">")
            .arg(attribute(tableClass)),
        QStringLiteral("            <thead>"),
        QStringLiteral("                <tr class=\"thead\">"),
        QStringLiteral("                    ") + action,
    };
    lines << cells << QStringLiteral("                </tr>") << QStringLiteral("            </thead>")
          << QStringLiteral("            <tfoot>") << QStringLiteral("                <tr>")
          << QStringLiteral("                    ") + action << cells
          << QStringLiteral("                </tr>") << QStringLiteral("            </tfoot>")
          << QStringLiteral("        </table>") << QStringLiteral("    </div>");
    return lines;
}

QStringList columnDefs(const ListingColumns &columns, const QStringList &entries)
{
    // Without grouped columns the option is just the given entries, comma-separated. Nothing is
    // written when there are none.
    if (columns.groupedColumns().isEmpty()) {
        if (entries.isEmpty())
            return {};
        QStringList lines{QStringLiteral("            \"columnDefs\": [")};
        for (const QString &entry : entries)
            lines << QStringLiteral("                ") + entry + u',';
        // Removes the comma after the last entry, which some JavaScript parsers reject inside an
        // array.
        lines.last().chop(1);
        lines << QStringLiteral("            ],");
        return lines;
    }
    QStringList targets;
    for (int column : columns.groupedColumns())
        targets << QString::number(column);
    // At least two pieces are always rendered. A largest group of 3 gives p0, p1 and p2, joined by
    // '<br>'. The data "A|B" then renders "A<br>B<br>", since the missing piece becomes an empty
    // string.
    const int parts = std::max(columns.largestGroup(), 2);
    QStringList names;
    QStringList lines{
        QStringLiteral("            \"columnDefs\": [{"),
        QStringLiteral("                \"targets\": [%1],").arg(targets.join(QStringLiteral(", "))),
        QStringLiteral("                \"render\": function (data, type, row) {"),
        QStringLiteral("                    if (data === null || data === undefined || data === '') {"),
        QStringLiteral("                        return '';"),
        QStringLiteral("                    }"),
        QStringLiteral("                    var partes = String(data).split('|');"),
    };
    for (int i = 0; i < parts; ++i) {
        lines << QStringLiteral("                    var p%1 = partes[%1] || '';").arg(i);
        names << QStringLiteral("p%1").arg(i);
    }
    lines << QStringLiteral("                    return %1;").arg(names.join(QStringLiteral(" + '<br>' + ")))
          << QStringLiteral("                }");
    // With no further entries the render object closes the array at once. Otherwise "}," lets the
    // entries follow it in the same array.
    if (entries.isEmpty()) {
        lines << QStringLiteral("            }],");
        return lines;
    }
    lines << QStringLiteral("            },");
    for (const QString &entry : entries)
        lines << QStringLiteral("                ") + entry + u',';
    lines.last().chop(1);
    lines << QStringLiteral("            ],");
    return lines;
}

// The address is relative to the listing page. For example, target "Clientes" with "php" gives
// "clientes_tela.php?atitude=" followed by the encoded id.
QStringList alterarFunction(const QString &target, const QString &ext)
{
    return {QStringLiteral("    <script>"), QStringLiteral("        function alterar(id) {"),
            QStringLiteral("            window.location.href = %1 + encodeURIComponent(id);")
                .arg(js(target.toLower() + QStringLiteral("_tela.") + ext + QStringLiteral("?atitude="))),
            QStringLiteral("        }"), QStringLiteral("    </script>")};
}

// Same form as alterar, with ver=1 added before atitude, so both open the same record form file.
QStringList visualizarFunction(const QString &target, const QString &ext)
{
    return {
        QStringLiteral("    <script>"), QStringLiteral("        function visualizar(id) {"),
        QStringLiteral("            window.location.href = %1 + encodeURIComponent(id);")
            .arg(js(target.toLower() + QStringLiteral("_tela.") + ext + QStringLiteral("?ver=1&atitude="))),
        QStringLiteral("        }"), QStringLiteral("    </script>")};
}

// Deletion is handed to kitListagem.excluir, which loads with ListingExtras::assets and is set up
// by ListingExtras::configureScript before the grid is made.
QStringList exclusaoFunction(const QString &table)
{
    return {QStringLiteral("    <script>"), QStringLiteral("        function Exclusao%1(id) {").arg(table),
            QStringLiteral("            kitListagem.excluir(id);"), QStringLiteral("        }"),
            QStringLiteral("    </script>")};
}

// Each cell must have at least one item, because first() is read. Only a cell whose first item is
// the field itself, not its looked-up description, can match the key. For example, key "id" found
// in cell 2 gives [[3, "desc"]].
QString initialOrder(const ListingColumns &columns, const QString &key)
{
    const QList<ListingColumns::Cell> &cells = columns.cells();
    for (int i = 0; i < cells.size(); ++i) {
        const ListingColumns::Item &first = cells[i].items.first();
        if (!first.description &&
            first.field.trimmed(QStringLiteral("CAMPO")).compare(key, Qt::CaseInsensitive) == 0)
            return QStringLiteral("            \"order\": [[%1, \"desc\"]],").arg(i + 1);
    }
    return QStringLiteral("            \"order\": [],");
}

QStringList dataTableClosingOptions(const PageSnapshot &page, const ListingColumns &columns, bool withExport)
{
    const PageBlock &block = *page.firstBlock();
    // Only a CABECALHO of exactly "N" turns the controls off; that suppresses the export buttons
    // here and adds the "tp" layout below.
    const bool controls = !block.row.is(QStringLiteral("CABECALHO"), QStringLiteral("N"));
    QStringList lines = ListingExtras::options(withExport && controls);
    bool numeric = false;
    // A blank or non-numeric LINHAPAGINA writes no pageLength, so DataTables keeps its default.
    // "25" writes 25.
    const int length = block.row.trimmed(QStringLiteral("LINHAPAGINA")).toInt(&numeric);
    if (numeric)
        lines << QStringLiteral("            \"pageLength\": %1,").arg(length);
    lines << initialOrder(columns, block.keyOrId());
    // A count that stopped at its limit, and rows the endpoint left out, are
    // said so in the information line.
    lines << columnDefs(columns, ListingExtras::columnDefEntries(columns, block.keyOrId()))
          << QStringLiteral("            \"infoCallback\": function (settings, start, end, max, total, pre) {")
          << QStringLiteral("                var json = this.api().ajax.json() || {};")
          << QStringLiteral("                var n = function (v) { return v.toLocaleString('pt-BR'); };")
          << QStringLiteral("                if (json.contagemLimitada) {")
          << QStringLiteral("                    pre = 'Mostrando de ' + n(start) + ' até ' + n(end) + ' de mais de ' + "
                            "n(total) + ' registros';")
          << QStringLiteral("                }")
          << QStringLiteral("                if (json.registrosOmitidos) {")
          << QStringLiteral("                    pre += ' (' + n(json.registrosOmitidos) + ' registros mais antigos não "
                            "foram carregados: use a busca ou os filtros)';")
          << QStringLiteral("                }")
          << QStringLiteral("                return pre;")
          << QStringLiteral("            },")
          << QStringLiteral("            \"language\": {")
          << QStringLiteral("                \"url\": \"/datatables/plug-ins/2.13.1/i18n/pt-BR.json\"")
          << QStringLiteral("            },");
    // The "tp" layout keeps only the table and its pagination, hiding the length menu, search box
    // and info line.
    if (!controls)
        lines << QStringLiteral("            \"dom\": \"tp\",");
    // The last option carries no trailing comma.
    lines.last().chop(1);
    // Closes the DataTable call whose opening the flavour writes before these options.
    lines << QStringLiteral("        });");
    return lines;
}

QStringList gridScript(const PageSnapshot &page, const ListingColumns &columns,
                       const QStringList &dataTableOptions, FooterSearch search)
{
    QStringList lines{QStringLiteral("    <script>"), QStringLiteral("    (function ($) {"),
                      QStringLiteral("    $(document).ready(function () {")};
    // The side-menu script is added only when the project's MENULATERAL is "S". The
    // nested-dropdown script is always added.
    if (page.project.is(QStringLiteral("MENULATERAL"), QStringLiteral("S")))
        lines << PhpPageFrame::sideMenuScript();
    lines << PhpPageFrame::nestedDropdownScript() << dataTableOptions;
    if (columns.dateFilter())
        lines << QStringLiteral("        $('#btnFiltrar').on('click', function () {")
              << QStringLiteral("            table.ajax.reload();") << QStringLiteral("        });");
    // Each footer cell except column 0, and except any cell with empty text, becomes a text input
    // whose id is its column index. The search handlers below parse that id back into the column
    // number.
    lines << QStringLiteral("        $('#tablemodel tfoot th').each(function (i) {")
          << QStringLiteral("            var title = $(this).text();")
          << QStringLiteral("            if (title !== '' && i > 0) {")
          << QStringLiteral("                $(this).html($('<input type=\"text\">').attr('id', "
                            "i).attr('placeholder', title).attr('aria-label', 'Pesquisar ' + title));")
          << QStringLiteral("            }") << QStringLiteral("        });");
    // The debounced search waits 500 ms after the last key and searches only when the value
    // differs from the column's current search. This avoids a redraw, and an ajax request, per
    // keystroke.
    if (search == FooterSearch::Debounced)
        lines << QStringLiteral("        var esperaBusca = null;")
              << QStringLiteral("        $('#tablemodel tfoot').on('keyup change', 'input', function () {")
              << QStringLiteral("            var campo = this;")
              << QStringLiteral("            clearTimeout(esperaBusca);")
              << QStringLiteral("            esperaBusca = setTimeout(function () {")
              << QStringLiteral("                var coluna = table.column(parseInt(campo.id, 10));")
              << QStringLiteral("                if (coluna.search() !== campo.value) {")
              << QStringLiteral("                    coluna.search(campo.value).draw();")
              << QStringLiteral("                }") << QStringLiteral("            }, 500);");
    else
        lines << QStringLiteral("        $('#tablemodel tfoot').on('keyup change', 'input', function () {")
              << QStringLiteral("            table.column(parseInt(this.id, 10)).search(this.value).draw();");
    // The first "});" closes the footer handler opened in either branch; the next lines close the
    // ready handler and the jQuery wrapper.
    lines << QStringLiteral("        });") << QStringLiteral("    });") << QStringLiteral("    })(jQuery);")
          << QStringLiteral("    </script>");
    return lines;
}

// The first answer only records the hash. A later, different hash fills the bell and shows the
// badge. A click while the badge is hidden does nothing; otherwise it reloads the grid, keeping
// its paging through reload(null, false), and clears the bell. It then fetches the hash again so
// the change just shown is not flagged again. Polling runs every 5000 ms after the page is ready,
// and failed checks are only logged to the console.
QString bellScript(const QString &checkUrl)
{
    const QString url = js(checkUrl);
    TextLines lines;
    lines
        << QStringLiteral("<script>") << QStringLiteral("(function ($) {")
        << QStringLiteral("    var ultimoHash = null;") << QStringLiteral("    function checarAlteracoes() {")
        << QStringLiteral("        $.getJSON(%1, function (resposta) {").arg(url)
        << QStringLiteral("            if (ultimoHash === null) {")
        << QStringLiteral("                ultimoHash = resposta.hash;")
        << QStringLiteral("                return;") << QStringLiteral("            }")
        << QStringLiteral("            if (resposta.hash !== ultimoHash) {")
        << QStringLiteral(
               "                $('#iconeSino').removeClass('bi-bell text-secondary').addClass('bi-bell-fill "
               "text-warning');")
        << QStringLiteral("                $('#badgeNotificacao').removeClass('d-none');")
        << QStringLiteral("            }") << QStringLiteral("        }).fail(function (xhr, status, erro) {")
        << QStringLiteral("            console.log('Erro na checagem do sino:', erro);")
        << QStringLiteral("        });") << QStringLiteral("    }")
        << QStringLiteral("    $(document).on('click', '#btnSinoNotificacao', function () {")
        << QStringLiteral("        if ($('#badgeNotificacao').hasClass('d-none')) {")
        << QStringLiteral("            return;") << QStringLiteral("        }")
        << QStringLiteral("        $('#tablemodel').DataTable().ajax.reload(null, false);")
        << QStringLiteral(
               "        $('#iconeSino').removeClass('bi-bell-fill text-warning').addClass('bi-bell "
               "text-secondary');")
        << QStringLiteral("        $('#badgeNotificacao').addClass('d-none');")
        << QStringLiteral("        $.getJSON(%1, function (resposta) {").arg(url)
        << QStringLiteral("            ultimoHash = resposta.hash;") << QStringLiteral("        });")
        << QStringLiteral("    });") << QStringLiteral("    $(function () {")
        << QStringLiteral("        checarAlteracoes();")
        << QStringLiteral("        setInterval(checarAlteracoes, 5000);") << QStringLiteral("    });")
        << QStringLiteral("})(jQuery);") << QStringLiteral("</script>");
    // The script is returned as one text through TextLines, not as a line list like the other
    // pieces.
    return lines.text();
}

} // namespace ListingPageText
