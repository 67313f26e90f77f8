#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QString>

#include <atomic>

// The chat call of the local model service (POST base + "/api/chat") as the
// assistant makes it: a system message and one user message, no streaming,
// a small context and a low temperature. The body is written by a JSON
// writer, so quotes, backslashes and line breaks of a question arrive as
// they were typed.
class OllamaChat
{
  public:
    static constexpr int connectTimeoutMs = 60000;
    static constexpr int responseTimeoutMs = 180000;

    explicit OllamaChat(const QString &baseAddress) : m_baseAddress(baseAddress) {}

    static QByteArray requestBody(const QString &model, const QString &systemMessage, const QString &prompt);

    // Throws HttpError when no reply came (down, slow, cancelled).
    HttpResponse send(const QByteArray &body, const std::atomic<bool> *cancel = nullptr) const;

    QString baseAddress() const { return m_baseAddress; }

  private:
    QString m_baseAddress;
};
