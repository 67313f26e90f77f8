/*
 * Turns repository text into Pascal string literals for .dfm forms and .pas units, and splits
 * multi-line repository texts into their non-blank lines. The page model uses lines to read value
 * lists.
 */
#include "desktop/DelphiText.h"

#include "platform/TextEncoding.h"

#include <QRegularExpression>

namespace DelphiText {

QString dfmString(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool open = false;
    for (const QChar c : text) {
        // Printable ASCII goes inside quotes, and anything else becomes a #code outside them. For
        // example, "São" becomes 'S'#227'o'. A character the code page cannot encode becomes #63,
        // the code of '?'.
        const bool plain = c.unicode() >= 32 && c.unicode() < 127;
        if (plain && !open) {
            out += u'\'';
            open = true;
        } else if (!plain && open) {
            out += u'\'';
            open = false;
        }
        if (plain) {
            out += c == u'\'' ? QStringLiteral("''") : QString(c);
        } else {
            const QByteArray ansi = TextEncoding::encode(QString(c), TextEncoding::Encoding::Windows1252);
            out += u'#' + QString::number(ansi.isEmpty() ? int('?') : int(quint8(ansi.at(0))));
        }
    }
    if (open)
        out += u'\'';
    return out;
}

QString pasString(const QString &text)
{
    QString inside = text;
    inside.replace(u'\'', QStringLiteral("''"));
    // CRLF is folded first, so it becomes one #13#10 and not two.
    inside.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    inside.replace(u'\r', u'\n');
    inside.replace(u'\n', QStringLiteral("'#13#10'"));
    return u'\'' + inside + u'\'';
}

QStringList dfmStrings(const QString &property, const QStringList &values, const QString &indent)
{
    QStringList out;
    out << indent + property + QStringLiteral(".Strings = (");
    for (int i = 0; i < values.size(); ++i)
        out << indent + QStringLiteral("  ") + dfmString(values.at(i)) + (i + 1 == values.size() ? QStringLiteral(")") : QString());
    // With no values the opening line itself is closed, giving ".Strings = ()".
    if (values.isEmpty())
        out.last() += QStringLiteral(")");
    return out;
}

QStringList lines(const QString &text)
{
    QStringList kept;
    // Each kept line is trimmed, so "  A  \r\n\r\nB" gives ["A", "B"].
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!line.trimmed().isEmpty())
            kept << line.trimmed();
    return kept;
}

} // namespace DelphiText
