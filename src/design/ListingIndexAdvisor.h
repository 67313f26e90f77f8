#pragma once

#include <QString>

class TDados;

// A listing shows the newest rows first, by its key descending. Firebird
// walks an index in one direction only and a primary key's index is
// ascending, so on a large table without a descending index on its key every
// page of the listing sorts the whole table. When the field builder builds a
// listing page's fields over such a table, the advisor offers to create that
// index in the application database.
class ListingIndexAdvisor
{
  public:
    // More rows than this make a table large.
    static constexpr int largeTable = 10000;

    explicit ListingIndexAdvisor(TDados &dados);

    // Asks, when the table is large and its key has no descending index,
    // whether to create it, and creates it on Yes. Names that are not plain
    // identifiers, and a key of several columns, are left alone.
    void propose(const QString &table, const QString &key);

    // "CREATE DESCENDING INDEX IDX_<table>_<key>_DESC ON <table> (<key>)",
    // the name cut to Firebird's 31 characters.
    static QString statement(const QString &table, const QString &key);

  private:
    bool hasDescendingIndex(const QString &table, const QString &key);
    bool isLarge(const QString &table);

    TDados &m_dados;
};
