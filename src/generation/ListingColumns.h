#pragma once

#include "generation/RepositoryRow.h"

#include <QList>
#include <QString>
#include <QStringList>

struct PageBlock;
class PageSnapshot;

// The columns of a listing grid: which fields make which header cell, in
// which order, and which cells hold a group of fields. The listing page
// draws its header from them and the _serv endpoint fills its rows and its
// column map from the same cells, so the two always agree. DataTables
// column 0 is the action column: cell k is DataTables column k + 1.
class ListingColumns
{
  public:
    // One field's contribution to a cell: its own value, or, for a lookup
    // field, the description looked up in its source table.
    struct Item
    {
        RepositoryRow field;
        bool description = false;
    };
    struct Cell
    {
        QString header; // "<th ...>" with the titles, without "</th>"
        QList<Item> items;
    };

    // blockFields: the fields of the page's first block. fixedColumns is the
    // block's NAOMUDARSTRINGSQL = "S" (every field its own cell).
    ListingColumns(const QList<RepositoryRow> &blockFields, bool grouping, bool fixedColumns);
    // For the first block of a page.
    static ListingColumns forPage(const PageSnapshot &page);

    // Some field of some block carries a group code (MARCADO neither "S" nor "N").
    static bool groupingFlag(const PageSnapshot &page);
    // Fields that may appear in a listing: LINHA below 999, not CAMPOHASH,
    // not of kind VIRTUAL or INCLUDE.
    static bool isCandidate(const RepositoryRow &field);
    // A listed candidate (MARCADO other than "N").
    static bool isListed(const RepositoryRow &field);
    // Kinds that get a description cell: LISTA, LISTAPAC, SELECTPICKER.
    static bool hasDescription(const QString &kind);
    static QString kind(const RepositoryRow &field);
    // Fields of the block with a date ("D") or interval ("I") filter, in block order.
    static QList<RepositoryRow> rangeFilterFields(const QList<RepositoryRow> &blockFields);

    const QList<Cell> &cells() const { return m_cells; }
    // The listed fields in header order, each once.
    const QList<RepositoryRow> &listedFields() const { return m_listed; }
    // DataTables indexes of the cells with more than one field, in order.
    const QList<int> &groupedColumns() const { return m_grouped; }
    int largestGroup() const { return m_largestGroup; }
    bool dateFilter() const { return m_dateFilter; }
    // The header cells, each closed with "</th>".
    QStringList headerLines() const;

  private:
    void openCell(const RepositoryRow &field, bool description);
    void joinCell(const RepositoryRow &field, bool description);

    QList<Cell> m_cells;
    QList<RepositoryRow> m_listed;
    QList<int> m_grouped;
    QString m_previousGroup = QStringLiteral("?");
    int m_groupSize = 0;
    int m_largestGroup = 0;
    bool m_dateFilter = false;
};
