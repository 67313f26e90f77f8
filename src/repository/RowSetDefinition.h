#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which of the data module's connections a row set runs on.
enum class RowSetConnection { BancoProjeto, BancoFirebird };

// A parameter of a detail row set that takes its value from a column of its
// master's current row (the owner looks the master up by name).
struct RowSetMasterLink
{
    QString masterRowSet; // the master's definition name, e.g. "Paginas"
    QString masterColumn; // the master column, e.g. "INDICE"
    QString parameter;    // the detail's select parameter, e.g. "INDICE"
};

// How one named row set of the data module TDados reads and writes the
// repository: plain data, turned into a RowSet by the data module.
//
// Statement parameters are named after columns: `:COLUMN` is the row's
// current value, `:OLD_COLUMN` the value it had before the edit. Inserts end
// with `RETURNING <key>` so the row holds the key the database gave it; the
// others are addressed by key (`:OLD_<key>` for modify and delete, `:<key>`
// for refresh). Parameters of the select that no master link fills are set
// by the owner (the workspace, the login).
struct RowSetDefinition
{
    QString name; // the row set's name in TDados, e.g. "Campos"
    RowSetConnection connection = RowSetConnection::BancoProjeto;
    QString table;     // the table the write statements change
    QString keyColumn; // the column a generator (or the user, for SISTEMA) fills

    // The select statement, one line per entry. The workspace narrows and
    // reorders the rows by replacing whole lines: filterLine is the WHERE
    // line, orderLine the ORDER BY line (-1 when the statement has none).
    QStringList selectLines;
    int filterLine = -1;
    int orderLine = -1;
    // Every parameter of the select, upper case, in order of appearance.
    QStringList parameters;
    QList<RowSetMasterLink> masterLinks;

    QString refreshSql;
    QString insertSql;
    QString modifySql;
    QString deleteSql;
    // The columns the insert and modify statements write.
    QStringList writtenColumns;

    // The key a new row shows until it is posted (the editing rules set it;
    // the database replaces it); 0 when the row set uses none.
    int newKeyPlaceholder = 0;
    // Columns the row set computes itself (the editing rules supply them).
    QStringList calculatedColumns;

    QString selectSql() const { return selectLines.join(u'\n'); }
};
