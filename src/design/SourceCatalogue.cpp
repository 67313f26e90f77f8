#include "design/SourceCatalogue.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdStatement.h"
#include "platform/TextEncoding.h"
#include "repository/TDados.h"

#include <QStringList>

SourceCatalogue::SourceCatalogue(TDados &dados) : m_dados(dados) {}

SourceCatalogue::~SourceCatalogue() = default;

std::optional<SourceCatalogue::Reference> SourceCatalogue::foreignKey(const QString &table,
                                                                      const QString &column)
{
    if (!m_foreignKey) {
        m_foreignKey = std::make_unique<FirebirdStatement>(
            m_dados.IBTransaction2(),
            QStringList{
                QStringLiteral("SELECT TRIM(A.RDB$CONSTRAINT_NAME), TRIM(E.RDB$RELATION_NAME) AS TABELA, "
                               "TRIM(D.RDB$FIELD_NAME) AS CHAVE"),
                QStringLiteral("FROM RDB$CHECK_CONSTRAINTS A"),
                QStringLiteral(
                    "INNER JOIN RDB$DEPENDENCIES B ON ( B.RDB$DEPENDENT_NAME = A.RDB$TRIGGER_NAME )"),
                QStringLiteral("INNER JOIN RDB$INDICES C ON ( C.RDB$INDEX_NAME = A.RDB$CONSTRAINT_NAME )"),
                QStringLiteral("INNER JOIN RDB$INDEX_SEGMENTS D ON ( D.RDB$INDEX_NAME = C.RDB$FOREIGN_KEY )"),
                QStringLiteral(
                    "INNER JOIN RDB$RELATION_CONSTRAINTS E ON ( E.RDB$INDEX_NAME = C.RDB$FOREIGN_KEY )"),
                QStringLiteral("WHERE B.RDB$DEPENDED_ON_NAME = :TABELA AND B.RDB$FIELD_NAME = :CAMPO AND "
                               "C.RDB$RELATION_NAME = :TABELA")}
                .join(u'\n'));
    }
    FirebirdStatement &query = *m_foreignKey;
    query.setParameter(QStringLiteral("TABELA"), table);
    query.setParameter(QStringLiteral("CAMPO"), column);
    query.execute();
    std::optional<Reference> reference;
    if (query.next())
        reference = Reference{query.value(1).toString().trimmed(), query.value(2).toString().trimmed()};
    query.close();
    return reference;
}

QString SourceCatalogue::tableDescription(const QString &table)
{
    FirebirdTransaction &transaction = m_dados.IBTransaction2();
    FirebirdStatement query(
        transaction,
        QStringList{QStringLiteral("SELECT RDB$DESCRIPTION AS DESCRICAO"),
                    QStringLiteral("FROM RDB$RELATIONS"),
                    QStringLiteral(
                        "WHERE RDB$VIEW_BLR IS NULL AND (RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG=0) AND "
                        "RDB$RELATION_NAME='") +
                        CatalogueName::tableLiteral(transaction, table) + u'\''}
            .join(u'\n'));
    query.execute();
    const QString description = query.next() ? query.value(0).toString() : QString();
    query.close();
    return TextEncoding::redecodeAnsiAsUtf8(description);
}
