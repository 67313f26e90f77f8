#include "FirebirdEngine.h"

#include "FirebirdEmbeddedRoot.h"
#include "FirebirdError.h"

#include <firebird/Interface.h>
#include <ibase.h>

namespace {
QString &usedRoot()
{
    static QString folder;
    return folder;
}
} // namespace

FirebirdEngine &FirebirdEngine::instance()
{
    static FirebirdEngine engine;
    return engine;
}

QString FirebirdEngine::rootFolder()
{
    instance();
    return usedRoot();
}

FirebirdEngine::FirebirdEngine()
{
    // The client library reads FIREBIRD when it first loads its configuration,
    // so the root must be in place before the master interface is asked for.
    const FirebirdEmbeddedRoot root;
    root.ensure();
    root.applyToProcess();
    usedRoot() = root.folder();

    m_master = Firebird::fb_get_master_interface();
    if (!m_master)
        throw FirebirdError(QStringLiteral("A biblioteca cliente do Firebird não pôde ser iniciada"));
    m_util = m_master->getUtilInterface();
    m_provider = m_master->getDispatcher();
}

FirebirdEngine::~FirebirdEngine()
{
    // Runs at process exit, before the client library's own clean-up: let the
    // engine stop its threads and close its files in an orderly way.
    m_provider->release();
    fb_shutdown(0, fb_shutrsn_app_stopped);
}
