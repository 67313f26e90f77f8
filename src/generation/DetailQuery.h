#pragma once

#include <QString>
#include <QStringList>

class RepositoryRow;
struct PageBlock;

// The select list, the lookup joins and the list arrays of one detail block,
// shared by its list on the record form and by its JSON endpoint.
struct DetailQuery
{
    QStringList columns;
    QStringList joins;   // each " INNER JOIN ..." or " LEFT JOIN ..."
    QStringList titles;  // the list's column titles,
    QStringList names;   // the row columns they show,
    QStringList summary; // and "N" or the decimals of their totals,
    QStringList kinds;   // and the field kinds that format their cells

    // The detail list's parts: lookups on the list or on the form are
    // joined under T1, T2, ...; listed fields become columns. With
    // keyInFront the list starts with the row key as "ID" (the statement
    // selects it "as ID") and the key field is not listed a second time.
    // Throws FormRefusal for a joined lookup without source, key or shown
    // column.
    static DetailQuery forList(const PageBlock &block, bool keyInFront);
    // The JSON endpoint's parts: every form field except virtual and
    // binary ones, the key left out, lookups joined.
    static DetailQuery forRecord(const PageBlock &block, const QString &key);

    // The join of lookup field k.
    static QString join(const RepositoryRow &campo, int k);
    // The joined description column of lookup field k, "Tk.SHOWN AS SOURCE_SHOWN".
    static QString description(const RepositoryRow &campo, int k);
    static QString descriptionName(const RepositoryRow &campo);
};
