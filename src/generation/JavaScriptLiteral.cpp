/*
 * Escapes a repository text into a single-quoted JavaScript literal that is safe to embed in an
 * inline script block.
 */
#include "generation/JavaScriptLiteral.h"

namespace JavaScriptLiteral {

QString quoted(const QString &value)
{
    QString literal;
    literal.reserve(value.size() + 2);
    literal += u'\'';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            literal += QStringLiteral("\\\\");
            break;
        case u'\'':
            literal += QStringLiteral("\\'");
            break;
        case u'\n':
            literal += QStringLiteral("\\n");
            break;
        case u'\r':
            literal += QStringLiteral("\\r");
            break;
        // For example, "a'b<c" becomes 'a\'b\x3Cc'.
        case u'<':
            // "</script>" inside the literal would close the block.
            literal += QStringLiteral("\\x3C");
            break;
        case 0x2028:
        case 0x2029:
            literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        default:
            // Any other control character is written as two hex digits, so a tab becomes \x09.
            if (c.unicode() < 0x20)
                literal += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                literal += c;
        }
    }
    literal += u'\'';
    return literal;
}

} // namespace JavaScriptLiteral
