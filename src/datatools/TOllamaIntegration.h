#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// The model client of the console: lists the models the local service has
// installed, tells whether it answers, and offers one-prompt questions over
// its generate call (a statement from a question and a schema text).
class TOllamaIntegration
{
  public:
    struct ModelList
    {
        bool ok = false;
        QStringList names;
        // When not ok: "Erro de conexão: " + the error, or "Erro HTTP: " + status.
        QString message;
    };

    explicit TOllamaIntegration(const QString &baseUrl) : FOllamaBaseURL(baseUrl) {}

    QString baseUrl() const { return FOllamaBaseURL; }
    QString modelName() const { return FModelName; }
    void setModelName(const QString &model) { FModelName = model; }

    // GET base + "/api/tags": the "name" of every element of "models".
    ModelList ListarModelos(const std::atomic<bool> *cancel = nullptr) const;
    // The tags call answers within 2 s to connect and 5 s to reply.
    bool CheckOllamaStatus() const;
    // One prompt to base + "/api/generate" with the chosen model; never
    // throws: failures are its texts ("Erro: ...", "Resposta inesperada: ...").
    QString SendPrompt(const QString &prompt, const std::atomic<bool> *cancel = nullptr) const;
    // A statement for the question, the code fences of the answer removed;
    // "ERRO: Ollama não está disponível em " + the address when the service
    // does not answer.
    QString GenerateSQLFromNaturalLanguage(const QString &question, const QString &schemaDescription,
                                           const std::atomic<bool> *cancel = nullptr) const;

  private:
    QString FOllamaBaseURL;
    QString FModelName;
};
