#pragma once

#include <QString>

class FirebirdTransaction;

// Names of the application database that the designer has to write into SQL
// text (FROM clauses, GEN_ID calls, catalogue literals), because Firebird
// takes no parameters there. Only two kinds of name get in:
//   - a plain Firebird identifier (a letter, then letters, digits, _ or $),
//     written as it is, so that the statement reads exactly as typed;
//   - a name that the catalogue itself lists (a table created with a quoted
//     name, say "Itens 2024"), written as a delimited identifier with every
//     double quote doubled, or, inside a literal, with every single quote
//     doubled.
// Anything else is refused with a FirebirdError before any statement is
// prepared, so a name can never change the statement it is put into.
namespace CatalogueName {

// The validator: a plain identifier of at most 63 characters. Trailing blanks
// (the catalogue pads its names) are ignored.
bool isIdentifier(const QString &name);

// A plain identifier as it is; anything else refused (generator names).
QString identifier(const QString &name);

// A table name for FROM. Plain identifiers pass without a query; other names
// must be tables or views of the transaction's database (asked with a
// parameter) and are quoted, which needs dialect 3.
QString table(FirebirdTransaction &transaction, const QString &name);

// A column name of a table, checked like table().
QString column(FirebirdTransaction &transaction, const QString &table, const QString &name);

// A table name for the inside of a '...' literal compared with
// RDB$RELATION_NAME: plain identifiers as they are, listed names with their
// quotes doubled.
QString tableLiteral(FirebirdTransaction &transaction, const QString &name);

// A name the caller read from the catalogue itself (the table list): no
// query, quoted when it is not a plain identifier.
QString listed(const QString &name, int dialect);

} // namespace CatalogueName
