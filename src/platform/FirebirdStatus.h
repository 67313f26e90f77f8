#pragma once

#include <firebird/Interface.h>

// A status vector for one or more client calls (layer-internal). Pass
// wrapper() to the call, then check(), which raises FirebirdError with the
// client's text when the call failed.
class FirebirdStatus
{
  public:
    FirebirdStatus();
    ~FirebirdStatus();
    FirebirdStatus(const FirebirdStatus &) = delete;
    FirebirdStatus &operator=(const FirebirdStatus &) = delete;

    Firebird::CheckStatusWrapper *wrapper() { return &m_wrapper; }
    bool failed() const;
    void check();

  private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};
