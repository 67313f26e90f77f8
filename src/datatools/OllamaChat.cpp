/*
 * Builds the JSON body of a chat request in one step and posts a ready body in another, so a
 * caller can build the body once and send it with its own cancel flag.
 */
#include "datatools/OllamaChat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray OllamaChat::requestBody(const QString &model, const QString &systemMessage, const QString &prompt)
{
    // Only two messages are sent, the system message first and then the prompt, with no earlier
    // turns, so each call stands on its own.
    const QJsonArray messages{
        QJsonObject{{QStringLiteral("role"), QStringLiteral("system")}, {QStringLiteral("content"), systemMessage}},
        QJsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), prompt}}};
    // Fixed options: eight threads, temperature 0.1 for near-repeatable answers, and a 4096-token
    // context that the system message and prompt share.
    const QJsonObject options{{QStringLiteral("num_thread"), 8},
                              {QStringLiteral("temperature"), 0.1},
                              {QStringLiteral("num_ctx"), 4096}};
    const QJsonObject body{{QStringLiteral("model"), model},
                           {QStringLiteral("messages"), messages},
                           {QStringLiteral("stream"), false},
                           {QStringLiteral("options"), options}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

HttpResponse OllamaChat::send(const QByteArray &body, const std::atomic<bool> *cancel) const
{
    HttpRequest request;
    request.method = "POST";
    request.url = m_baseAddress + QStringLiteral("/api/chat");
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.body = body;
    request.connectTimeoutMs = connectTimeoutMs;
    request.timeoutMs = responseTimeoutMs;
    // A reply with any status returns normally, and the caller reads its status and body.
    return HttpClient::send(request, cancel);
}
