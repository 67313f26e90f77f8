#include "repository/CommitPolicy.h"

#include "platform/FirebirdTransaction.h"
#include "repository/RuleContext.h"
#include "shell/Session.h"

namespace {

// Masters first, so that a reopened master does not move its details after
// they have found their row again.
const char *const heldInTransaction[] = {"Projeto", "Paginas", "Tabelas", "Menu"};
const QString campos = QStringLiteral("Campos");

} // namespace

void CommitPolicy::install()
{
    for (const char *name : heldInTransaction) {
        const QString rowSet = QString::fromLatin1(name);
        const auto remember = [this, rowSet](RowSet &row) {
            if (row.writeMode() == RowSet::WriteMode::HoldInTransaction)
                m_held.insert(rowSet);
        };
        RowSetHooks &hooks = m_context.rowSet(rowSet).hooks();
        hooks.afterPost = remember;
        hooks.afterDelete = remember;
    }
}

bool CommitPolicy::postPendingEdits()
{
    for (const char *name : heldInTransaction) {
        if (m_context.rowSet(QString::fromLatin1(name)).checkBrowseMode() != RowSet::Outcome::Done)
            return false;
    }
    return m_context.rowSet(campos).checkBrowseMode() == RowSet::Outcome::Done;
}

bool CommitPolicy::setCacheEnabled(bool enabled)
{
    if (enabled == m_cacheEnabled)
        return true;
    if (enabled ? !postPendingEdits() : applyHeldChanges() != RowSet::Outcome::Done)
        return false;
    for (const char *name : heldInTransaction)
        m_context.rowSet(QString::fromLatin1(name))
            .setWriteMode(enabled ? RowSet::WriteMode::HoldInTransaction : RowSet::WriteMode::CommitAtOnce);
    m_context.rowSet(campos).setWriteMode(enabled ? RowSet::WriteMode::CachedUpdates
                                                  : RowSet::WriteMode::CommitAtOnce);
    m_cacheEnabled = enabled;
    return true;
}

bool CommitPolicy::hasHeldChanges()
{
    return !m_held.isEmpty() || m_context.rowSet(campos).hasPendingUpdates();
}

RowSet::Outcome CommitPolicy::applyHeldChanges()
{
    if (!postPendingEdits())
        return RowSet::Outcome::Aborted;
    RowSet &fields = m_context.rowSet(campos);
    // The field rows' changes are written in the same transaction as the
    // held writes of the others, so one commit makes all of it permanent.
    if (fields.hasPendingUpdates()) {
        // The row set finds a held insert again by its new key, but a held
        // update by its position, which the reopened rows may no longer share.
        const QVariant key =
            fields.isOpen() && fields.currentRow() >= 0 ? fields.value(fields.keyColumn()) : QVariant();
        if (fields.applyUpdates() != RowSet::Outcome::Done)
            return RowSet::Outcome::Aborted;
        if (!key.isNull() && fields.isOpen() && fields.value(fields.keyColumn()) != key)
            fields.locate(fields.keyColumn(), key);
    } else if (!m_held.isEmpty()) {
        m_repository.commitRetaining();
    }
    for (const char *name : heldInTransaction) {
        const QString rowSet = QString::fromLatin1(name);
        RowSet &rows = m_context.rowSet(rowSet);
        if (!m_held.contains(rowSet) || !rows.isOpen())
            continue;
        rows.refresh();
        if (rowSet == u"Projeto") {
            const QVariant last =
                m_context.queryValue(QStringLiteral("SELECT ULTIMOPROJETO FROM USUARIOS WHERE ID = :ID"),
                                     {{QStringLiteral("ID"), m_context.currentUser()}});
            if (!last.isNull())
                rows.locate(QStringLiteral("PROJETO"), last);
        }
    }
    m_held.clear();
    RowSet &tabelas = m_context.rowSet(QStringLiteral("Tabelas"));
    if (tabelas.isOpen())
        tabelas.recalculate();
    return RowSet::Outcome::Done;
}

void CommitPolicy::discardHeldChanges()
{
    for (const char *name : heldInTransaction) {
        RowSet &rows = m_context.rowSet(QString::fromLatin1(name));
        if (rows.isOpen() && rows.state() != RowSet::State::Browse)
            rows.cancel();
    }
    // Only held writes wait in the transaction while the box is ticked:
    // every other row set commits at once.
    if (!m_held.isEmpty())
        m_repository.rollbackRetaining();
    m_context.rowSet(campos).cancelUpdates();
    for (const char *name : heldInTransaction) {
        const QString rowSet = QString::fromLatin1(name);
        RowSet &rows = m_context.rowSet(rowSet);
        if (m_held.contains(rowSet) && rows.isOpen())
            rows.refresh();
    }
    m_held.clear();
}
