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

// The refusal of a user who may not read the routine's records (neither the
// view nor the change right of rotina.asp): 403, the kit's refusal page, or
// JSON for the endpoints scripts call (the page declares kitRespostaJson).
// newRecordTest, when not empty, is the VBScript test of a new record, which
// needs the insert right instead. Lines inside <% %>, after rotina.asp.
QStringList readRightsGate(bool json, const QString &newRecordTest = {});

// A VBScript string literal, quotes included.
QString literal(const QString &text);

} // namespace AspPageText
