#pragma once

#include "support/HttpStandIn.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

// The local model service as the assistant meets it: /api/tags lists the
// installed models, /api/chat answers each stage of the road by what its
// prompt asks (tables, columns, statement, classification, anything else),
// /api/generate answers single prompts. What each stage answers, and how the
// reply travels (one object or a stream of lines), is the test's to set.
class ModelServiceStandIn
{
  public:
    struct Script
    {
        QStringList models{QStringLiteral("llama3.1:8b"), QStringLiteral("qwen2.5-coder:7b")};
        QString tables = QStringLiteral("ATENDIMENTOS");
        QString columns = QStringLiteral("PACIENTE INTEGER, DATA DATE");
        QString statement = QStringLiteral(
            "```sql\nSELECT COUNT(DISTINCT PACIENTE) AS TOTAL FROM ATENDIMENTOS WHERE EXTRACT(MONTH FROM DATA) = 3\n```");
        QString classification = QStringLiteral("Sim");
        QString general = QStringLiteral("Brasília é a capital do Brasil.");
        QString generate = QStringLiteral("SELECT 1 FROM RDB$DATABASE");
        bool streamed = false;   // chat answers as newline-delimited pieces
        int chatStatus = 200;
        QByteArray rawChat;      // when set, the chat reply body as it is
        int delayMs = 0;
    };

    ModelServiceStandIn() : m_server([this](const HttpStandIn::Request &request) { return answer(request); }) {}

    QString address() const { return m_server.address(); }
    QList<HttpStandIn::Request> requests() const { return m_server.requests(); }

    void setScript(const Script &script)
    {
        std::lock_guard lock(m_mutex);
        m_script = script;
    }
    Script script() const
    {
        std::lock_guard lock(m_mutex);
        return m_script;
    }

    // The user messages of the chat requests received, in order.
    QStringList chatPrompts() const
    {
        QStringList prompts;
        for (const HttpStandIn::Request &request : requests()) {
            if (request.target != "/api/chat")
                continue;
            const QJsonArray messages = QJsonDocument::fromJson(request.body).object().value(QLatin1String("messages")).toArray();
            prompts.append(messages.last().toObject().value(QLatin1String("content")).toString());
        }
        return prompts;
    }

  private:
    static QByteArray object(const QJsonObject &value) { return QJsonDocument(value).toJson(QJsonDocument::Compact); }

    HttpStandIn::Reply answer(const HttpStandIn::Request &request)
    {
        const Script s = script();
        HttpStandIn::Reply reply;
        reply.delayMs = s.delayMs;
        if (request.target == "/api/tags") {
            QJsonArray models;
            for (const QString &name : s.models)
                models.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("size"), 4661224676LL}});
            reply.body = object({{QStringLiteral("models"), models}});
            return reply;
        }
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        if (request.target == "/api/generate") {
            reply.body = object({{QStringLiteral("model"), body.value(QLatin1String("model"))},
                                 {QStringLiteral("response"), s.generate},
                                 {QStringLiteral("done"), true}});
            return reply;
        }
        if (request.target != "/api/chat") {
            reply.status = 404;
            reply.body = "404 page not found";
            return reply;
        }
        reply.status = s.chatStatus;
        if (!s.rawChat.isEmpty()) {
            reply.body = s.rawChat;
            return reply;
        }
        const QString prompt =
            body.value(QLatin1String("messages")).toArray().last().toObject().value(QLatin1String("content")).toString();
        QString content = s.general;
        if (prompt.contains(QLatin1String("Qual(is) seriam a(s) tabela(s)")))
            content = s.tables;
        else if (prompt.startsWith(QLatin1String("Na estrutura da tabela")))
            content = s.columns;
        else if (prompt.startsWith(QLatin1String("Com base na seguinte estrutura")))
            content = s.statement;
        else if (prompt.contains(QStringLiteral("Responda simplesmente Sim ou Não")))
            content = s.classification;
        const QString model = body.value(QLatin1String("model")).toString();
        if (!s.streamed) {
            reply.body = object({{QStringLiteral("model"), model},
                                 {QStringLiteral("message"), QJsonObject{{QStringLiteral("role"), QStringLiteral("assistant")},
                                                                         {QStringLiteral("content"), content}}},
                                 {QStringLiteral("done"), true}});
            return reply;
        }
        reply.contentType = "application/x-ndjson";
        for (qsizetype at = 0; at < content.size(); at += 7) {
            reply.chunks.append(object({{QStringLiteral("model"), model},
                                        {QStringLiteral("message"),
                                         QJsonObject{{QStringLiteral("role"), QStringLiteral("assistant")},
                                                     {QStringLiteral("content"), content.mid(at, 7)}}},
                                        {QStringLiteral("done"), false}}) +
                                '\n');
        }
        reply.chunks.append(object({{QStringLiteral("model"), model},
                                    {QStringLiteral("message"), QJsonObject{{QStringLiteral("role"), QStringLiteral("assistant")},
                                                                            {QStringLiteral("content"), QString()}}},
                                    {QStringLiteral("done"), true}}) +
                            '\n');
        return reply;
    }

    mutable std::mutex m_mutex;
    Script m_script;
    HttpStandIn m_server;
};
