#pragma once

#include <QString>

#include <stdexcept>

// A failed FTP operation: the reason in the client's words (the password
// never in it), and whether the user asked for the stop.
class FtpError : public std::runtime_error
{
  public:
    explicit FtpError(const QString &message, bool cancelled = false)
        : std::runtime_error(message.toStdString()), m_message(message), m_cancelled(cancelled)
    {
    }

    QString message() const { return m_message; }
    bool cancelled() const { return m_cancelled; }

  private:
    QString m_message;
    bool m_cancelled;
};
