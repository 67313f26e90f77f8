/*
 * Returns the names of a page's active detail blocks for which a procedure with that name exists
 * in the application database. It makes one catalogue lookup per block inside one transaction. The
 * name is upper-cased for the lookup but stored as the block spells it. A closed database yields
 * an empty set and is not opened.
 */
#include "generation/SelectableProcedures.h"

#include "generation/PageSnapshot.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "repository/TDados.h"

QSet<QString> selectableProcedures(TDados &dados, const PageSnapshot &page)
{
    QSet<QString> procedures;
    FirebirdConnection &origem = dados.BancoOrigem();
    if (!origem.isOpen())
        return procedures;
    FirebirdTransaction transaction(origem);
    for (const PageBlock *block : page.activeDetails()) {
        FirebirdStatement query(transaction,
                                QStringLiteral("SELECT RDB$PROCEDURE_NAME AS NOME FROM RDB$PROCEDURES "
                                               "WHERE RDB$PROCEDURE_NAME = :NOME"));
        query.setParameter(QStringLiteral("NOME"), block->name().toUpper());
        query.execute();
        if (query.next())
            procedures.insert(block->name());
        query.close();
    }
    transaction.commit();
    return procedures;
}
