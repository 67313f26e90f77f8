#include "repository/RepositoryRules.h"

RepositoryRules::RepositoryRules(Session &session, FirebirdTransaction &repository,
                                 RuleContext::RowSetLookup rowSets)
    : m_context(session, repository, std::move(rowSets)), m_insertDefaults(m_context),
      m_editStamps(m_context), m_columnChecks(m_context), m_postNormalisation(m_context),
      m_pageLock(m_context), m_pageLockCommands(m_context.rowSet(QStringLiteral("Paginas")), m_pageLock),
      m_calculatedColumns(m_context), m_commitPolicy(m_context, repository), m_followers(m_context),
      m_ownedRows(m_context)
{
}

// Each concern takes hooks of its own: no two of them set the same hook of
// the same row set.
void RepositoryRules::install()
{
    m_insertDefaults.install();
    m_editStamps.install();
    m_columnChecks.install();
    m_postNormalisation.install();
    m_pageLock.install();
    m_calculatedColumns.install();
    m_commitPolicy.install();
    m_followers.install();
    m_ownedRows.install();
}
