#pragma once

#include <QString>
#include <QStringList>

// Pieces the generated classic ASP pages (VBScript) of the ordinary page
// family share.
namespace AspPageText {

// The session guard: the security headers; an empty USUARIO in the session,
// or a changed client address, ends the session and sends the visitor to
// "/selecaosistema.asp".
QStringList sessionGuard();

// '<!--#include virtual="<file>"-->'
QString include(const QString &siteFile);

// The fixed signature line of the ASP family.
QString signature();

// Server-side helper functions (VBScript, inside <% %>):
// JsonTexto(v) a JSON string literal of any value; DataISO(d) a date as
// yyyy-mm-dd; Comando(sql, valores) an ADODB.Command on strConexao whose
// "?" markers take the values of the array, in order, as parameters (Null
// for SQL null); Acrescenta lista, valor appends to an array.
QStringList helperFunctions();

// A VBScript string literal, quotes included.
QString literal(const QString &text);

} // namespace AspPageText
