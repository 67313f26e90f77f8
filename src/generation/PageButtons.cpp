/*
 * Turns button rows into HTML fragments for the generated page. Each Button carries the text
 * before a row value, which value goes there, and the text after it, so a record's key, mobile
 * number or address can be spliced into the link. Buttons with Value::None hold all their text in
 * the first part.
 */
#include "generation/PageButtons.h"

#include "generation/CodeText.h"
#include "generation/FormFields.h"
#include "generation/RepositoryRow.h"

using namespace FormFields;

namespace {

using Button = PageButtons::Button;

QString buttonTag(const RepositoryRow &botao, const QString &extra = QString())
{
    // The id and name become "button" plus the row's ID. extra is pasted unescaped, so ONCLICK
    // scripts reach the tag as written.
    const QString id = QStringLiteral("button") + trimmed(botao, "ID");
    return QStringLiteral(
               "<button type=\"button\" class=\"btn btn-warning\" name=\"%1\" id=\"%1\" title=\"%2\"%3>")
        .arg(id, CodeText::html(text(botao, "LEGENDA")), extra);
}

QString icon(const RepositoryRow &botao, const QString &fallback)
{
    // A blank ICONE uses the fallback, and an empty fallback gives no icon at all.
    const QString name = blank(botao, "ICONE") ? fallback : QStringLiteral("bi ") + trimmed(botao, "ICONE");
    return name.isEmpty() ? QString() : QStringLiteral("<i class=\"%1\"></i> ").arg(CodeText::html(name));
}

// For example, LINK "ficha.php" becomes <a href="ficha.php?atitude= followed by the key. A LINK
// that already holds "?" gets the key straight after it, or, when keyAfterQuery is false, is
// closed with no value.
Button link(const QString &target, const QString &close, bool keyAfterQuery)
{
    const QString open = QStringLiteral("<a href=\"");
    if (target.contains(u'?')) {
        if (!keyAfterQuery)
            return {open + CodeText::html(target) + close, Button::Value::None, QString()};
        return {open + CodeText::html(target), Button::Value::Key, close};
    }
    return {open + CodeText::html(target + QStringLiteral("?atitude=")), Button::Value::Key, close};
}

} // namespace

QList<PageButtons::Button> PageButtons::of(const QList<RepositoryRow> &botoes)
{
    QList<Button> buttons;
    for (const RepositoryRow &botao : botoes) {
        const QString titulo = trimmed(botao, "TITULO");
        const QString upper = titulo.toUpper();
        const QString caption = CodeText::html(titulo);
        const QString target = trimmed(botao, "LINK");
        const QString closeLink = QStringLiteral("\">") + caption + QStringLiteral("</a></button>");
        // Titles are compared upper-cased, so WhatsApp and Mapa match in any case.
        if (upper == QLatin1String("WHATSAPP")) {
            buttons << Button{buttonTag(botao) + QStringLiteral("<a href=\"/whatsapp.php?celular="),
                              Button::Value::Celular, closeLink};
        } else if (upper == QLatin1String("MAPA")) {
            buttons << Button{buttonTag(botao) +
                                  QStringLiteral("<a target=\"_blank\" rel=\"noopener\" "
                                                 "href=\"https://www.openstreetmap.org/search?query="),
                              Button::Value::Endereco, closeLink};
        } else if (target.startsWith(QLatin1String("ONCLICK"), Qt::CaseInsensitive)) {
            // The link is the button's own script (onclick="...").
            buttons << Button{buttonTag(botao, u' ' + target) + text(botao, "LOGO") + caption +
                                  QStringLiteral("</button>"),
                              Button::Value::None, QString()};
        } else {
            // A DOCUMENTOS button has no default PDF icon and never takes the key after a query
            // string.
            const bool documents = upper == QLatin1String("DOCUMENTOS");
            const QString close =
                QStringLiteral("\">") + buttonTag(botao) +
                icon(botao, documents ? QString() : QStringLiteral("bi bi-file-earmark-pdf")) + caption +
                QStringLiteral("</button></a>");
            buttons << link(target, close, !documents);
        }
    }
    return buttons;
}
