/*
 * Classifies the span that starts at one position of Firebird SQL text; callers step through the
 * text by jumping to each span's end. A span always ends at least one character after its start,
 * so such loops always advance. An unterminated literal or comment runs to the end of the text and
 * has terminated set to false.
 */
#include "FirebirdSqlScanner.h"

namespace {

QChar closingDelimiter(QChar opening)
{
    switch (opening.unicode()) {
    case '(':
        return u')';
    case '[':
        return u']';
    case '{':
        return u'}';
    case '<':
        return u'>';
    default:
        return opening;
    }
}

// A quoted run where the quote is escaped by doubling it.
FirebirdSqlScanner::Span quoted(const QString &text, qsizetype position, QChar quote,
                                FirebirdSqlScanner::Kind kind)
{
    qsizetype i = position + 1;
    while (i < text.size()) {
        if (text[i] == quote) {
            // A doubled quote is part of the text: in 'it''s' the pair is skipped and the span
            // ends after the last quote, seven characters from its start.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                i += 2;
                continue;
            }
            return {kind, i + 1, true};
        }
        ++i;
    }
    return {kind, text.size(), false};
}

} // namespace

FirebirdSqlScanner::Span FirebirdSqlScanner::at(const QString &text, qsizetype position)
{
    const QChar c = text[position];
    const QChar next = position + 1 < text.size() ? text[position + 1] : QChar();

    if (c == u'\'')
        return quoted(text, position, c, Kind::Literal);
    if (c == u'"')
        return quoted(text, position, c, Kind::QuotedIdentifier);
    if (c == u'-' && next == u'-') {
        // The newline itself is left outside the comment and comes next as code.
        const qsizetype lineEnd = text.indexOf(u'\n', position);
        return {Kind::LineComment, lineEnd < 0 ? text.size() : lineEnd, true};
    }
    if (c == u'/' && next == u'*') {
        const qsizetype close = text.indexOf(QStringLiteral("*/"), position + 2);
        if (close < 0)
            return {Kind::BlockComment, text.size(), false};
        return {Kind::BlockComment, close + 2, true};
    }
    // q'<delimiter>...<closing delimiter>' — no escapes inside.
    const bool startsWord = position == 0 || !isIdentifierCharacter(text[position - 1]);
    // The q counts only at the start of a word, so the q ending ABQ before a quote is plain code;
    // position + 2 must exist to read the delimiter.
    if ((c == u'q' || c == u'Q') && next == u'\'' && startsWord && position + 2 < text.size()) {
        const QChar close = closingDelimiter(text[position + 2]);
        // The search starts after the delimiter, so q'{a}' closes at the } that is followed by a
        // quote, and quotes inside need no escape.
        for (qsizetype i = position + 3; i + 1 < text.size(); ++i) {
            if (text[i] == close && text[i + 1] == u'\'')
                return {Kind::Literal, i + 2, true};
        }
        return {Kind::Literal, text.size(), false};
    }
    return {Kind::Code, position + 1, true};
}
