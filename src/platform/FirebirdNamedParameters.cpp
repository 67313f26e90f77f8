/*
 * Rewrites :NAME markers into ? by walking the text span by span with FirebirdSqlScanner, so
 * colons inside literals, quoted identifiers and comments are left alone. statementHead and
 * definesPsql first decide whether the statement defines PSQL code; if it does, it is returned
 * unchanged with no names. Otherwise each marker appends its name's index to markers, and adds the
 * name to names the first time it is seen.
 */
#include "FirebirdNamedParameters.h"

#include "FirebirdSqlScanner.h"

#include <QRegularExpression>

namespace {

// The start of the statement with comments dropped and blanks collapsed,
// upper case: enough to tell what kind of statement it is.
QString statementHead(const QString &sql)
{
    QString head;
    // Gathers at most 200 characters of code, and stops at the first literal or quoted identifier,
    // which cannot come before the keywords being looked for.
    for (qsizetype i = 0; i < sql.size() && head.size() < 200;) {
        const FirebirdSqlScanner::Span span = FirebirdSqlScanner::at(sql, i);
        if (span.kind == FirebirdSqlScanner::Kind::Code)
            head += sql[i];
        else if (span.kind == FirebirdSqlScanner::Kind::LineComment ||
                 span.kind == FirebirdSqlScanner::Kind::BlockComment)
            head += u' ';
        else
            break;
        i = span.end;
    }
    return head.simplified().toUpper();
}

bool definesPsql(const QString &sql)
{
    static const QRegularExpression psql(
        QStringLiteral("^(EXECUTE BLOCK|(CREATE OR ALTER|CREATE|ALTER|RECREATE) "
                       "(PROCEDURE|TRIGGER|FUNCTION|PACKAGE))\\b"));
    return psql.match(statementHead(sql)).hasMatch();
}

} // namespace

FirebirdNamedParameters FirebirdNamedParameters::translate(const QString &sql)
{
    FirebirdNamedParameters result;
    if (definesPsql(sql)) {
        result.sql = sql;
        return result;
    }
    result.sql.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size();) {
        const FirebirdSqlScanner::Span span = FirebirdSqlScanner::at(sql, i);
        if (span.kind != FirebirdSqlScanner::Kind::Code) {
            result.sql += QStringView(sql).mid(i, span.end - i);
            i = span.end;
            continue;
        }
        const bool marker =
            sql[i] == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_');
        if (!marker) {
            result.sql += sql[i];
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && FirebirdSqlScanner::isIdentifierCharacter(sql[end]))
            ++end;
        // Example: WHERE A = :id OR B = :Id gives names [ID], markers [0, 0] and the text WHERE A
        // = ? OR B = ?.
        const QString name = sql.mid(i + 1, end - i - 1).toUpper();
        qsizetype index = result.names.indexOf(name);
        if (index < 0) {
            index = result.names.size();
            result.names.append(name);
        }
        result.markers.append(static_cast<int>(index));
        result.sql += u'?';
        i = end;
    }
    return result;
}
