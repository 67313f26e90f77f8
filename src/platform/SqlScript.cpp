/*
 * Splits a Firebird SQL script into statements and runs them on one connection in a single
 * transaction. split() walks the text span by span with FirebirdSqlScanner, so terminators inside
 * comments, strings and quoted identifiers are ignored. It also follows SET TERM changes and
 * records the line where each statement starts. execute() commits on COMMIT and after each DDL
 * statement, rolls back on ROLLBACK and skips isql-only commands into m_ignored. A handler decides
 * whether to continue after a failure.
 */
#include "SqlScript.h"

#include "FirebirdConnection.h"
#include "FirebirdError.h"
#include "FirebirdSqlScanner.h"
#include "FirebirdStatement.h"
#include "FirebirdTransaction.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Counts lines as the scan moves forward, so numbering a long script stays linear.
class LineCounter
{
  public:
    explicit LineCounter(const QString &text) : m_text(text) {}
    int lineAt(qsizetype position)
    {
        // Counting only moves forward, so positions must be asked for in non-decreasing order, as
        // split() does.
        for (; m_position < position; ++m_position) {
            if (m_text[m_position] == u'\n')
                ++m_line;
        }
        return m_line;
    }

  private:
    const QString &m_text;
    qsizetype m_position = 0;
    int m_line = 1;
};

QString statementHead(const QString &text)
{
    // Only the first 200 characters are examined, with white space collapsed and letters
    // upper-cased, so "commit\n work" matches as COMMIT WORK.
    return text.left(200).simplified().toUpper();
}

const QRegularExpression &setTermPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isIsqlOnly(const QString &head)
{
    // The \b keeps a longer word from matching, so SHOWN is not taken for SHOW.
    static const QRegularExpression pattern(QStringLiteral(
        "^(SET (SQL DIALECT|NAMES|AUTODDL|AUTO|ECHO|LIST|BAIL|STATS|HEADING|WARNINGS|WNG|COUNT|PLAN|"
        "PLANONLY|TIME|BLOB|BLOBDISPLAY|WIDTH|ROWCOUNT|SQLDA_DISPLAY|EXPLAIN|KEEP_TRAN_PARAMS)|"
        "SHOW|INPUT|OUTPUT|QUIT|EXIT|CREATE (DATABASE|SCHEMA)|CONNECT)\\b"));
    return pattern.match(head).hasMatch();
}

} // namespace

QList<SqlScript::Statement> SqlScript::split(const QString &script)
{
    QList<Statement> statements;
    QString terminator = QStringLiteral(";");
    LineCounter lines(script);
    qsizetype start = -1;
    const auto finish = [&](qsizetype end) {
        QString text = script.mid(start, end - start);
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        const int line = lines.lineAt(start);
        const QRegularExpressionMatch term = setTermPattern().match(text);
        // A SET TERM statement is not kept; it only changes the terminator from here on, so "SET
        // TERM ^;" makes ^ end the following statements.
        if (term.hasMatch())
            terminator = term.captured(1);
        else if (!text.isEmpty())
            statements.append({text, line});
        start = -1;
    };

    for (qsizetype i = 0; i < script.size();) {
        const FirebirdSqlScanner::Span span = FirebirdSqlScanner::at(script, i);
        if (!span.terminated) {
            const QString what = span.kind == FirebirdSqlScanner::Kind::BlockComment
                                     ? QStringLiteral("Comentário sem fim")
                                 : span.kind == FirebirdSqlScanner::Kind::QuotedIdentifier
                                     ? QStringLiteral("Identificador entre aspas sem fim")
                                     : QStringLiteral("Texto entre apóstrofos sem fim");
            throw FirebirdError(what).atLine(lines.lineAt(i));
        }
        const bool comment = span.kind == FirebirdSqlScanner::Kind::LineComment ||
                             span.kind == FirebirdSqlScanner::Kind::BlockComment;
        // Blanks and comments between statements are skipped, so a statement's start and line
        // point at its first code.
        if (start < 0 && (comment || script[i].isSpace())) {
            i = span.end;
            continue;
        }
        if (start < 0)
            start = i;
        // Only Code spans are tested, so a ";" inside a string or comment never ends a statement.
        if (span.kind == FirebirdSqlScanner::Kind::Code &&
            QStringView(script).mid(i, terminator.size()) == terminator) {
            const qsizetype length = terminator.size(); // SET TERM may change it
            finish(i);
            i += length;
            continue;
        }
        i = span.end;
    }
    // A last statement without a terminator is still kept.
    if (start >= 0)
        finish(script.size());
    return statements;
}

SqlScript::SqlScript(FirebirdConnection &connection) : m_connection(connection) {}

void SqlScript::executeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FirebirdError(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    execute(QString::fromUtf8(file.readAll()));
}

void SqlScript::execute(const QString &script)
{
    // Rethrowing from the handler makes the first error end the run, after execute() has rolled
    // back.
    execute(script, [](const Statement &, const FirebirdError &error) -> bool { throw error; });
}

bool SqlScript::execute(const QString &script, const ErrorHandler &onError)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT( WORK)?$"));
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK( WORK)?$"));
    // Reset on each run, so both describe only the latest script.
    m_ignored.clear();
    m_executed = 0;
    const QList<Statement> statements = split(script);

    // If an exception escapes, destroying this transaction rolls back whatever is still open.
    FirebirdTransaction transaction(m_connection);
    auto rollBack = [&transaction] {
        try {
            transaction.rollback();
        } catch (const FirebirdError &) {
            // The statement's own error is the one worth reporting.
        }
    };
    for (const Statement &statement : statements) {
        const QString head = statementHead(statement.text);
        try {
            if (commit.match(head).hasMatch()) {
                transaction.commit();
                continue;
            }
            if (rollback.match(head).hasMatch()) {
                transaction.rollback();
                continue;
            }
            if (isIsqlOnly(head)) {
                m_ignored.append(QStringLiteral("Linha %1: %2")
                                     .arg(statement.line)
                                     .arg(statement.text.section(u'\n', 0, 0).trimmed()));
                continue;
            }
            FirebirdStatement sql(transaction, statement.text);
            sql.execute();
            ++m_executed;
            // DDL is committed right away, together with any earlier uncommitted work in this
            // transaction.
            if (sql.isDdl())
                transaction.commit();
        } catch (const FirebirdError &error) {
            bool goOn = false;
            try {
                // atLine attaches the statement's starting line to the error passed to the
                // handler.
                goOn = onError(statement, error.atLine(statement.line));
            } catch (...) {
                // A handler that throws still gets the transaction rolled back before its
                // exception propagates.
                rollBack();
                throw;
            }
            if (!goOn) {
                rollBack();
                return false;
            }
        }
    }
    // Reached once every statement has run or been accepted by the handler, so the remaining work
    // is kept.
    transaction.commit();
    return true;
}
