/*
 * Derives DataTables extras from ListingColumns: the plugin stylesheets and scripts,
 * responsive-priority and no-wrap column definitions, the layout option with export buttons, and
 * the kitListagem.configurar call. Columns are found by the first item of each cell and reported
 * as DataTables indexes, cell index + 1, or -1 when absent, so column 0, the action column, is
 * never picked.
 */
#include "generation/ListingExtras.h"

#include "generation/JavaScriptLiteral.h"
#include "generation/ListingColumns.h"

namespace ListingExtras {

namespace {

bool isKey(const ListingColumns::Item &item, const QString &key)
{
    // Description items never match, so the key is found only in a value item whose CAMPO equals
    // the key, ignoring case.
    return !item.description && item.field.trimmed(QStringLiteral("CAMPO")).compare(key, Qt::CaseInsensitive) == 0;
}

// Documents, telephones, dates and money read wrongly when broken in two.
bool neverWraps(const ListingColumns::Item &item)
{
    static const QStringList kinds{QStringLiteral("CPF"),      QStringLiteral("CNPJ"),
                                   QStringLiteral("CEP"),      QStringLiteral("TELEFONE"),
                                   QStringLiteral("CELULAR"),  QStringLiteral("TELEFONEFIXO"),
                                   QStringLiteral("DATA"),     QStringLiteral("TIMESTAMP"),
                                   QStringLiteral("HORA"),     QStringLiteral("DINHEIRO")};
    // Looked-up descriptions are free text, so they may wrap whatever the kind of their field.
    return !item.description && kinds.contains(ListingColumns::kind(item.field));
}

// Gives {2, 5} as "2, 5", for use inside a JavaScript array.
QString numbers(const QList<int> &columns)
{
    QStringList texts;
    for (int column : columns)
        texts << QString::number(column);
    return texts.join(QStringLiteral(", "));
}

} // namespace

QStringList assets()
{
    QStringList lines;
    for (const QString &sheet : {QStringLiteral("/datatables/responsive/css/responsive.bootstrap5.min.css"),
                                 QStringLiteral("/datatables/buttons/css/buttons.bootstrap5.min.css")})
        lines << QStringLiteral("    <link rel=\"stylesheet\" href=\"%1\">").arg(sheet);
    for (const QString &script : {QStringLiteral("/datatables/responsive/js/dataTables.responsive.min.js"),
                                  QStringLiteral("/datatables/buttons/js/dataTables.buttons.min.js"),
                                  QStringLiteral("/datatables/buttons/js/buttons.html5.min.js"),
                                  QStringLiteral("/assets/jszip/jszip.min.js"),
                                  QStringLiteral("/assets/pdfmake/pdfmake.min.js"),
                                  QStringLiteral("/assets/pdfmake/vfs_fonts.js"),
                                  QStringLiteral("/javascript/formulario.js"), QStringLiteral("/javascript/listagem.js")})
        lines << QStringLiteral("    <script src=\"%1\"></script>").arg(script);
    return lines;
}

int keyColumn(const ListingColumns &columns, const QString &key)
{
    const QList<ListingColumns::Cell> &cells = columns.cells();
    for (int i = 0; i < cells.size(); ++i)
        if (isKey(cells[i].items.first(), key))
            return i + 1;
    return -1;
}

// A cell whose first item is named NOME, DESCRICAO, RAZAOSOCIAL or TITULO wins at once. Otherwise
// the first TEXTO field is chosen, then the first description. With cells ID, Cidade (a LISTA) and
// Obs (TEXTO), the columns are ID 1, Cidade 2, Cidade description 3 and Obs 4, so the result is 4.
int descriptionColumn(const ListingColumns &columns, const QString &key)
{
    static const QStringList names{QStringLiteral("NOME"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("RAZAOSOCIAL"), QStringLiteral("TITULO")};
    const QList<ListingColumns::Cell> &cells = columns.cells();
    int text = -1;
    int lookup = -1;
    for (int i = 0; i < cells.size(); ++i) {
        const ListingColumns::Item &item = cells[i].items.first();
        if (isKey(item, key))
            continue;
        if (!item.description && names.contains(item.field.trimmed(QStringLiteral("CAMPO")).toUpper()))
            return i + 1;
        if (text < 0 && !item.description && ListingColumns::kind(item.field) == QLatin1String("TEXTO"))
            text = i + 1;
        if (lookup < 0 && item.description)
            lookup = i + 1;
    }
    return text >= 0 ? text : lookup;
}

QList<int> wholeColumns(const ListingColumns &columns)
{
    QList<int> whole;
    const QList<ListingColumns::Cell> &cells = columns.cells();
    for (int i = 0; i < cells.size(); ++i) {
        bool all = true;
        // A cell is whole only if every item in it never wraps; each cell holds at least the item
        // that openCell gave it.
        for (const ListingColumns::Item &item : cells[i].items)
            all = all && neverWraps(item);
        if (all)
            whole << i + 1;
    }
    return whole;
}

QStringList columnDefEntries(const ListingColumns &columns, const QString &key)
{
    // Phones fold the columns into the row's details from the lowest
    // priority up: the key, then the description, then the actions stay.
    QStringList entries;
    const int keyIndex = keyColumn(columns, key);
    const int description = descriptionColumn(columns, key);
    // The key and description entries are left out when no such column was found; the action
    // column always gets priority 3.
    if (keyIndex > 0)
        entries << QStringLiteral("{ \"responsivePriority\": 1, \"targets\": %1 }").arg(keyIndex);
    if (description > 0)
        entries << QStringLiteral("{ \"responsivePriority\": 2, \"targets\": %1 }").arg(description);
    entries << QStringLiteral("{ \"responsivePriority\": 3, \"targets\": 0 }");
    const QList<int> whole = wholeColumns(columns);
    if (!whole.isEmpty())
        entries << QStringLiteral("{ \"className\": \"text-nowrap\", \"targets\": [%1] }").arg(numbers(whole));
    return entries;
}

QStringList options(bool withExport)
{
    // Responsive mode is always on; the export layout is added only on request.
    QStringList lines{QStringLiteral("            \"responsive\": true,")};
    if (withExport)
        lines << QStringLiteral("            \"layout\": {")
              << QStringLiteral("                \"topStart\": [\"pageLength\", { \"buttons\": "
                                "kitListagem.botoesExportacao() }]")
              << QStringLiteral("            },");
    return lines;
}

QStringList configureScript(const QString &table, const ListingColumns &columns, const QString &key,
                            const QString &exportUrl, const QString &title, const QString &deleteUrl)
{
    const int description = descriptionColumn(columns, key);
    const int keyIndex = keyColumn(columns, key);
    const QString deletion =
        deleteUrl.isEmpty() ? QString() : QStringLiteral(", excluir: ") + JavaScriptLiteral::quoted(deleteUrl);
    // keyIndex is written as it is, so -1 when the key has no column. A missing description or an
    // empty export URL becomes null, and the excluir option appears only when a delete URL is
    // given.
    return {QStringLiteral("        kitListagem.configurar({ tabela: %1, chave: %2, descricao: %3, exportar: %4, "
                           "titulo: %5, semQuebra: [%6]%7 });")
                .arg(JavaScriptLiteral::quoted(table), QString::number(keyIndex),
                     description > 0 ? QString::number(description) : QStringLiteral("null"),
                     exportUrl.isEmpty() ? QStringLiteral("null") : JavaScriptLiteral::quoted(exportUrl),
                     JavaScriptLiteral::quoted(title), numbers(wholeColumns(columns)), deletion)};
}

} // namespace ListingExtras
