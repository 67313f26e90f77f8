#pragma once

#include <QString>
#include <QStringList>

struct ProjectSnapshot;

// The pieces every WAP deck shares: the XML and WML 1.1 document heads, the
// content-type line of a deck served by classic ASP, the ADO connection
// lines, and the escaping of texts written into WML.
namespace WmlDeck {

// "<?xml ...?>", the WML 1.1 document type (two lines) and "<wml>". The
// declaration names the deck's encoding (ISO-8859-1): the files are written in
// the ANSI code page, and an XML file without an encoding is read as UTF-8.
QStringList head();

// First line of an ASP deck: content type and character set of the answer.
QString aspContentType();

// The connection of the ASP decks (DRIVER / UID / PWD / DBNAME) and the
// VBScript helper WmlTexto, which makes a database value safe for WML:
// HTML-escaped, and "$" doubled (a lone "$" starts a WML variable).
QStringList aspConnection(const ProjectSnapshot &project);

// A repository text written into WML markup: & < > " escaped, "$" doubled.
QString text(const QString &value);

} // namespace WmlDeck
