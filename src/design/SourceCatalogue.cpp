/*
 * Answers catalogue questions on the source transaction. foreignKey prepares its statement on its
 * first call and keeps it, rebinding and re-executing it on each later call. tableDescription
 * builds a new statement each time, with the table name inlined as a literal.
 */
#include "design/SourceCatalogue.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdStatement.h"
#include "platform/TextEncoding.h"
#include "repository/TDados.h"

#include <QStringList>

SourceCatalogue::SourceCatalogue(TDados &dados) : m_dados(dados) {}

// Defined here, where FirebirdStatement is complete, since the unique_ptr member needs the full
// type to destroy it.
SourceCatalogue::~SourceCatalogue() = default;

std::optional<SourceCatalogue::Reference> SourceCatalogue::foreignKey(const QString &table,
                                                                      const QString &column)
{
    // Prepared only once per instance; later calls reuse m_foreignKey.
    if (!m_foreignKey) {
        // The key's own index names the column; its REF_CONSTRAINTS row names
        // the unique or primary constraint it points at, whose index segment in
        // the same position is the referenced column. Named or not, with or
        // without an action, declared with the table or added later.
        m_foreignKey = std::make_unique<FirebirdStatement>(
            m_dados.IBTransaction2(),
            QStringList{
                QStringLiteral("SELECT TRIM(FK.RDB$CONSTRAINT_NAME), TRIM(UQ.RDB$RELATION_NAME) AS TABELA, "
                               "TRIM(US.RDB$FIELD_NAME) AS CHAVE"),
                QStringLiteral("FROM RDB$RELATION_CONSTRAINTS FK"),
                QStringLiteral(
                    "INNER JOIN RDB$INDEX_SEGMENTS FS ON ( FS.RDB$INDEX_NAME = FK.RDB$INDEX_NAME )"),
                QStringLiteral(
                    "INNER JOIN RDB$REF_CONSTRAINTS R ON ( R.RDB$CONSTRAINT_NAME = FK.RDB$CONSTRAINT_NAME )"),
                QStringLiteral("INNER JOIN RDB$RELATION_CONSTRAINTS UQ ON ( UQ.RDB$CONSTRAINT_NAME = "
                               "R.RDB$CONST_NAME_UQ )"),
                QStringLiteral(
                    "INNER JOIN RDB$INDEX_SEGMENTS US ON ( US.RDB$INDEX_NAME = UQ.RDB$INDEX_NAME AND "
                    "US.RDB$FIELD_POSITION = FS.RDB$FIELD_POSITION )"),
                QStringLiteral(
                    "WHERE FK.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND FK.RDB$RELATION_NAME = :TABELA "
                    "AND FS.RDB$FIELD_NAME = :CAMPO"),
                QStringLiteral("ORDER BY FK.RDB$CONSTRAINT_NAME")}
                .join(u'\n'));
    }
    FirebirdStatement &query = *m_foreignKey;
    query.setParameter(QStringLiteral("TABELA"), table);
    query.setParameter(QStringLiteral("CAMPO"), column);
    query.execute();
    std::optional<Reference> reference;
    // Only the first row is read: with ORDER BY constraint name, the alphabetically first key
    // wins. Column 0, the constraint name, is not used.
    if (query.next())
        reference = Reference{query.value(1).toString().trimmed(), query.value(2).toString().trimmed()};
    // Closed so the same statement can be executed again on the next call.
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
    // No row, i.e. a view, a system table or an unknown name, gives an empty description.
    const QString description = query.next() ? query.value(0).toString() : QString();
    query.close();
    return TextEncoding::redecodeAnsiAsUtf8(description);
}
