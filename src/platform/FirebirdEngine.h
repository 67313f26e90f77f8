#pragma once

#include <QString>

namespace Firebird {
class IMaster;
class IUtil;
class IProvider;
} // namespace Firebird

class FirebirdEmbeddedRoot;

// The process-wide Firebird client: master interface, its utilities and the
// provider that dispatches attachments to the remote client or the embedded
// engine. Created on first use; before the client library is touched, the
// process is pointed at the private embedded root (FirebirdEmbeddedRoot), so
// every embedded attachment of this process runs SuperClassic and can share
// its files with other processes started with the same environment.
//
// Only the Firebird access layer itself needs the raw interfaces; everything
// else talks to FirebirdConnection, FirebirdTransaction and FirebirdStatement.
// The engine shuts the client down at process exit: connections must not be
// objects with static storage duration (they would close after it).
class FirebirdEngine
{
  public:
    // The engine of this process, set up on the first call. Throws
    // FirebirdError when the private root cannot be built or the client
    // library refuses to start.
    static FirebirdEngine &instance();

    // The root folder the embedded engine of this process uses.
    static QString rootFolder();

    Firebird::IMaster *master() const { return m_master; }
    Firebird::IUtil *util() const { return m_util; }
    // The dispatcher; owned by the engine, released at process exit.
    Firebird::IProvider *provider() const { return m_provider; }

    FirebirdEngine(const FirebirdEngine &) = delete;
    FirebirdEngine &operator=(const FirebirdEngine &) = delete;

  private:
    FirebirdEngine();
    ~FirebirdEngine();

    Firebird::IMaster *m_master = nullptr;
    Firebird::IUtil *m_util = nullptr;
    Firebird::IProvider *m_provider = nullptr;
};
