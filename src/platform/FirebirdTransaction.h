#pragma once

#include <QList>

namespace Firebird {
class ITransaction;
}

class FirebirdConnection;
class FirebirdStatement;

// A transaction on one connection: read committed, record versions, no wait
// (a conflicting update fails at once instead of waiting for the other
// writer). It starts by itself when a statement first needs it and may be
// used again after it ended. Destroying an active transaction rolls it back.
//
// commit() and rollback() end it and close the cursors of its statements;
// the retaining forms make the work permanent (or undo it) but keep the
// transaction and its open cursors going, as the repository's row sets
// need after each post.
class FirebirdTransaction
{
  public:
    // ReadOnly transactions refuse every write (rows, generators' tables,
    // metadata) at the server: what runs statements nobody has vetted.
    enum class Access { ReadWrite, ReadOnly };

    explicit FirebirdTransaction(FirebirdConnection &connection, Access access = Access::ReadWrite);
    ~FirebirdTransaction();
    FirebirdTransaction(const FirebirdTransaction &) = delete;
    FirebirdTransaction &operator=(const FirebirdTransaction &) = delete;

    Access access() const { return m_access; }

    // Null once the connection has been destroyed.
    FirebirdConnection *connection() const { return m_connection; }

    // Starts the transaction; no-op when active. Throws when the connection is closed.
    void start();
    bool isActive() const { return m_transaction != nullptr; }

    // No-ops when the transaction is not active.
    void commit();
    void rollback();
    void commitRetaining();
    void rollbackRetaining();

    // The raw transaction, started when needed; for the layer's own classes.
    Firebird::ITransaction *handle();

  private:
    friend class FirebirdConnection;
    friend class FirebirdStatement;
    void finish(bool commit, bool retaining);
    void closeCursors() noexcept;
    void connectionClosing() noexcept;
    void connectionDestroyed() noexcept;

    FirebirdConnection *m_connection;
    Access m_access;
    Firebird::ITransaction *m_transaction = nullptr;
    QList<FirebirdStatement *> m_statements; // every statement bound to this transaction
};
