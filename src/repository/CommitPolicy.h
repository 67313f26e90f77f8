#pragma once

#include "repository/RowSet.h"

#include <QSet>
#include <QString>

class FirebirdTransaction;
class RuleContext;

// When repository writes become permanent. Normally every post or delete is
// committed at once (retaining the transaction), the row set reopens and
// returns to the same row; the row sets do that themselves.
//
// The workspace's "Cache" box holds the writes of `Projeto`, `Paginas`,
// `Tabelas` and `Menu` in the repository transaction without committing or
// re-reading, and keeps the field rows' changes in memory; "Gravar Tudo"
// (applyHeldChanges) writes and commits all of it, reopens each row set that
// held something and returns to the same row (`Projeto` to the user's
// ULTIMOPROJETO). Unticking the box first saves what it holds: nothing is
// dropped.
class CommitPolicy
{
  public:
    CommitPolicy(RuleContext &context, FirebirdTransaction &repository)
        : m_context(context), m_repository(repository)
    {
    }

    void install();

    bool cacheEnabled() const { return m_cacheEnabled; }
    // Pending edits of the five row sets are posted first under the policy
    // they began with; false, and nothing switched, when one of those posts
    // (or, when unticking, the save) was refused. Database errors are thrown.
    bool setCacheEnabled(bool enabled);
    bool hasHeldChanges();
    [[nodiscard]] RowSet::Outcome applyHeldChanges();
    // "Descartar": drops what the box holds (and any edit under way in the
    // five row sets), which are read again as the repository has them.
    // Database errors are thrown.
    void discardHeldChanges();

  private:
    bool postPendingEdits();

    RuleContext &m_context;
    FirebirdTransaction &m_repository;
    bool m_cacheEnabled = false;
    QSet<QString> m_held; // row sets whose writes wait in the transaction
};
