#pragma once

#include <QString>

#include <atomic>

// One question to Google's Gemini service (model gemini-2.0-flash) and the
// text of its first answer. Over HTTPS only; the key travels in the
// "x-goog-api-key" header, never in the address, and is never written to a
// message or a log.
class GeminiClient
{
  public:
    static constexpr const char *defaultAddress = "https://generativelanguage.googleapis.com";

    explicit GeminiClient(const QString &baseAddress = QString::fromLatin1(defaultAddress),
                          const QString &caFile = QString())
        : m_baseAddress(baseAddress), m_caFile(caFile)
    {
    }

    // The answer, or one of the texts "Erro: ..." / "Erro HTTP <status>: <body>".
    // Throws HttpError when no reply came.
    QString ConsultarGemini(const QString &pergunta, const QString &apiKey,
                            const std::atomic<bool> *cancel = nullptr) const;

  private:
    QString m_baseAddress;
    QString m_caFile;
};
