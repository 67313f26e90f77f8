/*
 * Reads from the application database's system catalogue the exceptions that user triggers depend
 * on, each with its message. The query joins the dependency rows to triggers and exceptions and
 * filters out system triggers. Each result row is reduced to its exception name and message.
 */
#include "generation/TriggerExceptions.h"

#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "repository/TDados.h"

QList<TriggerExceptions::Exception> TriggerExceptions::read(TDados &dados)
{
    FirebirdConnection &origem = dados.BancoOrigem();
    // An unopened connection with a blank database name counts as not configured and yields an
    // empty list; any other unopened connection is opened here.
    if (!origem.isOpen()) {
        if (origem.parameters().databaseName().trimmed().isEmpty())
            return {};
        origem.open();
    }
    FirebirdStatement query(
        dados.IBTransaction2(),
        QStringList{
            QStringLiteral("SELECT TRIM(TRG.RDB$TRIGGER_NAME) AS NOME_TRIGGER, "
                           "TRIM(DEP.RDB$DEPENDED_ON_NAME) AS NOME_EXCECAO, "
                           "EXC.RDB$MESSAGE AS MENSAGEM_EXCECAO"),
            QStringLiteral("FROM RDB$DEPENDENCIES DEP"),
            QStringLiteral("JOIN RDB$TRIGGERS   TRG ON (TRG.RDB$TRIGGER_NAME=DEP.RDB$DEPENDENT_NAME)"),
            QStringLiteral("JOIN RDB$EXCEPTIONS EXC ON (EXC.RDB$EXCEPTION_NAME=DEP.RDB$DEPENDED_ON_NAME)"),
            QStringLiteral("WHERE DEP.RDB$DEPENDENT_TYPE=2"),
            QStringLiteral("AND DEP.RDB$DEPENDED_ON_TYPE=7"),
            QStringLiteral("AND COALESCE(TRG.RDB$SYSTEM_FLAG,0)=0"),
        }
            .join(u'\n'));
    query.execute();
    QList<Exception> exceptions;
    QStringList seen;
    while (query.next()) {
        const QString name = query.value(QStringLiteral("NOME_EXCECAO")).toString().trimmed();
        // One exception can be raised by several triggers. Only its first row is kept, so the list
        // follows the catalogue's row order with no duplicate names.
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen << name;
        exceptions << Exception{name, query.value(QStringLiteral("MENSAGEM_EXCECAO")).toString()};
    }
    return exceptions;
}
