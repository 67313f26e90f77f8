/*
 * Walks SQL text span by span with the Firebird scanner. It keeps runs of identifier characters
 * and quoted names as words, counts parentheses for depth, and skips literals and comments whole.
 */
#include "datatools/SqlCodeWords.h"

#include "platform/FirebirdSqlScanner.h"

namespace SqlCodeWords {

QList<Word> words(const QString &sql)
{
    QList<Word> found;
    int depth = 0;
    qsizetype position = 0;
    while (position < sql.size()) {
        const FirebirdSqlScanner::Span span = FirebirdSqlScanner::at(sql, position);
        if (span.kind == FirebirdSqlScanner::Kind::QuotedIdentifier) {
            // The outer quotes are dropped and doubled quotes undone, so "A""B" yields A"B, marked
            // quoted.
            QString name = sql.mid(position + 1, span.end - position - 2);
            found.append({name.replace(QStringLiteral("\"\""), QStringLiteral("\"")), depth, true});
        }
        if (span.kind != FirebirdSqlScanner::Kind::Code) {
            position = span.end;
            continue;
        }
        const QChar c = sql.at(position);
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // Depth changes only in code spans, so parentheses inside a literal or comment do not
            // count.
            --depth;
        } else if (FirebirdSqlScanner::isIdentifierCharacter(c)) {
            qsizetype end = position;
            while (end < sql.size() && FirebirdSqlScanner::isIdentifierCharacter(sql.at(end)))
                ++end;
            found.append({sql.mid(position, end - position), depth});
            position = end;
            continue;
        }
        ++position;
    }
    return found;
}

} // namespace SqlCodeWords
