#pragma once

#include "generation/ReportFilters.h"

#include <QList>
#include <QString>
#include <QStringList>

class GeneratedSqlNames;

// The statement of a report page as PHP that builds `$SQL` and its bound
// values `$parametros`: the base statement (the page's own query, the block's
// listed columns with their lookup joins, or the block's own query), then one
// condition per filter, the multiple selections and the kept GROUP BY / ORDER
// BY tail. Every request value is a "?" parameter; only names from the
// repository (checked by check()) are written into the SQL text.
class ReportQueryPHP
{
  public:
    enum class Placeholders { Report, Chart };

    struct Lookup
    {
        int k = 0;
        RepositoryRow field;
        QString alias; // TABELAORIGEM + "_" + MOSTRARCAMPO
    };

    ReportQueryPHP(const PageSnapshot &page, const PageBlock &block, const QList<ReportFilter> &filters,
                   Placeholders placeholders);

    void check(GeneratedSqlNames &names) const;
    // The PHP statements, one per line.
    QStringList statements() const;
    // Only the filters' conditions on the main table "A" (appended to a
    // `$SQL` that already has its WHERE).
    QStringList filterStatements() const;

    // The listed fields of the block (MARCADO set and not "N") but "VIRTUAL".
    static QList<RepositoryRow> listedFields(const PageBlock &block);
    // The lookup fields among them (TIPO "LISTA"), numbered from 1.
    static QList<Lookup> lookups(const PageBlock &block);

    // A page query's named parameters (":DATA1", ...) turned into "?" in the
    // order they occur; *values receives the PHP expression bound to each.
    static QString bindPlaceholders(const QString &sql, Placeholders which, QStringList *values);

  private:
    struct Condition
    {
        QString guard;  // PHP condition; empty: always
        QString sql;    // appended to $SQL
        QStringList values;
        QString keysColumn; // a multiple selection: the column and
        QString keys;       // the PHP array of the chosen keys
    };
    static Condition bound(const QString &guard, const QString &sql, const QStringList &values);
    QStringList baseStatement(QStringList *placeholderValues, QString *tail) const;
    QList<Condition> tableConditions() const;
    QList<Condition> pageQueryConditions(bool parameterised) const;
    QList<Condition> selectionConditions(const QString &prefix) const;
    static QStringList render(const QList<Condition> &conditions);

    const PageSnapshot &m_page;
    const PageBlock &m_block;
    QList<ReportFilter> m_filters;
    Placeholders m_placeholders;
    QString m_pageSql;
};
