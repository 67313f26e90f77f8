/*
 * Settles the changes held by the cache before the workspace drops them. Nothing is asked when
 * caching is off or nothing is held. Otherwise the person's choice decides whether the workspace
 * may go on.
 */
#include "shell/HeldChangesGuard.h"

#include "platform/UserInteraction.h"
#include "repository/TDados.h"

const QString HeldChangesGuard::question =
    QStringLiteral("Existem alterações guardadas pelo Cache que ainda não foram gravadas.\n"
                   "Gravar as alterações, descartá-las ou cancelar?");
const QString HeldChangesGuard::title = QStringLiteral("Alterações não gravadas");

bool HeldChangesGuard::settle()
{
    if (!m_dados.cacheEnabled() || !m_dados.hasHeldChanges())
        return true;
    switch (m_dados.interaction().askSaveChanges(question, title)) {
    case UserInteraction::SaveChoice::Save:
        // A write that is not Done answers false, so the workspace does not go on.
        return m_dados.applyHeldChanges() == RowSet::Outcome::Done;
    case UserInteraction::SaveChoice::Discard:
        m_dados.discardHeldChanges();
        return true;
    case UserInteraction::SaveChoice::Cancel:
        break;
    }
    return false;
}
