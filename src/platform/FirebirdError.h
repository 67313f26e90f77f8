#pragma once

#include <QString>

#include <stdexcept>

namespace Firebird {
class IStatus;
}

// The one error type of the Firebird access layer. It carries the text the
// client library (or the server behind it) produced, formatted the way the
// Firebird tools print it, together with its SQL code and first ISC code, so
// callers show it to the user unchanged. Errors raised by the layer itself
// (a closed connection, an invalid dialect, a blob over the limit) carry a
// Portuguese text and codes 0.
class FirebirdError : public std::runtime_error
{
  public:
    explicit FirebirdError(const QString &message, int sqlCode = 0, long iscCode = 0);

    // Builds the error from a status vector the client filled: the message is
    // the text IUtil::formatStatus gives, the codes are read from the vector.
    static FirebirdError fromStatus(Firebird::IStatus *status);

    // The same error with "Linha N: " before its text and the line kept
    // (used by SqlScript to say where a script failed).
    FirebirdError atLine(int line) const;
    // The same error with a sentence of our own before the engine's text
    // (on a line of its own), codes kept.
    FirebirdError introducedBy(const QString &sentence) const;

    QString message() const { return m_message; }
    // The SQLCODE of the failure (negative), 0 when the layer raised it itself.
    int sqlCode() const { return m_sqlCode; }
    // The first ISC error code of the status vector (isc_... constants), 0 when none.
    long iscCode() const { return m_iscCode; }
    // The script line the failing statement starts on, 0 when not from a script.
    int line() const { return m_line; }

  private:
    QString m_message;
    int m_sqlCode = 0;
    long m_iscCode = 0;
    int m_line = 0;
};
