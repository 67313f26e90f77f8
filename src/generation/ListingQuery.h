#pragma once

#include "generation/ListingColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

class GeneratedSqlNames;

// The SQL pieces of a listing's data endpoint, built from the listing's
// columns: the select list, the joins of the lookup fields, what each grid
// column searches and orders on, and the base condition of the block.
// Every name in them comes from the repository and is checked by check().
class ListingQuery
{
  public:
    struct Lookup
    {
        int k = 0;           // the join alias is "T" + k
        QString alias;       // the description's column name in the result
        QString description; // the SQL expression of the description
        QString join;        // the join line
        QString table;       // the lookup table, its key and its description column
        QString key;
        QString shown;
    };
    // One field of a grid column: what the column orders on and what a search compares.
    struct Search
    {
        QString expression; // the ordering expression ("A.NOME", "T1.NOME")
        bool wide = false;  // a long text: ordered by its beginning
        // The search: the listing's column ("A.NOME"; a lookup's key column for
        // its description), the table and column compared, the lookup table's
        // key for a description, and whether the value is kept as digits.
        QString searched;
        QString table;
        QString column;
        QString lookupKey;
        bool digits = false;
    };

    // block: the page's first block; table: the page's main table
    // (TABELAPADRAO); key: the block's primary-key column.
    ListingQuery(const PageBlock &block, const ListingColumns &columns, const QString &table,
                 const QString &key);

    // Notes every name written into SQL text.
    void check(GeneratedSqlNames &names) const;

    // NAOMUDARSTRINGSQL = "S": the block's own select gives columns, FROM and joins.
    bool fixedColumns() const { return m_fixed; }

    // "A.<key>", "A.<field>", ..., "T1.<shown> AS <alias>", ...
    QStringList selectColumns() const { return m_select; }
    QStringList joins() const { return m_joins; }
    // FROM and joins of the data and count queries.
    QString fromClause() const;
    // FROM of the total count: the main table alone ("FROM <table> A"), or
    // fromClause() when the block's own condition names a joined alias or the
    // block's own select gives the FROM (its condition may name its aliases).
    QString totalFromClause() const;
    // The total count gives the page query's number of rows when no filter
    // applies (false when a required lookup's inner join may drop rows).
    bool totalCountsAllRows() const;
    // The select list and FROM of the page query (the block's own select
    // without its SELECT keyword in fixed-column mode).
    QString selectBody() const;
    // The block's own condition (STRINGSQL between "WHERE " and "ORDER BY "
    // or "GROUP BY "), empty when it has none.
    QString baseCondition() const { return m_baseCondition; }
    // What follows the condition in the block's own select (its GROUP BY),
    // fixed-column mode only.
    QString groupTail() const { return m_groupTail; }

    // Per DataTables column from 1: the expressions of its fields.
    QList<QList<Search>> columnMap() const { return m_columnMap; }
    // One per listed field but pictures: the global search.
    QList<Search> globalSearch() const { return m_global; }
    // The lookup of a field, or nullptr.
    const Lookup *lookupOf(const RepositoryRow &field) const;

    // Kinds joined to their lookup table: LISTA, SELECTPICKER, LISTAPAC.
    static bool isJoinedLookup(const QString &kind);

  private:
    bool totalNeedsJoins() const;
    Search searchOf(const ListingColumns::Item &item) const;

    bool m_fixed = false;
    QString m_table;
    QString m_key;
    QStringList m_keys;
    QString m_blockSql;
    QString m_baseCondition;
    QString m_groupTail;
    QString m_fixedBody;
    QStringList m_select;
    QStringList m_joins;
    QList<QPair<QString, Lookup>> m_lookups; // by field name
    QList<QList<Search>> m_columnMap;
    QList<Search> m_global;
    QList<RepositoryRow> m_named; // fields whose names go into SQL
};
