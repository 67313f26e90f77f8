#pragma once

#include "ConnectionParameters.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Firebird {
class IAttachment;
}

class FirebirdTransaction;

// One attachment to a Firebird database, embedded or on a server (see
// ConnectionParameters for the connection text). The connection is
// configured first and opened later; it may be closed and opened again with
// other parameters. Closing it (or destroying it) first rolls back its active
// transactions and frees its statements: the FirebirdTransaction and
// FirebirdStatement objects stay valid as C++ objects, and any later use
// raises FirebirdError instead of touching a dead handle.
//
// Every failure raises FirebirdError with the client's own message.
class FirebirdConnection
{
  public:
    FirebirdConnection();
    explicit FirebirdConnection(const ConnectionParameters &parameters);
    ~FirebirdConnection();
    FirebirdConnection(const FirebirdConnection &) = delete;
    FirebirdConnection &operator=(const FirebirdConnection &) = delete;

    const ConnectionParameters &parameters() const { return m_parameters; }
    // Takes effect at the next open().
    void setParameters(const ConnectionParameters &parameters);

    // Attaches with the parameters' dialect, user, password and character
    // set UTF8. A connection already open is closed first.
    void open();
    // Creates the database file (or, remotely, asks the server to) with the
    // given page size, default character set UTF8 and the parameters'
    // dialect, and leaves the connection open on it.
    void create(int pageSize = 8192);
    // Rolls back active transactions, frees statements, detaches. No-op when closed.
    void close();
    bool isOpen() const { return m_attachment != nullptr; }

    // The SQL dialect statements of this connection are prepared with.
    int dialect() const { return m_parameters.dialect(); }

    // The names of the user tables (views and system tables excluded), in
    // alphabetical order, trailing blanks removed.
    QStringList tableNames();
    // GEN_ID(generator, increment): the current value when increment is 0,
    // otherwise the generator is moved and the new value returned. A name
    // that is not a plain identifier is quoted.
    qint64 generatorValue(const QString &generator, qint64 increment = 0);
    // Runs one statement in a transaction of its own and commits it; for
    // DDL and one-off DML. Returns the rows affected.
    qint64 executeImmediate(const QString &sql);

    // Asks the server to stop the statement this connection is running, which
    // then fails with Firebird's "operation was cancelled". Meant to be called
    // from another thread (a time-out, a cancel button) while the connection
    // stays open; false when there was nothing to cancel.
    bool cancelOperation() noexcept;

    // The raw attachment, for the layer's own classes. Throws when closed.
    Firebird::IAttachment *handle() const;

  private:
    friend class FirebirdTransaction;
    void attachOrCreate(bool create, int pageSize);

    ConnectionParameters m_parameters;
    Firebird::IAttachment *m_attachment = nullptr;
    QList<FirebirdTransaction *> m_transactions;
};
