#pragma once

#include "datatools/QueryResult.h"

#include <QString>

#include <atomic>
#include <stdexcept>

class FirebirdConnection;

// Runs a statement nobody has vetted (a model's answer, a stored history
// row) so that it can never change data: the server prepares it and must
// call it a plain SELECT (one statement; not FOR UPDATE / WITH LOCK); it may
// not name GEN_ID, NEXT VALUE FOR or a stored procedure or function (they
// can move generators, which a read-only transaction does not stop); it runs
// in a read-only transaction, at most rowLimit rows are read, and it is
// stopped after timeoutMs or when the cancel flag rises. Anything else is
// refused before it runs.
class ReadOnlyQuery
{
  public:
    struct Limits
    {
        int rowLimit = 1000;
        int timeoutMs = 30000;
    };

    // The statement was not run: Firebird did not prepare it as a SELECT.
    class Refused : public std::runtime_error
    {
      public:
        explicit Refused(const QString &text) : std::runtime_error(text.toStdString()) {}
        QString text() const { return QString::fromStdString(what()); }
    };

    // Throws Refused, or FirebirdError for the server's own errors (syntax,
    // unknown column, a write attempted from a selectable procedure, the
    // time-out: "A consulta passou de N s e foi interrompida.").
    static QueryResult run(FirebirdConnection &connection, const QString &statement, const Limits &limits,
                           const std::atomic<bool> *cancel = nullptr);
};
