/*
 * Talks to the model service through HttpClient. It lists models and probes status through the
 * tags endpoint, sends a one-shot prompt to the generate endpoint, and wraps that into a
 * question-to-SQL call. Failures become text instead of exceptions: ListarModelos fills a message,
 * CheckOllamaStatus returns false and SendPrompt returns an error string.
 */
#include "datatools/TOllamaIntegration.h"

#include "datatools/ChatReply.h"
#include "platform/HttpClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The method is left unset, so HttpRequest's default applies; each caller passes its own short
// timeouts.
HttpRequest tagsRequest(const QString &base, int connectTimeoutMs, int timeoutMs)
{
    HttpRequest request;
    request.url = base + QStringLiteral("/api/tags");
    request.connectTimeoutMs = connectTimeoutMs;
    request.timeoutMs = timeoutMs;
    return request;
}

} // namespace

TOllamaIntegration::ModelList TOllamaIntegration::ListarModelos(const std::atomic<bool> *cancel) const
{
    ModelList list;
    HttpResponse response;
    try {
        // Two seconds to connect and five seconds in all, so an absent service is reported
        // quickly.
        response = HttpClient::send(tagsRequest(FOllamaBaseURL, 2000, 5000), cancel);
    } catch (const HttpError &error) {
        list.message = QStringLiteral("Erro de conexão: ") + error.text();
        return list;
    }
    if (response.status != 200) {
        list.message = QStringLiteral("Erro HTTP: ") + QString::number(response.status);
        return list;
    }
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    const QJsonValue models = document.object().value(QLatin1String("models"));
    // A body that is not a JSON object holding a models array is reported as a connection fault,
    // and ok stays false.
    if (!document.isObject() || !models.isArray()) {
        list.message = QStringLiteral("Erro de conexão: resposta sem a lista de modelos");
        return list;
    }
    for (const QJsonValue &model : models.toArray()) {
        const QString name = model.toObject().value(QLatin1String("name")).toString();
        // Entries without a name are skipped instead of being listed blank.
        if (!name.isEmpty())
            list.names.append(name);
    }
    list.ok = true;
    return list;
}

bool TOllamaIntegration::CheckOllamaStatus() const
{
    try {
        // No cancel flag is passed here. Any status other than 200 counts as down, just as a
        // thrown error does.
        return HttpClient::send(tagsRequest(FOllamaBaseURL, 2000, 5000)).status == 200;
    } catch (const HttpError &) {
        return false;
    }
}

QString TOllamaIntegration::SendPrompt(const QString &prompt, const std::atomic<bool> *cancel) const
{
    HttpRequest request;
    request.method = "POST";
    request.url = FOllamaBaseURL + QStringLiteral("/api/generate");
    request.headers = {{"Content-Type", "application/json"}};
    request.body = QJsonDocument(QJsonObject{{QStringLiteral("model"), FModelName},
                                             {QStringLiteral("prompt"), prompt},
                                             {QStringLiteral("stream"), false}})
                       .toJson(QJsonDocument::Compact);
    request.connectTimeoutMs = 5000;
    request.timeoutMs = 30000;
    HttpResponse response;
    try {
        response = HttpClient::send(request, cancel);
    } catch (const HttpError &error) {
        // Network failures come back as text starting with Erro:, so by type alone the caller
        // cannot tell them from an answer.
        return QStringLiteral("Erro: ") + error.text();
    }
    const ChatReply reply = ChatReply::read(response.body);
    switch (reply.kind) {
    case ChatReply::Kind::Response:
    case ChatReply::Kind::Message:
        return reply.text;
    case ChatReply::Kind::Error:
        return QStringLiteral("Erro: ") + reply.text;
    default:
        // Any other reply kind is shown as at most the first 200 characters of the body.
        return QStringLiteral("Resposta inesperada: ") + QString::fromUtf8(response.body).left(200);
    }
}

QString TOllamaIntegration::GenerateSQLFromNaturalLanguage(const QString &question,
                                                           const QString &schemaDescription,
                                                           const std::atomic<bool> *cancel) const
{
    // The status probe costs an extra request but fails within its short timeouts, before the
    // 30-second generate call is tried.
    if (!CheckOllamaStatus())
        return QStringLiteral("ERRO: Ollama não está disponível em ") + FOllamaBaseURL;
    QString answer = SendPrompt(QStringLiteral("Converta esta pergunta para SQL Firebird. Estrutura das tabelas: ") +
                                    schemaDescription + QStringLiteral(" ") + QStringLiteral("Pergunta: ") + question +
                                    QStringLiteral(" ") +
                                    QStringLiteral("Retorne apenas o código SQL sem explicações."),
                                cancel);
    static const QRegularExpression openingFence(QStringLiteral("```sql"),
                                                 QRegularExpression::CaseInsensitiveOption);
    // Fences are removed instead of extracted: first ```sql in any case, then every remaining ```.
    // Error texts from SendPrompt pass through as they are.
    answer.remove(openingFence);
    answer.remove(QStringLiteral("```"));
    return answer.trimmed();
}
