/*
 * Escapes repository text for generated PHP and VBScript string literals. php builds a whole
 * double-quoted literal one character at a time. vbInside returns only the inside, and the caller
 * adds the quotes.
 */
#include "generation/ScriptLiteral.h"

namespace ScriptLiteral {

// For example, a"$b becomes "a\"\$b". The dollar sign is escaped so PHP does not expand it as a
// variable.
QString php(const QString &value)
{
    QString literal;
    literal.reserve(value.size() + 2);
    literal += u'"';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            literal += QStringLiteral("\\\\");
            break;
        case u'"':
            literal += QStringLiteral("\\\"");
            break;
        case u'$':
            literal += QStringLiteral("\\$");
            break;
        case u'\n':
            literal += QStringLiteral("\\n");
            break;
        case u'\r':
            literal += QStringLiteral("\\r");
            break;
        case u'\t':
            literal += QStringLiteral("\\t");
            break;
        default:
            // Any other character below 0x20 becomes a two-digit hex escape, so character 1
            // becomes \x01.
            if (c.unicode() < 0x20)
                literal += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                literal += c;
        }
    }
    literal += u'"';
    return literal;
}

QString vbInside(const QString &value)
{
    QString inside = value;
    // A doubled quote is how a VBScript literal holds a quote.
    inside.replace(u'"', QStringLiteral("\"\""));
    // A line break would end the VBScript line in the middle of the literal.
    inside.replace(u'\r', u' ').replace(u'\n', u' ');
    return inside;
}

} // namespace ScriptLiteral
