#pragma once

#include "generation/ReportFilters.h"

#include <QList>
#include <QString>
#include <QStringList>

class GeneratedSqlNames;

// The statement of a report page as code that builds `$SQL` and its bound
// values `$parametros` (PHP), or `SQL` and `parametros` (VBScript, run through
// the ASP kit's KitComando): the base statement (the page's own query, the block's
// listed columns with their lookup joins, or the block's own query), then one
// condition per filter, the multiple selections and the kept GROUP BY / ORDER
// BY tail. Every request value is a "?" parameter; only names from the
// repository (checked by check()) are written into the SQL text.
class ReportQuery
{
  public:
    enum class Placeholders { Report, Chart };

    struct Lookup
    {
        int k = 0;
        RepositoryRow field;
        QString alias; // TABELAORIGEM + "_" + MOSTRARCAMPO
    };

    ReportQuery(const PageSnapshot &page, const PageBlock &block, const QList<ReportFilter> &filters,
                Placeholders placeholders, ReportLanguage language = ReportLanguage::Php);

    void check(GeneratedSqlNames &names) const;
    // The statements, one per line.
    QStringList statements() const;
    // Only the filters' conditions on the main table "A" (appended to a
    // `$SQL` that already has its WHERE).
    QStringList filterStatements() const;

    // The listed fields of the block (MARCADO set and not "N") but "VIRTUAL".
    static QList<RepositoryRow> listedFields(const PageBlock &block);
    // The lookup fields among them (TIPO "LISTA"), numbered from 1.
    static QList<Lookup> lookups(const PageBlock &block);

    // A page query's named parameters (":DATA1", ...) turned into "?" in the
    // order they occur; *values receives the expression bound to each (in
    // ASP a placeholder without a filter of its name is an empty variable,
    // bound as Null).
    static QString bindPlaceholders(const QString &sql, Placeholders which, QStringList *values,
                                    ReportLanguage language = ReportLanguage::Php);

    // The language's statement pieces.
    QString assign(const QString &sql) const;                          // $SQL = "..."
    QString assignValues(const QStringList &values) const;             // $parametros = [...]
    QString append(const QString &sql, const QStringList &values = {}) const; // $SQL .= "..."; $parametros[] = v

  private:
    // What a condition waits for before it applies.
    enum class Guard { Always, Text, Value, Key, Keys }; // "" / null / 0 / no keys: no restriction
    struct Condition
    {
        Guard guard = Guard::Always;
        QString variable; // the guarded variable
        QString sql;      // appended to the statement
        QStringList values;
        QString keysColumn; // a multiple selection: the column; variable holds the keys
    };
    static Condition bound(Guard guard, const QString &variable, const QString &sql, const QStringList &values);
    QString guardText(Guard guard, const QString &variable) const;
    QString nextDay(const QString &variable) const;
    QString literal(const QString &text) const;
    QStringList baseStatement(QStringList *placeholderValues, QString *tail) const;
    QList<Condition> dateConditions(const QString &column) const;
    QList<Condition> intervalConditions(const ReportFilter &filter, const QString &column) const;
    QList<Condition> tableConditions() const;
    QList<Condition> pageQueryConditions(bool parameterised) const;
    QList<Condition> selectionConditions(const QString &prefix) const;
    QStringList render(const QList<Condition> &conditions) const;

    const PageSnapshot &m_page;
    const PageBlock &m_block;
    QList<ReportFilter> m_filters;
    Placeholders m_placeholders;
    ReportLanguage m_language;
    QString m_pageSql;
};
