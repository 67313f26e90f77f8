/*
 * Turns the table dialog's choices into Firebird data-definition text. types() and isSized() set
 * which type names are accepted and which of them take a size, and explanation() gives the help
 * text for each type. statements() builds the statement list for the chosen mode. It calls
 * typeText() first, which throws FirebirdError for an unknown type or a bad size before any text
 * is built, so a refused column yields no statements at all. Create mode may add a second
 * statement from ListingIndexAdvisor for a descending key index.
 */
#include "wizards/TableDefinition.h"

#include "design/ListingIndexAdvisor.h"
#include "platform/FirebirdError.h"

#include <QHash>

namespace {

// The longest CHAR or VARCHAR Firebird stores, in bytes.
constexpr int largestSize = 32765;

} // namespace

// The dialog fills its combo box from this list and typeText() checks against it, so a name added
// here is offered and accepted at once. A name with no entry in explanation() shows an empty help
// text.
QStringList TableDefinition::types()
{
    return {QStringLiteral("SMALLINT"),  QStringLiteral("INTEGER"),
            QStringLiteral("FLOAT"),     QStringLiteral("DOUBLE PRECISION"),
            QStringLiteral("DECIMAL"),   QStringLiteral("NUMERIC"),
            QStringLiteral("DATE"),      QStringLiteral("TIME"),
            QStringLiteral("TIMESTAMP"), QStringLiteral("CHAR"),
            QStringLiteral("VARCHAR"),   QStringLiteral("BLOB")};
}

// The comparison is exact and case-sensitive, so "varchar" is not sized. typeText() refuses it
// anyway, since types() holds only upper-case names.
bool TableDefinition::isSized(const QString &type)
{
    return type == QStringLiteral("CHAR") || type == QStringLiteral("VARCHAR");
}

QString TableDefinition::explanation(const QString &type)
{
    // The table is built once, on the first call, because it is a function-local static.
    static const QHash<QString, QString> texts{
        {QStringLiteral("SMALLINT"),
         QStringLiteral("O tipo de Dado SMALLINT armazena números inteiros pequenos, de -32.768 a 32.767.")},
        {QStringLiteral("INTEGER"),
         QStringLiteral("O tipo de Dado INTEGER armazena números inteiros de -2.147.483.648 a 2.147.483.647; "
                        "é o tipo usual das chaves (ID).")},
        {QStringLiteral("FLOAT"),
         QStringLiteral(
             "O tipo de Dado FLOAT, armazena dígitos a serem gravados, mas, com precisão simples de "
             "7 dígitos.")},
        {QStringLiteral("DOUBLE PRECISION"),
         QStringLiteral("O tipo de Dado DOUBLE PRECISION armazena números com precisão dupla, de cerca de 15 "
                        "dígitos.")},
        {QStringLiteral("DECIMAL"),
         QStringLiteral("O tipo de Dado DECIMAL armazena números com casas decimais exatas, como valores em "
                        "dinheiro.")},
        {QStringLiteral("NUMERIC"),
         QStringLiteral(
             "O tipo de Dado NUMERIC armazena números com casas decimais exatas, como o DECIMAL.")},
        {QStringLiteral("DATE"), QStringLiteral("O tipo de Dado DATE armazena uma data (dia, mês e ano).")},
        {QStringLiteral("TIME"), QStringLiteral("O tipo de Dado TIME armazena uma hora do dia.")},
        {QStringLiteral("TIMESTAMP"),
         QStringLiteral("O tipo de Dado TIMESTAMP armazena uma data com a hora.")},
        {QStringLiteral("CHAR"),
         QStringLiteral("O tipo de Dado CHAR armazena textos de tamanho fixo, completados com espaços até o "
                        "Tamanho informado.")},
        {QStringLiteral("VARCHAR"),
         QStringLiteral(
             "O tipo de Dado VARCHAR armazena textos de tamanho variável, até o Tamanho informado.")},
        {QStringLiteral("BLOB"),
         QStringLiteral(
             "O tipo de Dado BLOB armazena conteúdos longos: textos extensos, imagens e arquivos.")},
    };
    // An unknown or empty type gives an empty string rather than an error, so the dialog shows no
    // help.
    return texts.value(type);
}

QString TableDefinition::typeText(const Column &column)
{
    // Only one of the twelve listed names can reach the statement text, because the match is
    // exact.
    if (!types().contains(column.type))
        throw FirebirdError(QStringLiteral("Tipo de campo inválido: %1").arg(column.type));
    if (!isSized(column.type))
        return column.type;
    // The number is written back, never the typed text.
    bool ok = false;
    // Blanks around the number are dropped before parsing. For example, " 060 " gives 60 and
    // "VARCHAR(60)". Inputs such as "60a", "", "0" or "40000" throw.
    const int value = column.size.trimmed().toInt(&ok);
    // The accepted range is 1 to 32765 inclusive.
    if (!ok || value < 1 || value > largestSize)
        throw FirebirdError(QStringLiteral("Tamanho inválido: %1").arg(column.size));
    return column.type + u'(' + QString::number(value) + u')';
}

QStringList TableDefinition::statements(Mode mode, const Column &column)
{
    const QString type = typeText(column);
    // Change mode ignores the key flag. Nullability can only be set here, never dropped.
    if (mode == Mode::ChangeColumn) {
        QStringList result{QStringLiteral("ALTER TABLE ") + column.table + QStringLiteral(" ALTER ") +
                           column.column + QStringLiteral(" TYPE ") + type};
        // NOT NULL is a separate statement run after the type change. When notNull is false, the
        // column keeps whatever nullability it already had.
        if (column.notNull)
            result << QStringLiteral("ALTER TABLE ") + column.table + QStringLiteral(" ALTER  COLUMN ") +
                          column.column + QStringLiteral(" SET NOT NULL");
        return result;
    }
    // The column line: C, the type (a sized one followed by a blank, as in
    // "VARCHAR(60) "), the null clause and the key clause.
    const QString line = column.column + u' ' + (isSized(column.type) ? type + u' ' : type) + u' ' +
                         (column.notNull ? QStringLiteral("NOT NULL") : QString()) + u' ' +
                         (column.primaryKey ? QStringLiteral("PRIMARY KEY") : QString());
    // Example: column NOME, VARCHAR with size "60", not null, no key gives "NOME VARCHAR(60)  NOT
    // NULL ". An empty clause leaves only blanks, which the statement tolerates.
    if (mode == Mode::CreateTable) {
        // CREATE TABLE gets exactly one column. Any further columns come later through AddColumn.
        QStringList result{QStringLiteral("CREATE TABLE ") + column.table + QStringLiteral("(\n") + line + u')'};
        // The index flag counts only together with primaryKey. The table and column names are
        // passed to ListingIndexAdvisor in upper case.
        if (column.primaryKey && column.descendingIndex)
            result << ListingIndexAdvisor::statement(column.table.toUpper(), column.column.toUpper());
        return result;
    }
    // Add mode uses the same column line, so the key clause is included when primaryKey is set.
    return {QStringLiteral("ALTER TABLE ") + column.table + QStringLiteral(" ADD \n") + line};
}
