/*
 * Builds the pieces shared by the WAP decks as text: the WML 1.1 heads, the ASP content-type line,
 * the ADO connection lines with the WmlTexto helper, and the escaping of repository texts. head
 * and aspConnection return line lists so a generator can append them in order. text escapes values
 * at generation time, while WmlTexto does the same job for database values when the deck is
 * requested.
 */
#include "generation/WmlDeck.h"

#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"

namespace WmlDeck {

QStringList head()
{
    return {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
            QStringLiteral("<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.1//EN\""),
            QStringLiteral("\"http://www.wapforum.org/DTD/wml_1.1.xml\">"), QStringLiteral("<wml>")};
}

QString aspContentType()
{
    return QStringLiteral(
        "<% Response.ContentType = \"text/vnd.wap.wml\" : Response.Charset = \"ISO-8859-1\" %>");
}

QStringList aspConnection(const ProjectSnapshot &project)
{
    // User, password and database name are each trimmed and passed through ScriptLiteral::vbInside
    // before they go inside the VBScript string of the connection text. The lines that follow open
    // the connection as soon as the deck runs.
    return {QStringLiteral("<%local=\"DRIVER=Firebird/InterBase(r) driver;UID=") +
                ScriptLiteral::vbInside(project.usuario.trimmed()) + QStringLiteral(";PWD=") +
                ScriptLiteral::vbInside(project.senha.trimmed()) + QStringLiteral(";DBNAME=") +
                ScriptLiteral::vbInside(project.banco.trimmed()) + QStringLiteral("\""),
            QStringLiteral("Set Conn = Server.CreateObject (\"ADODB.Connection\")"), QStringLiteral("conn.open local"),
            QStringLiteral("Function WmlTexto(valor)"), QStringLiteral("  If IsNull(valor) Then valor = \"\""),
            QStringLiteral("  WmlTexto = Replace(Server.HTMLEncode(CStr(valor)), \"$\", \"$$\")"),
            QStringLiteral("End Function")};
}

QString text(const QString &value)
{
    QString out;
    // Walks the text one UTF-16 unit at a time, and only the five characters below change: "A&B
    // $5" becomes "A&amp;B $$5". An apostrophe is left as it is.
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'$':
            out += QStringLiteral("$$");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace WmlDeck
