#pragma once

#include "repository/RowSetDefinition.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Every field row of the open project in one list, with the page and block
// each belongs to: the statement of "Lista de Campos do Projeto", its search
// by field name or origin table, and its order by a clicked column.
namespace ProjectFieldList {

// Line indexes of the select statement the searches and the order rewrite.
constexpr int filterLine = 7;
constexpr int orderLine = 8;
constexpr int directionLine = 9;

// The row set over CAMPOS joined to TABELAS and PAGINAS, parameter PROJETO,
// at first ordered by CAMPO ascending. It writes the field columns it
// shows; the joined columns and the columns it does not write are
// read-only (readOnlyColumns).
RowSetDefinition definition();
// The columns of the list in the grid's order, with their captions.
QList<QPair<QString, QString>> gridColumns();
QStringList readOnlyColumns();

enum class SearchBy { Campo, TabelaOrigem };
// "Buscar pelo Campo" / "Buscar pela tabela Origem": a LIKE on the text as
// typed ("%" matches any part), or the whole project when the trimmed text
// is empty. An apostrophe is searched for like any other letter.
QString searchLine(SearchBy by, const QString &text);

// A title click: the new order and direction lines ("ASC" <-> "DESC"
// whichever column was clicked).
QString orderLineFor(const QString &column);
QString flippedDirection(const QString &direction);

} // namespace ProjectFieldList
