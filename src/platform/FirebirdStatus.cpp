/*
 * Borrows a status object from the engine's master interface and disposes of it on destruction.
 * check() throws FirebirdError when the status holds errors.
 */
#include "FirebirdStatus.h"

#include "FirebirdEngine.h"
#include "FirebirdError.h"

FirebirdStatus::FirebirdStatus()
    : m_status(FirebirdEngine::instance().master()->getStatus()), m_wrapper(m_status)
{
}

FirebirdStatus::~FirebirdStatus()
{
    m_status->dispose();
}

bool FirebirdStatus::failed() const
{
    return (m_status->getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void FirebirdStatus::check()
{
    if (failed())
        throw FirebirdError::fromStatus(m_status);
}
