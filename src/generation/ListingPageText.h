#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ListingColumns;
class PageSnapshot;
class RepositoryRow;

// The pieces of a listing page that the PHP and ASP flavours share (the
// markup and scripts around the grid). ext is "php" or "asp".
namespace ListingPageText {

// The head of the page up to the DataTables script (meta tags, icon, style
// sheets, Bootstrap, DataTables), then the project's initial script.
QStringList head(const PageSnapshot &page);

// The head script block: Exec<NOME>, BtChamar<NOME> and audit<NOME>.
QStringList headScript(const PageSnapshot &page, const QString &ext, const QString &primaryKey);

// The style of the footer search inputs.
QStringList footerStyle();

// The title bar's heading cell (with the bell when the page is on-line);
// heading is the server-side expression that prints the escaped heading.
QStringList heading(bool withNewButton, bool online, const QString &heading);

// The filter card of the date ("D") and interval ("I") filters. initial and
// final are the server-side expressions of the default dates; with
// brazilianDates the date inputs are text written dd/mm/aaaa.
QStringList filterCard(const QList<RepositoryRow> &fields, const QString &initialDate,
                       const QString &finalDate, bool brazilianDates = false);

// The grid: table, head row with the action column, foot row.
QStringList grid(const PageSnapshot &page, const ListingColumns &columns);

// The "columnDefs" option: the entry that splits grouped cells at "|" (when
// a cell is grouped), then the given entries; empty when there is neither.
QStringList columnDefs(const ListingColumns &columns, const QStringList &entries = {});

// The "order" option: DataTables would start ordered by its column 0, the
// action column; the grid starts in the endpoint's own order instead, the
// key's column descending, or no column marked when the key is not listed.
QString initialOrder(const ListingColumns &columns, const QString &key);

// The DataTables options after "ajax" (responsive, the export buttons when
// withExport, page length, initial order, columnDefs, language, header),
// closing the DataTable call.
QStringList dataTableClosingOptions(const PageSnapshot &page, const ListingColumns &columns,
                                    bool withExport = false);

// How the footer column searches reach the grid: the PHP flavour waits for
// typing to pause and searches only a changed value; the ASP flavour searches
// on every key.
enum class FooterSearch { Debounced, EveryKey };

// The page's closing script: menus, the DataTable (options as each flavour
// writes them), the filter button and the footer column searches.
QStringList gridScript(const PageSnapshot &page, const ListingColumns &columns,
                       const QStringList &dataTableOptions, FooterSearch search);

// The navigation functions of the closing section: alterar, visualizar
// (target is the record form's base name) and Exclusao<NOME> (one
// confirmation naming the record, then the kit's listing script deletes it
// without leaving the page).
QStringList alterarFunction(const QString &target, const QString &ext);
QStringList visualizarFunction(const QString &target, const QString &ext);
QStringList exclusaoFunction(const QString &table);

// The polling script of the change bell: asks checkUrl every 5 seconds and
// lights the bell when the answer's hash changes.
QString bellScript(const QString &checkUrl);

// The page's folder in a site address: "/" + C + "/" + D (lower case, blank pieces left out).
QString siteFolder(const PageSnapshot &page);

} // namespace ListingPageText
