#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDados;

// Which field a database refusal of a save concerns, read from the catalogue
// when the save endpoint is generated: the endpoint answers the form with the
// field, and the form shows the message under it. An exception raised by a
// trigger belongs to the first NEW column of the condition that raises it; a
// check constraint to the first of the table's columns its condition names.
class SaveErrorFields
{
  public:
    struct Rule
    {
        QString name;   // the exception or the check constraint
        QString column; // the field it concerns
    };

    // The rules of one table, triggers first, each name once. Empty when the
    // application database is not configured. Database errors reach the caller.
    static QList<Rule> read(TDados &dados, const QString &table);

    // From the source of one trigger: for each EXCEPTION statement with a
    // NEW column in the IF condition before it, that column.
    static QList<Rule> fromTriggerSource(const QString &source);

    // From the source of a check constraint: the first of columns it names,
    // or an empty text.
    static QString checkedColumn(const QString &source, const QStringList &columns);

    // The PHP lines of a save endpoint's catch block that set $campoErro from
    // $erro: a named rule first, else the column a required-value error names;
    // suffix is the detail number a sub-form appends to its field names.
    static QStringList phpLines(const QList<Rule> &rules, const QString &suffix);

    // The same for the ASP save endpoints' Falhou: campoErro from erro (its
    // RegExp busca at hand).
    static QStringList aspLines(const QList<Rule> &rules, const QString &suffix);
};
