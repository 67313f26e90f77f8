#pragma once

#include <signal.h>

// Ctrl+C (SIGINT), SIGTERM and a closed terminal (SIGHUP) as requests to
// stop a long-running command, taken at a point the command chooses.
//
// While the object lives the three signals are blocked in the calling thread
// and in every thread started afterwards: the database engine's threads must
// not be interrupted by them (an embedded Firebird engine that was can hang
// when the connection is closed). Create it before the first connection, then
// poll wait(). A signal that arrives meanwhile stays pending until wait()
// takes it; the old mask comes back with the object.
class StopSignals
{
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // Waits up to timeoutMs; true when a stop was requested.
    bool wait(int timeoutMs);

  private:
    sigset_t m_signals;
    sigset_t m_previous;
};
