#pragma once

#include "repository/CalculatedColumns.h"
#include "repository/ColumnChecks.h"
#include "repository/CommitPolicy.h"
#include "repository/EditStamps.h"
#include "repository/InsertDefaults.h"
#include "repository/OwnedRows.h"
#include "repository/PageLock.h"
#include "repository/PageLockCommands.h"
#include "repository/PostNormalisation.h"
#include "repository/RowSetFollowers.h"
#include "repository/RuleContext.h"

class FirebirdTransaction;
struct Session;

// Every editing rule of the repository, hung on the data module's row sets
// as their hooks when the data module is made, so that whoever writes
// through a row set (a grid, a wizard, the field builder, the build of a
// whole project) passes through them. Each concern is a class of its own;
// this one owns them and installs them once.
class RepositoryRules
{
  public:
    RepositoryRules(Session &session, FirebirdTransaction &repository, RuleContext::RowSetLookup rowSets);

    // Installs every rule; the row sets must exist and not be open yet.
    void install();

    RuleContext &context() { return m_context; }
    ColumnChecks &columnChecks() { return m_columnChecks; }
    PageLockCommands &pageLockCommands() { return m_pageLockCommands; }
    CalculatedColumns &calculatedColumns() { return m_calculatedColumns; }
    CommitPolicy &commitPolicy() { return m_commitPolicy; }

  private:
    RuleContext m_context;
    InsertDefaults m_insertDefaults;
    EditStamps m_editStamps;
    ColumnChecks m_columnChecks;
    PostNormalisation m_postNormalisation;
    PageLock m_pageLock;
    PageLockCommands m_pageLockCommands;
    CalculatedColumns m_calculatedColumns;
    CommitPolicy m_commitPolicy;
    RowSetFollowers m_followers;
    OwnedRows m_ownedRows;
};
