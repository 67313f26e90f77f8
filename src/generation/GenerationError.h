#pragma once

#include <QString>

#include <stdexcept>

// A failure that ends a generation command: a file that the writers which do
// not catch their own errors (common.asp, the footers, the menus) could not
// write. The command shows the text and stops; what was written before stays.
class GenerationError : public std::runtime_error
{
  public:
    explicit GenerationError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

  private:
    QString m_message;
};
