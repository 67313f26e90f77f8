#pragma once

#include <QString>

#include <stdexcept>

// Ends a palomir-cli command: the one-line text goes to standard error and
// the program exits with the status. Usage errors (an unknown command or
// option, a missing value) exit with 2, every other refusal or failure with 1.
class CliError : public std::runtime_error
{
  public:
    static constexpr int usageStatus = 2;
    static constexpr int failureStatus = 1;

    explicit CliError(const QString &message, int status = failureStatus)
        : std::runtime_error(message.toStdString()), m_message(message), m_status(status)
    {
    }

    static CliError usage(const QString &message) { return CliError(message, usageStatus); }

    QString message() const { return m_message; }
    int status() const { return m_status; }

  private:
    QString m_message;
    int m_status;
};
