/*
 * Blocks SIGINT, SIGTERM and SIGHUP for the object's lifetime and takes them synchronously with
 * sigtimedwait when the command polls, so a taken signal is consumed rather than delivered.
 */
#include "shell/cli/StopSignals.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

StopSignals::StopSignals()
{
    sigemptyset(&m_signals);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&m_signals, signalNumber);
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
}

StopSignals::~StopSignals()
{
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

bool StopSignals::wait(int timeoutMs)
{
    // For example, 1500 ms becomes 1 s and 500000000 ns.
    timespec timeout{timeoutMs / 1000, long(timeoutMs % 1000) * 1000000L};
    for (;;) {
        const int taken = sigtimedwait(&m_signals, nullptr, &timeout);
        if (taken > 0)
            return true;
        // An interruption retries with the full timeout again; a plain timeout returns false.
        if (errno != EINTR)
            return false;
    }
}
