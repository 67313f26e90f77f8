/*
 * Builds the three creation statements for a new table shaped like a source one. tabela writes an
 * INDICE integer primary key followed by each source column with its TipoSQL type; generator
 * creates GEN_<table>; trigger creates INS_<table>, which sets INDICE from GEN_<table> with
 * increment 1 before each insert, so the three texts depend on each other's names.
 */
#include "design/transfer/TableScript.h"

#include "platform/FieldTypes.h"

#include <QStringList>

namespace TableScript {

QString tabela(const QString &table, const QList<ColumnInfo> &columns)
{
    QStringList definitions;
    for (const ColumnInfo &column : columns) {
        const QString name = column.name.trimmed();
        // Case-insensitive, so "indice" or "Indice" from the source is skipped too.
        if (name.compare(QLatin1String("INDICE"), Qt::CaseInsensitive) == 0)
            continue;
        definitions << name + u' ' + TipoSQL(column.typeCode, column.size);
    }
    QString text = QStringLiteral("CREATE TABLE ") + table + QStringLiteral("( INDICE INTEGER NOT NULL PRIMARY KEY");
    // With no other columns the text is "CREATE TABLE T( INDICE INTEGER NOT NULL PRIMARY KEY);".
    if (!definitions.isEmpty())
        text += QStringLiteral(",\n") + definitions.join(QStringLiteral(",\n"));
    return text + QStringLiteral(");");
}

QString generator(const QString &table)
{
    // For table "CLIENTES": "CREATE GENERATOR GEN_CLIENTES;".
    return QStringLiteral("CREATE GENERATOR GEN_") + table + u';';
}

QString trigger(const QString &table)
{
    // One statement with semicolons of its own: the terminator changes around it.
    return QStringLiteral("SET TERM ^ ;\n"
                          "CREATE TRIGGER INS_%1 FOR %1\n"
                          "BEFORE INSERT AS\n"
                          "BEGIN\n"
                          "   NEW.INDICE = GEN_ID( GEN_%1, 1);\n"
                          "END^\n"
                          "SET TERM ; ^")
        .arg(table);
}

} // namespace TableScript
