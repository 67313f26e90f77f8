#include "generation/ReportDetailList.h"

#include "generation/DetailQuery.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/PageSnapshot.h"
#include "generation/ScriptLiteral.h"

namespace ReportDetailList {

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

QString phpArray(const QStringList &values)
{
    QStringList quoted;
    for (const QString &value : values)
        quoted << php(value);
    return QStringLiteral("array(") + quoted.join(QStringLiteral(", ")) + u')';
}

} // namespace

QString masterColumn(const PageBlock &detail)
{
    for (const RepositoryRow &field : detail.fields)
        if (field.trimmed(QStringLiteral("CAMPO")) == detail.linkColumn() && !field.trimmed(QStringLiteral("LIGACAO")).isEmpty())
            return field.trimmed(QStringLiteral("LIGACAO"));
    const QString link = detail.row.trimmed(QStringLiteral("CAMPOLIGACAO"));
    return link.isEmpty() ? QStringLiteral("ID") : link;
}

QStringList query(const PageBlock &detail, const QString &masterValue, GeneratedSqlNames &names)
{
    const DetailQuery parts = DetailQuery::forList(detail, false);
    names.require(detail.name(), QStringLiteral("tabela"));
    names.require(detail.linkColumn(), QStringLiteral("campo de ligação"));
    for (const RepositoryRow &field : detail.fields) {
        if (field.is(QStringLiteral("MARCADO"), QStringLiteral("N")))
            continue;
        names.require(field.trimmed(QStringLiteral("CAMPO")), QStringLiteral("campo"));
        if (!field.trimmed(QStringLiteral("TABELAORIGEM")).isEmpty())
            for (const char *column : {"TABELAORIGEM", "CAMPOCHAVE", "MOSTRARCAMPO"})
                names.require(field.trimmed(QString::fromLatin1(column)), QStringLiteral("lista"));
    }
    const QString sql = detail.row.trimmed(QStringLiteral("STRINGSQL"));
    const int order = sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
    const QString statement = QStringLiteral("SELECT ") +
                              (parts.columns.isEmpty() ? QStringLiteral("A.*") : parts.columns.join(QStringLiteral(", "))) +
                              QStringLiteral(" FROM ") + detail.name() + QStringLiteral(" A") + parts.joins.join(QString()) +
                              QStringLiteral(" WHERE A.") + detail.linkColumn() + QStringLiteral(" = ?") +
                              (order >= 0 ? u' ' + sql.mid(order) : QString());
    return {QStringLiteral("$tab_%1 = kit_relatorio_linhas($pdo, %2, [%3]);").arg(detail.name(), php(statement), masterValue)};
}

QStringList arrays(const PageBlock &detail)
{
    const DetailQuery parts = DetailQuery::forList(detail, false);
    // The kind of each shown column, so that money and numbers are formatted.
    QStringList kinds;
    for (const QString &name : parts.names) {
        QString kind = QStringLiteral("TEXTO");
        for (const RepositoryRow &field : detail.fields)
            if (field.trimmed(QStringLiteral("CAMPO")).compare(name, Qt::CaseInsensitive) == 0)
                kind = field.trimmed(QStringLiteral("TIPO"));
        kinds << kind;
    }
    return {QStringLiteral("$titulo = %1;").arg(phpArray(parts.titles)),
            QStringLiteral("$tipos = %1;").arg(phpArray(kinds)),
            QStringLiteral("$campos = %1;").arg(phpArray(parts.names)),
            QStringLiteral("$resumo = %1;").arg(phpArray(parts.summary))};
}

} // namespace ReportDetailList
