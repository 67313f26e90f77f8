#pragma once

#include "datatools/AssistantSink.h"
#include "datatools/ReadOnlyQuery.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>

class FirebirdConnection;

// The assistant's road from a question in Portuguese to rows: with the local
// model service it picks the tables, then the columns of each, then writes a
// SELECT, which runs through ReadOnlyQuery (so no answer of a model can
// change data). A general question is answered as text. Answered questions
// go to HISTORICO_IA, and a question asked again can reuse its statement.
//
// One question at a time; the pipeline may run on a worker thread, reporting
// through its sink. The cancel flag stops it between steps and aborts a
// running request or query.
class AssistantPipeline
{
  public:
    enum class Outcome { Refused, Reused, Answered, NoTables, Failed, Cancelled };

    struct Question
    {
        QString text;
        QString model;            // the chosen entry of the model list; empty: none
        bool direcionada = true;  // "Pergunta Direcionada a Banco de dados?"
    };

    AssistantPipeline(FirebirdConnection &connection, const QString &ollamaAddress)
        : m_connection(connection), m_ollamaAddress(ollamaAddress)
    {
    }

    void setLimits(const ReadOnlyQuery::Limits &limits) { m_limits = limits; }
    ReadOnlyQuery::Limits limits() const { return m_limits; }

    Outcome perguntar(const Question &question, AssistantSink &sink, const std::atomic<bool> *cancel = nullptr);

    // Kept from one question to the next.
    QString TipoPergunta;
    QString ultimaresposta;

    // Delimited items as a comma list reads them: commas, blanks and line
    // breaks separate; double quotes group an item and are dropped.
    static QStringList splitCommaText(const QString &text);

  private:
    class Stopped;

    void EnviarChat(const QString &prompt);
    void ProcessarResposta(const QByteArray &reply);
    void estradaBancoDeDados(const QString &question);
    void runStatement(const QString &statement);
    void write(AssistantSink::Pane pane, const QString &line);
    void clear(AssistantSink::Pane pane);
    void checkCancel() const;

    FirebirdConnection &m_connection;
    QString m_ollamaAddress;
    ReadOnlyQuery::Limits m_limits;

    // Per question.
    AssistantSink *m_sink = nullptr;
    const std::atomic<bool> *m_cancel = nullptr;
    QString m_model;
    QString m_panes[3];
};
