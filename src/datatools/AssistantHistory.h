#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class FirebirdConnection;

// The history table HISTORICO_IA of the application database: the questions
// answered so far, so one asked again can be answered from its stored
// statement. The assistant reads and appends rows; it never creates the table.
class AssistantHistory
{
  public:
    struct Entry
    {
        qint64 id = 0;
        QString resposta;
        QString textoSql;
    };

    struct Record
    {
        QString modelo;
        QString prompt;
        QString resposta;
        QVariant textoSql; // null for general questions
        QDateTime end;     // CONTEXTO_ID is drawn from it
        qint64 elapsedMs = 0;
    };

    explicit AssistantHistory(FirebirdConnection &connection) : m_connection(connection) {}

    bool exists() const;
    // The oldest row whose stored question contains the text (letter case
    // counts); the text is bound, so any character may be in it.
    std::optional<Entry> lookup(const QString &question) const;
    void insert(const Record &record) const;

    // "Sessao_" + yyyyMMdd_hhmmss.
    static QString contextId(const QDateTime &end);
    // Whole seconds, rounded: what TEMPO_RESPOSTA_MS has always held.
    static int elapsedSeconds(qint64 elapsedMs);

  private:
    FirebirdConnection &m_connection;
};
