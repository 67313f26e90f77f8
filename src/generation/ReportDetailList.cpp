/*
 * Produces the read-only list of a detail block for PHP or ASP pages. query() checks every
 * referenced name with GeneratedSqlNames and builds one statement whose only parameter is the
 * master's value. arrays() builds the titles, kinds, column names and summary arrays the list
 * function reads. masterColumn() picks which master column supplies that value. query and arrays
 * both take their columns from DetailQuery::forList(detail, false), so the statement's columns and
 * the arrays stay in the same order.
 */
#include "generation/ReportDetailList.h"

#include "generation/AspPageText.h"
#include "generation/DetailQuery.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/PageSnapshot.h"
#include "generation/ScriptLiteral.h"

namespace ReportDetailList {

namespace {

// Shorthand for ScriptLiteral::php, the PHP form of a string literal.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// Two values give array(a, b) in PHP and Array(a, b) in ASP, each element quoted in the language's
// literal form; no values give array().
QString listOf(const QStringList &values, ReportLanguage language)
{
    QStringList quoted;
    for (const QString &value : values)
        quoted << (language == ReportLanguage::Php ? php(value) : AspPageText::literal(value));
    return (language == ReportLanguage::Php ? QStringLiteral("array(") : QStringLiteral("Array(")) +
           quoted.join(QStringLiteral(", ")) + u')';
}

} // namespace

// The first field that is the link column and has a LIGACAO wins; otherwise CAMPOLIGACAO, and when
// that is blank too, "ID".
QString masterColumn(const PageBlock &detail)
{
    for (const RepositoryRow &field : detail.fields)
        if (field.trimmed(QStringLiteral("CAMPO")) == detail.linkColumn() && !field.trimmed(QStringLiteral("LIGACAO")).isEmpty())
            return field.trimmed(QStringLiteral("LIGACAO"));
    const QString link = detail.row.trimmed(QStringLiteral("CAMPOLIGACAO"));
    return link.isEmpty() ? QStringLiteral("ID") : link;
}

QStringList query(const PageBlock &detail, const QString &masterValue, GeneratedSqlNames &names,
                  ReportLanguage language, bool procedure)
{
    const DetailQuery parts = DetailQuery::forList(detail, false);
    names.require(detail.name(), QStringLiteral("tabela"));
    // A procedure takes the master value as its argument instead of a WHERE on the link column, so
    // that column is not checked.
    if (!procedure)
        names.require(detail.linkColumn(), QStringLiteral("campo de ligação"));
    for (const RepositoryRow &field : detail.fields) {
        // Fields marked "N" are not shown, so their names and lookups are not required.
        if (field.is(QStringLiteral("MARCADO"), QStringLiteral("N")))
            continue;
        names.require(field.trimmed(QStringLiteral("CAMPO")), QStringLiteral("campo"));
        // A lookup needs its source table, key column and shown column all to be valid names.
        if (!field.trimmed(QStringLiteral("TABELAORIGEM")).isEmpty())
            for (const char *column : {"TABELAORIGEM", "CAMPOCHAVE", "MOSTRARCAMPO"})
                names.require(field.trimmed(QString::fromLatin1(column)), QStringLiteral("lista"));
    }
    const QString sql = detail.row.trimmed(QStringLiteral("STRINGSQL"));
    // Found case-insensitively; only the table form appends the text from ORDER BY onwards, and
    // the procedure form ignores it.
    const int order = sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
    // With no listed columns the statement reads every column of the block (A.*).
    const QString columns = parts.columns.isEmpty() ? QStringLiteral("A.*") : parts.columns.join(QStringLiteral(", "));
    QString statement;
    if (procedure) {
        statement = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + detail.name() + QStringLiteral("(?) A") +
                    parts.joins.join(QString());
        // Groups by column positions, e.g. three columns give " GROUP BY 1,2,3".
        if (sql.contains(QLatin1String("GROUP"), Qt::CaseInsensitive)) {
            QStringList positions;
            for (int i = 1; i <= parts.columns.size(); ++i)
                positions << QString::number(i);
            statement += QStringLiteral(" GROUP BY ") + positions.join(u',');
        }
    } else {
        // E.g. block PEDIDOITEM linked by PEDIDO whose STRINGSQL ends in "ORDER BY A.X" gives
        // "SELECT … FROM PEDIDOITEM A<joins> WHERE A.PEDIDO = ? ORDER BY A.X".
        statement = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + detail.name() + QStringLiteral(" A") +
                    parts.joins.join(QString()) + QStringLiteral(" WHERE A.") + detail.linkColumn() + QStringLiteral(" = ?") +
                    (order >= 0 ? u' ' + sql.mid(order) : QString());
    }
    // masterValue is inserted as written, as an expression of the target language, to fill the
    // single "?".
    if (language == ReportLanguage::Asp)
        return {QStringLiteral("tab_%1 = KitRelatorioLinhas(%2, Array(%3))").arg(detail.name(), AspPageText::literal(statement), masterValue)};
    return {QStringLiteral("$tab_%1 = kit_relatorio_linhas($pdo, %2, [%3]);").arg(detail.name(), php(statement), masterValue)};
}

QStringList arrays(const PageBlock &detail, ReportLanguage language)
{
    const DetailQuery parts = DetailQuery::forList(detail, false);
    // The kind of each shown column, so that money and numbers are formatted.
    QStringList kinds;
    // Each name defaults to TEXTO; matching is case-insensitive and, with no break, the last
    // matching field's TIPO wins.
    for (const QString &name : parts.names) {
        QString kind = QStringLiteral("TEXTO");
        for (const RepositoryRow &field : detail.fields)
            if (field.trimmed(QStringLiteral("CAMPO")).compare(name, Qt::CaseInsensitive) == 0)
                kind = field.trimmed(QStringLiteral("TIPO"));
        kinds << kind;
    }
    // The ASP pages keep their descriptors in "campos" (a Dictionary, which
    // a plain assignment cannot replace): the list's arrays are "lista...".
    const QString form = language == ReportLanguage::Php ? QStringLiteral("$%1 = %2;") : QStringLiteral("lista%1 = %2");
    // This local flag hides the php() helper inside this function; quoting here goes through
    // listOf.
    const bool php = language == ReportLanguage::Php;
    // The four arrays come in the order titles, kinds, names, summary, each parallel to
    // parts.names.
    return {form.arg(php ? QStringLiteral("titulo") : QStringLiteral("Titulo"), listOf(parts.titles, language)),
            form.arg(php ? QStringLiteral("tipos") : QStringLiteral("Tipos"), listOf(kinds, language)),
            form.arg(php ? QStringLiteral("campos") : QStringLiteral("Campos"), listOf(parts.names, language)),
            form.arg(php ? QStringLiteral("resumo") : QStringLiteral("Resumo"), listOf(parts.summary, language))};
}

} // namespace ReportDetailList
