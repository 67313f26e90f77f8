#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class FirebirdConnection;
class FirebirdError;

// Runs a DDL/DML script, as written for isql, on an open connection.
//
// The text is split on the terminator (";" unless a `SET TERM x ;` changes
// it, so triggers, procedures and EXECUTE BLOCK work); terminators inside
// string literals, quoted identifiers and comments (`--` to the end of the
// line, `/* ... */`) do not count. Statements run one by one in a
// transaction of the script's own:
//   COMMIT [WORK]     commits the work so far;
//   ROLLBACK [WORK]   undoes the work since the last commit;
//   DDL statements    are committed at once, as isql does by default, so
//                     later statements see the new objects;
//   isql-only commands (SET SQL DIALECT, SET NAMES, SET AUTODDL, SET ECHO,
//   SET LIST, SET BAIL, SET STATS, SET HEADING, SET WARNINGS, SET COUNT,
//   SET PLAN, SET TIME, SET BLOB, SET WIDTH, SHOW, INPUT, OUTPUT, QUIT,
//   EXIT, and CREATE DATABASE / CONNECT, which would need a connection of
//   their own) are not run; each is listed in ignoredCommands() with its
//   line, so the caller can tell the user.
// The work still pending at the end is committed. A failing statement rolls
// back the uncommitted work and raises FirebirdError with the server's text,
// prefixed "Linha N: " where N is the line the statement starts on
// (FirebirdError::line()).
class SqlScript
{
  public:
    struct Statement
    {
        QString text; // without its terminator, comments kept
        int line = 0; // 1-based line of its first character
    };

    // Splits a script into statements (SET TERM is applied and dropped).
    // Throws FirebirdError for an unterminated string, quoted identifier or
    // comment.
    static QList<Statement> split(const QString &script);

    explicit SqlScript(FirebirdConnection &connection);

    void execute(const QString &script);
    // Asked about a failing statement (the error carries its line): true goes
    // on with the next statement, keeping the work still pending (a failed
    // statement leaves nothing behind); false stops, rolling that work back.
    using ErrorHandler = std::function<bool(const Statement &statement, const FirebirdError &error)>;
    // The same run, with the caller deciding at each failure instead of the
    // first one ending it. False when the handler stopped the script.
    bool execute(const QString &script, const ErrorHandler &onError);
    // Reads the file as UTF-8. Throws FirebirdError when it cannot be read.
    void executeFile(const QString &path);

    // "Linha N: <command>" for each isql-only command that was skipped.
    QStringList ignoredCommands() const { return m_ignored; }
    // Statements run by the last execute().
    int executedCount() const { return m_executed; }

  private:
    FirebirdConnection &m_connection;
    QStringList m_ignored;
    int m_executed = 0;
};
