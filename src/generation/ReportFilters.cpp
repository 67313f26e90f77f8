#include "generation/ReportFilters.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/ScriptLiteral.h"

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

const QString validKinds = QStringLiteral("TUSOIMD");

} // namespace

QString ReportFilter::name() const
{
    const QString origem = tabelaOrigem();
    return origem.isEmpty() ? campo() : origem;
}

QString ReportFilter::intervalName() const
{
    if (!tabelaOrigem().isEmpty())
        return tabelaOrigem();
    if (campo().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return campo();
    return block ? block->name() : campo();
}

bool ReportFilter::multiCompany() const
{
    return block && block->row.is(QStringLiteral("MULTIEMPRESA"), QStringLiteral("S"));
}

QList<ReportFilter> ReportFilters::of(const PageSnapshot &page)
{
    QList<ReportFilter> filters;
    for (const PageBlock &block : page.blocks) {
        if (!block.isActive())
            continue;
        for (const RepositoryRow &field : block.fields) {
            const QString kind = field.trimmed(QStringLiteral("PESQUISA")).toUpper();
            if (kind.size() != 1 || !validKinds.contains(kind.at(0)))
                continue;
            filters << ReportFilter{kind.at(0), &block, field};
        }
    }
    return filters;
}

void ReportFilters::check(const QList<ReportFilter> &filters, GeneratedSqlNames &names)
{
    for (const ReportFilter &filter : filters) {
        names.require(filter.campo(), QStringLiteral("campo"));
        if (!filter.tabelaOrigem().isEmpty())
            names.require(filter.tabelaOrigem(), QStringLiteral("tabela de origem"));
        if (filter.kind == u'I')
            names.require(filter.intervalName(), QStringLiteral("intervalo"));
        if (filter.kind == u'M' || filter.kind == u'S')
            names.require(filter.name(), QStringLiteral("tabela de origem"));
    }
}

QStringList ReportFilters::postedValuesPHP(const QList<ReportFilter> &filters)
{
    QStringList lines;
    bool dates = false;
    for (const ReportFilter &filter : filters) {
        const QString titulo = php(filter.titulo().isEmpty() ? filter.campo() : filter.titulo());
        switch (filter.kind.unicode()) {
        case 'D':
            if (!dates)
                lines << QStringLiteral("$data1 = kit_filtro_data(\"DATA1\", %1);").arg(titulo)
                      << QStringLiteral("$data2 = kit_filtro_data(\"DATA2\", %1);").arg(titulo);
            dates = true;
            break;
        case 'O':
            lines << QStringLiteral("%1 = kit_filtro_onoff(%2);")
                         .arg(textVariable(filter), php(u'x' + filter.campo()));
            break;
        case 'T':
            lines << QStringLiteral("%1 = kit_filtro_texto(%2, %3);")
                         .arg(textVariable(filter), php(u'x' + filter.campo()), titulo);
            break;
        case 'I':
            for (int bound : {1, 2})
                lines << QStringLiteral("%1 = kit_filtro_numero(%2, %3);")
                             .arg(intervalVariable(filter, bound),
                                  php(u'x' + filter.intervalName() + QString::number(bound)), titulo);
            break;
        case 'U':
            // A value of a table is its key; without a table the typed text.
            if (filter.tabelaOrigem().isEmpty())
                lines << QStringLiteral("%1 = kit_filtro_texto(%2, %3);")
                             .arg(uniqueVariable(filter), php(u'x' + filter.name()), titulo);
            else
                lines << QStringLiteral("%1 = kit_filtro_chave(%2, %3);")
                             .arg(uniqueVariable(filter), php(u'x' + filter.name()), titulo);
            break;
        case 'M':
            lines << QStringLiteral("%1 = kit_filtro_selecionados(%2, %3);")
                         .arg(keysVariable(filter), php(filter.name()), titulo);
            break;
        case 'S':
            lines << QStringLiteral("%1 = kit_filtro_lista_chaves(%2, %3);")
                         .arg(keysVariable(filter), php(u'x' + filter.name()), titulo);
            break;
        default:
            break;
        }
    }
    return lines;
}
