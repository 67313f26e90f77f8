/*
 * Builds the schema description from Firebird's system tables. AnalyzeDatabase lists the base
 * tables and then runs three catalogue queries per table, for columns, primary key and foreign
 * keys, each in its own read-only transaction. The results go into a map keyed by table name.
 * GetTableSchemaDescription renders that map as text, so the text reflects only the last
 * AnalyzeDatabase call.
 */
#include "datatools/TDatabaseAnalyzer.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

void TDatabaseAnalyzer::AnalyzeDatabase()
{
    // Clearing first makes a repeated call rebuild the map instead of keeping tables that have
    // since gone.
    FTableInfos.clear();
    QStringList names;
    {
        FirebirdTransaction transaction(FConnection, FirebirdTransaction::Access::ReadOnly);
        // A system flag of 0 leaves out system relations and a null view BLR leaves out views,
        // leaving user base tables in name order; the scope ends this transaction before the
        // per-table queries open theirs.
        FirebirdStatement query(transaction,
                                QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                               "AND RDB$VIEW_BLR IS NULL ORDER BY RDB$RELATION_NAME"));
        query.execute();
        // Catalogue names are fixed-width CHAR padded with spaces; trimming gives the bare names
        // used as map keys and query parameters.
        while (query.next())
            names.append(query.value(0).toString().trimmed());
    }
    for (const QString &name : std::as_const(names)) {
        TTableInfo info;
        info.TableName = name;
        info.Columns = columnsOf(name);
        info.PrimaryKeys = GetPrimaryKeys(name);
        info.ForeignKeys = GetForeignKeys(name);
        FTableInfos.insert(name, info);
    }
}

QList<QPair<QString, QString>> TDatabaseAnalyzer::columnsOf(const QString &tableName) const
{
    FirebirdTransaction transaction(FConnection, FirebirdTransaction::Access::ReadOnly);
    // The CASE turns RDB$FIELDS type codes into type names inside the SQL itself, and any code not
    // listed reads as UNKNOWN.
    FirebirdStatement query(
        transaction,
        QStringLiteral("SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, "
                       "CASE F.RDB$FIELD_TYPE WHEN 7 THEN 'SMALLINT' WHEN 8 THEN 'INTEGER' WHEN 10 THEN 'FLOAT' "
                       "WHEN 12 THEN 'DATE' WHEN 13 THEN 'TIME' WHEN 14 THEN 'CHAR' WHEN 16 THEN 'BIGINT' "
                       "WHEN 27 THEN 'DOUBLE' WHEN 35 THEN 'TIMESTAMP' WHEN 37 THEN 'VARCHAR' WHEN 261 THEN 'BLOB' "
                       "ELSE 'UNKNOWN' END AS DATA_TYPE_DESC "
                       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = :TABLENAME ORDER BY RF.RDB$FIELD_POSITION"));
    // The table name is bound as a parameter, so the name needs no quoting in the text.
    query.setParameter(QStringLiteral("TABLENAME"), tableName);
    query.execute();
    QList<QPair<QString, QString>> columns;
    while (query.next()) {
        const int length = query.value(1).toInt();
        const int scale = query.value(2).toInt();
        QString type = query.value(3).toString().trimmed();
        // Character types get their stored length, so a field of length 60 reads VARCHAR(60).
        if (type == QLatin1String("CHAR") || type == QLatin1String("VARCHAR")) {
            type += QStringLiteral("(%1)").arg(length);
        } else if (type == QLatin1String("INTEGER") || type == QLatin1String("SMALLINT") ||
                   type == QLatin1String("BIGINT")) {
            // For integer types the scale decides: a negative scale marks a scaled numeric and is
            // shown as DECIMAL without digits, while a positive one is appended, as in INTEGER(2).
            if (scale < 0)
                type = QStringLiteral("DECIMAL");
            else if (scale > 0)
                type += QStringLiteral("(%1)").arg(scale);
        }
        columns.append({query.value(0).toString().trimmed(), type});
    }
    return columns;
}

QStringList TDatabaseAnalyzer::GetPrimaryKeys(const QString &tableName) const
{
    FirebirdTransaction transaction(FConnection, FirebirdTransaction::Access::ReadOnly);
    FirebirdStatement query(transaction,
                            QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS RC "
                                           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                                           "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                                           "RC.RDB$RELATION_NAME = :TABLENAME ORDER BY S.RDB$FIELD_POSITION"));
    query.setParameter(QStringLiteral("TABLENAME"), tableName);
    query.execute();
    QStringList keys;
    while (query.next())
        keys.append(query.value(0).toString().trimmed());
    return keys;
}

QStringList TDatabaseAnalyzer::GetForeignKeys(const QString &tableName) const
{
    FirebirdTransaction transaction(FConnection, FirebirdTransaction::Access::ReadOnly);
    // The joins lead from the foreign-key constraint to the unique or primary constraint it
    // references. They then pair each local index segment with the referenced segment at the same
    // position, giving one row per column of the key.
    FirebirdStatement query(
        transaction,
        QStringLiteral("SELECT RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_NAME, I.RDB$RELATION_NAME AS REF_TABLE, "
                       "S2.RDB$FIELD_NAME AS REF_FIELD FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "JOIN RDB$RELATION_CONSTRAINTS UQ ON UQ.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
                       "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = UQ.RDB$INDEX_NAME "
                       "JOIN RDB$INDEX_SEGMENTS S2 ON S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                       "AND S2.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                       "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND RC.RDB$RELATION_NAME = :TABLENAME "
                       "ORDER BY RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION"));
    query.setParameter(QStringLiteral("TABLENAME"), tableName);
    query.execute();
    QStringList keys;
    // Column 0, the constraint name, only orders the rows. Each line reads like CLIENTE_ID ->
    // CLIENTE.ID, and a two-column key gives two lines.
    while (query.next())
        keys.append(query.value(1).toString().trimmed() + QStringLiteral(" -> ") +
                    query.value(2).toString().trimmed() + u'.' + query.value(3).toString().trimmed());
    return keys;
}

QString TDatabaseAnalyzer::GetTableSchemaDescription() const
{
    QStringList lines{QStringLiteral("=== ESTRUTURA DO BANCO DE DADOS ===")};
    // The map iterates in table-name order; before AnalyzeDatabase runs, the text is only the
    // heading line.
    for (const TTableInfo &info : FTableInfos) {
        lines.append(QStringLiteral("TABELA: ") + info.TableName);
        lines.append(QStringLiteral("COLUNAS:"));
        for (const auto &[name, type] : info.Columns)
            lines.append(QStringLiteral("  • ") + name + QStringLiteral(" : ") + type);
        if (!info.PrimaryKeys.isEmpty())
            lines.append(QStringLiteral("CHAVE PRIMÁRIA: ") + info.PrimaryKeys.join(QStringLiteral(", ")));
        if (!info.ForeignKeys.isEmpty()) {
            lines.append(QStringLiteral("CHAVES ESTRANGEIRAS:"));
            for (const QString &key : info.ForeignKeys)
                lines.append(QStringLiteral("  → ") + key);
        }
        // Each table block ends with a --- line and a blank line, separating it from the next.
        lines.append(QStringLiteral("---"));
        lines.append(QString());
    }
    return lines.join(u'\n');
}
