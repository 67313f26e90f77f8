/*
 * Pure helpers that escape repository text for PHP single-quoted literals and HTML, and indent
 * lists of generated lines.
 */
#include "generation/CodeText.h"

namespace CodeText {

QString php(const QString &text)
{
    QString literal = text;
    // Backslashes are doubled before quotes are escaped. The reverse order would double the
    // backslash just added to each quote. it's becomes 'it\'s', and a\b becomes 'a\\b'.
    literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + literal + u'\'';
}

QString html(const QString &text)
{
    // The single quote is added to toHtmlEscaped's set so the result also fits single-quoted
    // attributes.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

QStringList indented(const QStringList &lines, const QString &indent)
{
    QStringList result;
    for (const QString &line : lines)
        result << indent + line;
    return result;
}

} // namespace CodeText
