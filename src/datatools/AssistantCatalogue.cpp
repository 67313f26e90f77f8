/*
 * Reads the Firebird system tables and turns the application database's structure into plain text
 * for prompts. ListarTabelas returns the base table names, TabelaRelevante filters them, and
 * DescreverTabelas joins each name with its description. MontarEsquema splits a comma list and
 * concatenates per-table text from EstruturaTabela. That text combines the describe lookup with
 * ColunasTabela lines, whose types come from NomeTipoFirebird. Every query opens its own read-only
 * transaction on the shared connection, so the methods keep no state between calls and can be
 * called in any order.
 */
#include "datatools/AssistantCatalogue.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

namespace {

// Line ending used in every structure text that MontarEsquema and EstruturaTabela produce.
const QString crlf = QStringLiteral("\r\n");

// Returns a row only for a non-view, non-system relation with that exact name, so an unknown name,
// a view or a system table gives no row. The description blob is cast to a bounded text so it
// comes back as a string.
const QString descriptionSql = QStringLiteral(
    "SELECT CAST(RDB$DESCRIPTION AS VARCHAR(500) CHARACTER SET WIN1252) AS DESCRICAO FROM RDB$RELATIONS "
    "WHERE RDB$VIEW_BLR IS NULL AND (RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG=0) AND "
    "RDB$RELATION_NAME = :NOME");

} // namespace

QStringList AssistantCatalogue::ListarTabelas(QStringList *partial) const
{
    // Declared outside the try so that the names collected before a failure can still be handed
    // back through partial.
    QStringList names;
    // Created before the try: an error while opening the transaction propagates without touching
    // partial.
    FirebirdTransaction transaction(m_connection, FirebirdTransaction::Access::ReadOnly);
    try {
        FirebirdStatement query(transaction,
                                QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                               "AND RDB$RELATION_TYPE = 0 ORDER BY RDB$RELATION_NAME"));
        query.execute();
        // Relation names are space-padded in the system tables, hence trimmed.
        while (query.next())
            names.append(query.value(0).toString().trimmed());
    } catch (const FirebirdError &) {
        // Copies whatever rows were read before the failure, then rethrows the same error; the
        // caller decides whether a partial list is usable.
        if (partial)
            *partial = names;
        throw;
    }
    return names;
}

bool AssistantCatalogue::TabelaRelevante(const QString &name)
{
    // Substrings are matched on the upper-cased name. For example, "Log_Vendas" becomes
    // "LOG_VENDAS" and is rejected, and so is "CATALOG_ITEM", because it contains "LOG_".
    const QString upper = name.toUpper();
    for (const char *part : {"SYS_", "TEMP_", "LOG_", "BACKUP_", "_BAK"}) {
        if (upper.contains(QLatin1String(part)))
            return false;
    }
    // These exact names are compared case-sensitively against the original name, unlike the
    // substrings above.
    return name != QLatin1String("DATABASECHANGELOG") && name != QLatin1String("DATABASECHANGELOGLOCK") &&
           name != QLatin1String("HISTORICO_IA");
}

bool AssistantCatalogue::describe(const QString &table, QString *description) const
{
    // A fresh read-only transaction per call; DescreverTabelas and EstruturaTabela each pay one
    // query per table.
    FirebirdTransaction transaction(m_connection, FirebirdTransaction::Access::ReadOnly);
    FirebirdStatement query(transaction, descriptionSql);
    query.setParameter(QStringLiteral("NOME"), table);
    query.execute();
    // No row means the name is not a user base table; description is then left untouched.
    if (!query.next())
        return false;
    *description = query.value(0).toString().trimmed();
    return true;
}

// Runs one describe query per relevant table. Each entry ends with ", ", so the list is empty only
// when no name passes TabelaRelevante. For example, with CLIENTE described as "Clientes" and SYS_X
// filtered out, the result is "CLIENTE=Clientes, ".
QString AssistantCatalogue::DescreverTabelas(const QStringList &names) const
{
    QString list;
    for (const QString &name : names) {
        if (!TabelaRelevante(name))
            continue;
        QString description;
        // An empty description and a non-base table are written the same way, as the bare name.
        if (describe(name, &description) && !description.isEmpty())
            list += name + u'=' + description + QStringLiteral(", ");
        else
            list += name + QStringLiteral(", ");
    }
    return list;
}

QString AssistantCatalogue::MontarEsquema(const QString &names) const
{
    QString schema;
    // Items are trimmed and empty pieces skipped, so "A, ,B," yields the tables A and B.
    for (const QString &item : names.split(u',')) {
        const QString table = item.trimmed();
        if (table.isEmpty())
            continue;
        const QString structure = EstruturaTabela(table);
        // A structure is added whole only if the running total stays within schemaLimit.
        if (schema.size() + structure.size() <= schemaLimit) {
            schema += structure;
            continue;
        }
        // The first structure that does not fit is cut to fill up to 5950 characters, the marker
        // is added, and every later table is dropped. For example, with 5800 characters so far and
        // a 400-character structure, 150 characters are kept. With 5980 so far, qMax gives 0 and
        // only the marker is added.
        if (schema.size() < schemaLimit)
            schema += structure.left(qMax<qsizetype>(0, 5950 - schema.size())) +
                      QStringLiteral("...[SCHEMA TRUNCADO]") + crlf;
        break;
    }
    return schema;
}

QString AssistantCatalogue::EstruturaTabela(const QString &table) const
{
    QString text;
    QString description;
    // The "Tabela:" header appears only when describe finds a base table; otherwise the text
    // starts directly with "Colunas:".
    if (describe(table, &description))
        text += QStringLiteral("Tabela: ") + table +
                (description.isEmpty() ? QString() : QStringLiteral("->") + description) + crlf;
    text += QStringLiteral("Colunas:") + crlf;
    // An unknown name yields no columns, so the result is just "Colunas:" and a line ending.
    for (const QString &column : ColunasTabela(table))
        text += column + crlf;
    return text;
}

QStringList AssistantCatalogue::ColunasTabela(const QString &table) const
{
    FirebirdTransaction transaction(m_connection, FirebirdTransaction::Access::ReadOnly);
    // Joins each column to its domain row to get type, length, precision and scale, ordered by the
    // column's position in the table.
    FirebirdStatement query(
        transaction,
        QStringLiteral("SELECT RF.RDB$FIELD_NAME, F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_PRECISION, "
                       "F.RDB$FIELD_SCALE, RF.RDB$NULL_FLAG, RF.RDB$DEFAULT_VALUE, "
                       "CAST(RF.RDB$DESCRIPTION AS VARCHAR(500) CHARACTER SET WIN1252) AS DESCRICAO "
                       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON RF.RDB$FIELD_SOURCE = F.RDB$FIELD_NAME "
                       "WHERE RF.RDB$RELATION_NAME = :TABLE_NAME ORDER BY RF.RDB$FIELD_POSITION"));
    query.setParameter(QStringLiteral("TABLE_NAME"), table);
    query.execute();
    QStringList columns;
    while (query.next()) {
        // A column line looks like "VALOR (DECIMAL(15,2)) NOT NULL DEFAULT ... - Total".
        QString line = query.value(0).toString().trimmed() + QStringLiteral(" (") +
                       NomeTipoFirebird(query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt(),
                                        query.value(4).toInt()) +
                       u')';
        // A null flag reads as 0 through toInt, so only an explicit 1 adds NOT NULL.
        if (query.value(5).toInt() == 1)
            line += QStringLiteral(" NOT NULL");
        // Only the presence of a default is reported, never its value.
        if (!query.isNull(6))
            line += QStringLiteral(" DEFAULT ...");
        const QString description = query.value(7).toString().trimmed();
        if (!description.isEmpty())
            line += QStringLiteral(" - ") + description;
        columns.append(line);
    }
    return columns;
}

// Maps the numeric type codes read by ColunasTabela to type names; length is used only for CHAR
// and VARCHAR, and precision and scale only for code 16.
QString AssistantCatalogue::NomeTipoFirebird(int type, int length, int precision, int scale)
{
    switch (type) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 10:
        return QStringLiteral("FLOAT");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(length);
    case 16:
        // A negative scale means a scaled number: precision 15 with scale -2 gives
        // "DECIMAL(15,2)", while scale 0 gives "INT64".
        return scale < 0 ? QStringLiteral("DECIMAL(%1,%2)").arg(precision).arg(-scale) : QStringLiteral("INT64");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(length);
    case 40:
        return QStringLiteral("CSTRING");
    case 45:
        return QStringLiteral("BLOB_ID");
    case 261:
        return QStringLiteral("BLOB");
    default:
        // Any other code is shown with its number rather than failing.
        return QStringLiteral("UNKNOWN(%1)").arg(type);
    }
}
