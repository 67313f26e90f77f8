#pragma once

#include <QString>

// user.ini, written by hand beside config.ini (see AppPaths) to pre-fill the
// login: section "usuario" maps an operating-system account name to a user
// code, section "main" gives a code ("usuario") for every other account and
// a password ("senha"). The designer never writes it.
class LoginMemory
{
  public:
    static constexpr const char *fileName = "user.ini";

    // The account name as the key of section "usuario": read with room for 30
    // characters, so a longer (or unknown) name is replaced by a fixed text.
    static QString accountKey(const QString &osUserName);

    // Nothing is pre-filled when the file is missing or names no code. A code
    // is a user ID of at most 8 digits, as the login's code box takes it;
    // anything else counts as no code.
    static LoginMemory read(const QString &path, const QString &osUserName);

    bool isEmpty() const { return m_code.isEmpty(); }
    QString code() const { return m_code; }
    QString password() const { return m_password; }

  private:
    QString m_code;
    QString m_password;
};
