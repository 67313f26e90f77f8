/*
 * Offers to create a descending index on a listing's key column when a table is large and has
 * none. propose checks that both names are identifiers, upper-cases them, and then looks in the
 * catalogue through IBTransaction2 for an active single-column descending index on the key. If
 * there is none, it counts rows only up to a limit and asks the user. On a yes it executes the
 * CREATE statement through BancoOrigem. A FirebirdError from any of these steps becomes one error
 * message, while an existing index, a small table or a "no" ends without a message.
 */
#include "design/ListingIndexAdvisor.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

ListingIndexAdvisor::ListingIndexAdvisor(TDados &dados) : m_dados(dados) {}

QString ListingIndexAdvisor::statement(const QString &table, const QString &key)
{
    // The prefix part is cut to 26 characters before "_DESC" is added, so the name never exceeds
    // 31: CLIENTES with ID gives IDX_CLIENTES_ID_DESC.
    const QString name = (QStringLiteral("IDX_") + table + u'_' + key).left(26) + QStringLiteral("_DESC");
    return QStringLiteral("CREATE DESCENDING INDEX %1 ON %2 (%3)").arg(name, table, key);
}

bool ListingIndexAdvisor::hasDescendingIndex(const QString &table, const QString &key)
{
    FirebirdStatement query(m_dados.IBTransaction2(),
                            QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                                           "(S.RDB$INDEX_NAME = I.RDB$INDEX_NAME) WHERE I.RDB$RELATION_NAME = "
                                           ":TABELA AND I.RDB$INDEX_TYPE = 1 AND I.RDB$SEGMENT_COUNT = 1 AND "
                                           "COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND S.RDB$FIELD_NAME = :CHAVE"));
    query.setParameter(QStringLiteral("TABELA"), table);
    query.setParameter(QStringLiteral("CHAVE"), key);
    query.execute();
    // RDB$INDEX_TYPE 1 marks a descending index in the Firebird catalogue. A count above zero
    // means one exists, and no row reads as none.
    const bool found = query.next() && query.value(0).toInt() > 0;
    query.close();
    return found;
}

// Counting stops past the limit: a large table is not read to its end.
bool ListingIndexAdvisor::isLarge(const QString &table)
{
    FirebirdStatement query(
        m_dados.IBTransaction2(),
        QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS UM FROM %2)").arg(largeTable + 1).arg(table));
    query.execute();
    // At most largeTable + 1 rows are read, so the count can exceed largeTable only when the table
    // really is larger.
    const bool large = query.next() && query.value(0).toInt() > largeTable;
    query.close();
    return large;
}

void ListingIndexAdvisor::propose(const QString &table, const QString &key)
{
    // The names are spliced into SQL text in isLarge and statement(), so anything that is not a
    // plain identifier is dropped without a message.
    if (!CatalogueName::isIdentifier(table) || !CatalogueName::isIdentifier(key))
        return;
    UserInteraction &interaction = m_dados.interaction();
    // Plain identifiers are upper-case in the catalogue.
    const QString tableName = table.trimmed().toUpper();
    const QString keyName = key.trimmed().toUpper();
    const QString create = statement(tableName, keyName);
    try {
        // An existing index or a small table ends here, before the user is asked anything.
        if (hasDescendingIndex(tableName, keyName) || !isLarge(tableName))
            return;
        // Yes is the default answer.
        if (!interaction.askYesNo(
                QStringLiteral("A tabela %1 tem mais de 10.000 registros e a chave %2 não tem índice "
                               "descendente: a listagem, que mostra os registros mais novos primeiro, "
                               "ordenaria a tabela inteira a cada página.\n\nCriar o índice agora?\n%3")
                    .arg(tableName, keyName, create),
                UserInteraction::Answer::Yes, QStringLiteral("Índice da listagem")))
            return;
        // The index is created through BancoOrigem, while the checks ran on IBTransaction2.
        m_dados.BancoOrigem().executeImmediate(create);
        interaction.showMessage(QStringLiteral("Índice criado: ") + create);
    } catch (const FirebirdError &error) {
        interaction.showMessage(QStringLiteral("O índice não pôde ser criado: ") + error.message(),
                                UserInteraction::MessageKind::Error);
    }
}
