/*
 * Sends one question to the Gemini generateContent endpoint and turns the reply into text.
 * requestBody builds a JSON body with a single user turn, two safety settings and fixed generation
 * options. ConsultarGemini posts it through HttpClient with the key in a header. answerOf then
 * walks candidates[0].content.parts[0].text. Problems met on the way come back as "Erro" texts in
 * Portuguese instead of exceptions.
 */
#include "datatools/GeminiClient.h"

#include "platform/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray requestBody(const QString &question)
{
    const QJsonObject content{
        {QStringLiteral("role"), QStringLiteral("user")},
        {QStringLiteral("parts"), QJsonArray{QJsonObject{{QStringLiteral("text"), question}}}}};
    // Dangerous content is blocked only at high likelihood, and harassment is not blocked at all.
    const QJsonArray safety{QJsonObject{{QStringLiteral("category"), QStringLiteral("HARM_CATEGORY_DANGEROUS_CONTENT")},
                                        {QStringLiteral("threshold"), QStringLiteral("BLOCK_ONLY_HIGH")}},
                            QJsonObject{{QStringLiteral("category"), QStringLiteral("HARM_CATEGORY_HARASSMENT")},
                                        {QStringLiteral("threshold"), QStringLiteral("BLOCK_NONE")}}};
    // Fixed options: temperature 0.9, topP 1, and at most 2048 tokens of output.
    const QJsonObject generation{{QStringLiteral("temperature"), 0.9},
                                 {QStringLiteral("topP"), 1},
                                 {QStringLiteral("maxOutputTokens"), 2048}};
    return QJsonDocument(QJsonObject{{QStringLiteral("contents"), QJsonArray{content}},
                                     {QStringLiteral("safetySettings"), safety},
                                     {QStringLiteral("generationConfig"), generation}})
        .toJson(QJsonDocument::Compact);
}

QString answerOf(const QByteArray &reply)
{
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    // A body that is not JSON, or is a JSON array, gives the parsing error text.
    if (!document.isObject())
        return QStringLiteral("Erro: Não foi possível fazer o parsing da resposta JSON.");
    // Only the first candidate and its first part are read; further parts are dropped. Each
    // missing level returns its own text, naming where the walk stopped.
    const QJsonArray candidates = document.object().value(QLatin1String("candidates")).toArray();
    if (candidates.isEmpty())
        return QStringLiteral("Erro: Array \"candidates\" vazio ou não encontrado na resposta do Gemini.");
    if (!candidates.first().isObject())
        return QStringLiteral("Erro: Objeto \"candidate\" não encontrado na resposta do Gemini.");
    const QJsonValue content = candidates.first().toObject().value(QLatin1String("content"));
    if (!content.isObject())
        return QStringLiteral("Erro: Objeto \"content\" não encontrado na resposta do Gemini.");
    const QJsonArray parts = content.toObject().value(QLatin1String("parts")).toArray();
    if (parts.isEmpty())
        return QStringLiteral("Erro: Array \"parts\" vazio ou não encontrado na resposta do Gemini.");
    if (!parts.first().isObject())
        return QStringLiteral("Erro: Objeto \"part\" não encontrado na resposta do Gemini.");
    const QJsonObject part = parts.first().toObject();
    if (!part.contains(QLatin1String("text")))
        return QStringLiteral("Erro: Campo \"text\" não encontrado na resposta do Gemini.");
    return part.value(QLatin1String("text")).toString();
}

} // namespace

QString GeminiClient::ConsultarGemini(const QString &pergunta, const QString &apiKey,
                                      const std::atomic<bool> *cancel) const
{
    // An empty key returns before any request is built or sent.
    if (apiKey.isEmpty())
        return QStringLiteral("Erro: Chave de API não fornecida.");
    HttpRequest request;
    request.method = "POST";
    request.url = m_baseAddress + QStringLiteral("/v1beta/models/gemini-2.0-flash:generateContent");
    request.headers = {{"Content-Type", "application/json"},
                       {"Accept", "application/json"},
                       {"x-goog-api-key", apiKey.toUtf8()}};
    request.body = requestBody(pergunta);
    request.httpsOnly = true;
    request.caFile = m_caFile;
    // Allows 15 seconds to connect and 120 seconds in all for the reply.
    request.connectTimeoutMs = 15000;
    request.timeoutMs = 120000;
    const HttpResponse response = HttpClient::send(request, cancel);
    // Any status other than 200 returns the status and the raw body, e.g. "Erro HTTP 400: {...}".
    // The key travels only in a request header, never in this text.
    if (response.status != 200)
        return QStringLiteral("Erro HTTP %1: ").arg(response.status) + QString::fromUtf8(response.body);
    return answerOf(response.body);
}
