/*
 * Holds one server transaction handle, opened lazily. start() opens it with the parameter block
 * that matches its access, and handle() starts it on demand. finish() commits or rolls back, with
 * or without retaining the handle. Each transaction registers itself in its connection's list. Its
 * bound statements are kept in m_statements, so that ending, closing or destroying it first closes
 * their cursors or releases their handles.
 */
#include "FirebirdTransaction.h"

#include "FirebirdConnection.h"
#include "FirebirdEngine.h"
#include "FirebirdError.h"
#include "FirebirdStatement.h"
#include "FirebirdStatus.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace {
// read committed, record versions, no wait
const unsigned char readWriteParameters[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                             isc_tpb_rec_version, isc_tpb_nowait};
// Matches the read-write block except for isc_tpb_read, so the server refuses writes.
const unsigned char readOnlyParameters[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_nowait};
} // namespace

FirebirdTransaction::FirebirdTransaction(FirebirdConnection &connection, Access access)
    : m_connection(&connection), m_access(access)
{
    m_connection->m_transactions.append(this);
}

FirebirdTransaction::~FirebirdTransaction()
{
    // Each bound statement is told before the handle goes away.
    for (FirebirdStatement *statement : std::as_const(m_statements))
        statement->transactionDestroyed();
    if (m_transaction) {
        FirebirdStatus status;
        // A successful rollback also releases the handle, so release() is called only after a
        // failure.
        m_transaction->rollback(status.wrapper());
        if (status.failed())
            m_transaction->release();
    }
    // m_connection is null when the connection was destroyed first, and then there is no list to
    // leave.
    if (m_connection)
        m_connection->m_transactions.removeOne(this);
}

void FirebirdTransaction::start()
{
    if (m_transaction)
        return;
    if (!m_connection)
        throw FirebirdError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    FirebirdStatus status;
    const bool readOnly = m_access == Access::ReadOnly;
    // sizeof gives each block's length in bytes, which is five for either block.
    Firebird::ITransaction *transaction = m_connection->handle()->startTransaction(
        status.wrapper(), readOnly ? sizeof readOnlyParameters : sizeof readWriteParameters,
        readOnly ? readOnlyParameters : readWriteParameters);
    status.check();
    // Stored only after check(), so a failed start leaves the transaction inactive.
    m_transaction = transaction;
}

Firebird::ITransaction *FirebirdTransaction::handle()
{
    start();
    return m_transaction;
}

void FirebirdTransaction::commit()
{
    finish(true, false);
}

void FirebirdTransaction::rollback()
{
    finish(false, false);
}

void FirebirdTransaction::commitRetaining()
{
    finish(true, true);
}

void FirebirdTransaction::rollbackRetaining()
{
    finish(false, true);
}

void FirebirdTransaction::finish(bool commit, bool retaining)
{
    if (!m_transaction)
        return;
    FirebirdStatus status;
    // The retaining forms keep the same handle, so m_transaction stays set and cursors stay open.
    if (retaining) {
        if (commit)
            m_transaction->commitRetaining(status.wrapper());
        else
            m_transaction->rollbackRetaining(status.wrapper());
        status.check();
        return;
    }
    // The server closes the cursors of an ended transaction; ours follow.
    closeCursors();
    if (commit)
        m_transaction->commit(status.wrapper());
    else
        m_transaction->rollback(status.wrapper());
    // A failed commit leaves the transaction active on the server: the caller
    // may still roll it back.
    status.check();
    // Reached only after a successful commit or rollback, which has released the handle.
    m_transaction = nullptr;
}

void FirebirdTransaction::closeCursors() noexcept
{
    for (FirebirdStatement *statement : std::as_const(m_statements))
        statement->closeCursor();
}

void FirebirdTransaction::connectionClosing() noexcept
{
    // Statements give up their own handles before the transaction's handle is dropped.
    for (FirebirdStatement *statement : std::as_const(m_statements))
        statement->releaseHandles();
    if (m_transaction) {
        FirebirdStatus status;
        m_transaction->rollback(status.wrapper());
        if (status.failed())
            m_transaction->release();
        // Cleared even when the rollback failed, because the handle was released in that case too.
        m_transaction = nullptr;
    }
}

void FirebirdTransaction::connectionDestroyed() noexcept
{
    m_connection = nullptr;
}
