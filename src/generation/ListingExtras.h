#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ListingColumns;

// What the listing grids add to the page for phones, deletion and export:
// the DataTables extensions (Responsive, Buttons with the Excel and PDF
// makers) and the kit's listing script, the column priorities (the key and
// the description fold last into a row's details), the columns whose values
// never break across lines, and the script's settings.
namespace ListingExtras {

// The style sheets and scripts of the extensions and the kit's listing
// script, after DataTables in the page head.
QStringList assets();

// DataTables column of the key's cell, or -1 when the key is not listed.
int keyColumn(const ListingColumns &columns, const QString &key);
// DataTables column of the record's description (NOME, DESCRICAO... else the
// first text or looked-up description), or -1 when there is none.
int descriptionColumn(const ListingColumns &columns, const QString &key);

// DataTables columns whose values never break across lines (documents,
// telephones, dates, money).
QList<int> wholeColumns(const ListingColumns &columns);

// The "columnDefs" entries: priorities and the cells that never wrap.
QStringList columnDefEntries(const ListingColumns &columns, const QString &key);

// The "responsive" option, and, with an export address, the export buttons
// beside the page-length menu.
QStringList options(bool withExport);

// kitListagem.configurar(...) for the page, before the grid is made; an
// empty deleteUrl keeps the script's own deletion endpoint (the PHP one).
QStringList configureScript(const QString &table, const ListingColumns &columns, const QString &key,
                            const QString &exportUrl, const QString &title, const QString &deleteUrl = {});

} // namespace ListingExtras
