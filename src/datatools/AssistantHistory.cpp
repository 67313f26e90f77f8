/*
 * Reads and appends rows of the HISTORICO_IA table on the given connection. exists should be
 * checked first, because lookup and insert address the table directly. Reads use read-only
 * transactions; insert commits its own transaction.
 */
#include "datatools/AssistantHistory.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

bool AssistantHistory::exists() const
{
    FirebirdTransaction transaction(m_connection, FirebirdTransaction::Access::ReadOnly);
    // Matches the name literally, without filtering on the system flag.
    FirebirdStatement query(transaction, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                                        "'HISTORICO_IA'"));
    query.execute();
    return query.next();
}

std::optional<AssistantHistory::Entry> AssistantHistory::lookup(const QString &question) const
{
    FirebirdTransaction transaction(m_connection, FirebirdTransaction::Access::ReadOnly);
    // POSITION > 0 matches any stored prompt that contains the question as a substring,
    // case-sensitively. The cast gives the bound parameter a text type, and FIRST 1 ordered by
    // DATA_HORA picks the oldest match.
    FirebirdStatement query(transaction,
                            QStringLiteral("SELECT FIRST 1 ID, RESPOSTA, TEXTOSQL FROM HISTORICO_IA "
                                           "WHERE POSITION(CAST(:PERGUNTA AS VARCHAR(8000)) IN PROMPT) > 0 "
                                           "ORDER BY DATA_HORA"));
    query.setParameter(QStringLiteral("PERGUNTA"), question);
    query.execute();
    if (!query.next())
        return std::nullopt;
    return Entry{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString()};
}

void AssistantHistory::insert(const Record &record) const
{
    // A default-access transaction, unlike the read-only ones above, committed only after the
    // insert executes.
    FirebirdTransaction transaction(m_connection);
    FirebirdStatement insert(
        transaction,
        QStringLiteral("INSERT INTO HISTORICO_IA (  MODELO, USUARIO, PROMPT, RESPOSTA, TEXTOSQL,TOTAL_TOKENS, "
                       "CONTEXTO_ID, TEMPO_RESPOSTA_MS) VALUES (  :MODELO, :USUARIO, :PROMPT, :RESPOSTA, "
                       ":TEXTOSQL, :TOTAL_TOKENS, :CONTEXTO_ID, :TEMPO_RESPOSTA_MS)"));
    insert.setParameter(QStringLiteral("MODELO"), record.modelo);
    // The user column and the token count are fixed values, not taken from the record.
    insert.setParameter(QStringLiteral("USUARIO"), QStringLiteral("UsuarioSistema"));
    insert.setParameter(QStringLiteral("PROMPT"), record.prompt);
    insert.setParameter(QStringLiteral("RESPOSTA"), record.resposta);
    insert.setParameter(QStringLiteral("TEXTOSQL"), record.textoSql);
    insert.setParameter(QStringLiteral("TOTAL_TOKENS"), 0);
    insert.setParameter(QStringLiteral("CONTEXTO_ID"), contextId(record.end));
    // Receives whole seconds from elapsedSeconds, not milliseconds.
    insert.setParameter(QStringLiteral("TEMPO_RESPOSTA_MS"), elapsedSeconds(record.elapsedMs));
    insert.execute();
    transaction.commit();
}

QString AssistantHistory::contextId(const QDateTime &end)
{
    // The timestamp is formatted down to the second, so two questions ending in the same second
    // share a context id.
    return QStringLiteral("Sessao_") + end.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

int AssistantHistory::elapsedSeconds(qint64 elapsedMs)
{
    // Adds 500 before integer division to round to the nearest second: 1499 ms gives 1 and 1500 ms
    // gives 2.
    return static_cast<int>((elapsedMs + 500) / 1000);
}
