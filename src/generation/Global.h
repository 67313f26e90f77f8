#pragma once

#include <QString>
#include <QStringList>

#include "platform/ColumnInfo.h"
#include "platform/FieldTypes.h"

// The small routines the generators and the design tools share. None of them
// keeps state between calls.

// Every occurrence of search replaced by replacement, case-sensitive. After
// each replacement the search starts again from the front, so an occurrence
// formed by the replacement together with the text around it is replaced too
// ("abb", "ab" -> "a" gives "a"). A replacement that contains the search
// text would make that endless; it gets one left-to-right pass instead.
// An empty search text leaves the text unchanged.
QString SubstituiTexto(const QString &text, const QString &search, const QString &replacement);

// Meant for a one-character search text: every occurrence replaced, one
// character removed per match whatever the search text's length, at most
// (length of the text + 1) replacements, so a replacement that contains the
// character still ends.
QString SubstituiCaracter(const QString &text, const QString &search, const QString &replacement);

// Exactly width characters: cut, or filled with blanks on the right.
QString CompletaEspacos(const QString &text, int width);

// Accented Latin-1 vowels, Ç and Ñ lose their accents, apostrophes become
// blanks; every other character stays.
QString RemoveAcentos(const QString &text);

class FirebirdConnection;
class TDados;

// Catalogue questions. Each runs one statement and raises the database's
// error (FirebirdError) to the caller; none shows a message of its own. Names
// that have to be written into the statement text go through CatalogueName:
// a plain identifier as it is, a name the catalogue lists quoted, anything
// else refused before the statement is prepared.

// The field type code of a column of an application table, as
// "SELECT FIRST 1 <campo> FROM <tabela>" on BancoOrigem reports it.
int TipoCampoOrigem(TDados &dados, const QString &campo, const QString &tabela);
// The whole description of that column (code, size in characters, scale).
ColumnInfo ColunaOrigem(TDados &dados, const QString &campo, const QString &tabela);

// The first column of the table's primary key on BancoOrigem (the only one
// for a composite key, by key position), blanks removed; empty when the
// table has none. Catalogue names are upper case: a lower-case name finds
// nothing.
QString ChavePrimaria(TDados &dados, const QString &tabela);
// Every column of the table's primary key, in key-position order (one for a
// simple key, all of a composite one); empty when the table has none.
QStringList ChavesPrimarias(TDados &dados, const QString &tabela);

// Whether the table has the column, asked of the given connection with the
// upper-cased names bound as parameters. False, without a query, when there
// is no connection or it is not open.
bool ExisteCampo(FirebirdConnection *conexao, const QString &tabela, const QString &campo);

// The current value of a repository generator (GEN_ID(name, 0) on
// BancoProjeto: read, never moved).
qint64 ValorGenerator(TDados &dados, const QString &generator);
