#pragma once

#include <QString>

// Where the Gemini key is kept when the user asks for it to be remembered:
// one file in the user's own configuration folder, readable by the user alone
// (never in the repository, never in the project). Without that choice the
// key lives only in the key box; GEMINI_API_KEY in the environment is also
// offered.
class GeminiKeyStore
{
  public:
    // The default place: <config folder>/palomir/gemini.key.
    GeminiKeyStore();
    explicit GeminiKeyStore(const QString &path) : m_path(path) {}

    QString path() const { return m_path; }
    // The remembered key, else GEMINI_API_KEY, else empty.
    QString load() const;
    // Writes the key with owner-only permissions; false when it cannot.
    bool save(const QString &key) const;
    void forget() const;
    bool remembers() const;

  private:
    QString m_path;
};
