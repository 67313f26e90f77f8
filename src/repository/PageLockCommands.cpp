/*
 * Sets TRAVADO on the current page through edit, setValue and post. It stops at the first step
 * that does not return Done and hands back that outcome. Only unlock edits inside an UnlockScope.
 */
#include "repository/PageLockCommands.h"

#include "repository/PageLock.h"

#include <optional>

RowSet::Outcome PageLockCommands::lock()
{
    return setTravado(QStringLiteral("S"), false);
}

RowSet::Outcome PageLockCommands::lockTotally()
{
    return setTravado(QStringLiteral("T"), false);
}

RowSet::Outcome PageLockCommands::unlock()
{
    return setTravado(QStringLiteral("N"), true);
}

RowSet::Outcome PageLockCommands::setTravado(const QString &value, bool pastTheLock)
{
    if (!m_paginas.isOpen() || m_paginas.currentRow() < 0)
        return RowSet::Outcome::Aborted;
    RowSet::Outcome outcome;
    {
        // The scope ends with this block, so it covers only edit(), not the post. Its destructor
        // clears the flag even if edit throws.
        std::optional<PageLock::UnlockScope> scope;
        if (pastTheLock)
            scope.emplace(m_lock);
        outcome = m_paginas.edit();
    }
    if (outcome != RowSet::Outcome::Done)
        return outcome;
    if (m_paginas.setValue(QStringLiteral("TRAVADO"), value) != RowSet::Outcome::Done) {
        // Cancelling leaves the row out of editing when the value is refused.
        m_paginas.cancel();
        return RowSet::Outcome::Aborted;
    }
    return m_paginas.post();
}
