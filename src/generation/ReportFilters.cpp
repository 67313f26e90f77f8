/*
 * Collects a page's search fields as ReportFilter values and turns them into the statements that
 * read the filter page's posted values. of() takes every field of an active block whose PESQUISA
 * is one of the known kinds. check() validates their names, and readings() maps each kind to a
 * variable, a reader function, a posted name and a title. postedValuesPHP and postedValuesASP
 * render those readings in each language.
 */
#include "generation/ReportFilters.h"

#include "generation/AspPageText.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/ScriptLiteral.h"

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// The filter kinds accepted from PESQUISA, one letter each.
const QString validKinds = QStringLiteral("TUSOIMD");

} // namespace

// A filter with a source table is named after that table, otherwise after its own field.
QString ReportFilter::name() const
{
    const QString origem = tabelaOrigem();
    return origem.isEmpty() ? campo() : origem;
}

// Preference order: the source table, then an ID field's own name, then the block's name, then the
// field when there is no block.
QString ReportFilter::intervalName() const
{
    if (!tabelaOrigem().isEmpty())
        return tabelaOrigem();
    if (campo().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return campo();
    return block ? block->name() : campo();
}

// False when the filter has no block.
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
            // PESQUISA must be one letter after trimming and upper-casing: "t" is taken as T,
            // while "TX" or a blank value is skipped.
            const QString kind = field.trimmed(QStringLiteral("PESQUISA")).toUpper();
            if (kind.size() != 1 || !validKinds.contains(kind.at(0)))
                continue;
            // The filter keeps a pointer into page.blocks, so it must not outlive the page it came
            // from.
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

QList<ReportFilters::Reading> ReportFilters::readings(const QList<ReportFilter> &filters, ReportLanguage language)
{
    QList<Reading> list;
    // Only the first date filter produces readings: one pair DATA1/DATA2 titled by that filter,
    // whatever the number of date filters.
    bool dates = false;
    for (const ReportFilter &filter : filters) {
        const QString title = filter.titulo().isEmpty() ? filter.campo() : filter.titulo();
        switch (filter.kind.unicode()) {
        case 'D':
            if (!dates)
                for (int bound : {1, 2})
                    list << Reading{dateVariable(language, bound), QStringLiteral("data"),
                                    QStringLiteral("DATA") + QString::number(bound), title};
            dates = true;
            break;
        case 'O':
            // On/off readers get no title, so their call carries only the posted name.
            list << Reading{textVariable(filter, language), QStringLiteral("onoff"), u'x' + filter.campo(), QString()};
            break;
        case 'T':
            list << Reading{textVariable(filter, language), QStringLiteral("texto"), u'x' + filter.campo(), title};
            break;
        case 'I':
            // Two readings per interval, e.g. intervalName CLIENTE gives posted names xCLIENTE1
            // and xCLIENTE2.
            for (int bound : {1, 2})
                list << Reading{intervalVariable(filter, bound, language), QStringLiteral("numero"),
                                u'x' + filter.intervalName() + QString::number(bound), title};
            break;
        case 'U':
            // A value of a table is its key; without a table the typed text.
            list << Reading{uniqueVariable(filter, language),
                            filter.tabelaOrigem().isEmpty() ? QStringLiteral("texto") : QStringLiteral("chave"),
                            u'x' + filter.name(), title};
            break;
        case 'M':
            // Multiple selection is the only kind whose posted name has no "x" prefix.
            list << Reading{keysVariable(filter, language), QStringLiteral("selecionados"), filter.name(), title};
            break;
        case 'S':
            list << Reading{keysVariable(filter, language), QStringLiteral("lista_chaves"), u'x' + filter.name(), title};
            break;
        default:
            break;
        }
    }
    return list;
}

QStringList ReportFilters::postedValuesPHP(const QList<ReportFilter> &filters)
{
    QStringList lines;
    for (const Reading &r : readings(filters, ReportLanguage::Php)) {
        // The title argument is added only when non-empty, so on/off readers are called with one
        // argument.
        QString arguments = php(r.posted);
        if (!r.title.isEmpty())
            arguments += QStringLiteral(", ") + php(r.title);
        lines << QStringLiteral("%1 = kit_filtro_%2(%3);").arg(r.variable, r.reader, arguments);
    }
    return lines;
}

QStringList ReportFilters::postedValuesASP(const QList<ReportFilter> &filters)
{
    const QList<Reading> list = readings(filters, ReportLanguage::Asp);
    QStringList names;
    QStringList lines;
    for (const Reading &r : list) {
        // Variables are declared once, compared case-insensitively as VBScript names are.
        if (!names.contains(r.variable, Qt::CaseInsensitive))
            names << r.variable;
        // KitFiltroListaChaves from "lista_chaves", KitFiltroData from "data", ...
        QString reader;
        // Each underscore-separated part is capitalised, e.g. "lista_chaves" gives "ListaChaves"
        // and "data" gives "Data".
        for (const QString &part : r.reader.split(u'_'))
            reader += part.left(1).toUpper() + part.mid(1);
        QString arguments = AspPageText::literal(r.posted);
        if (!r.title.isEmpty())
            arguments += QStringLiteral(", ") + AspPageText::literal(r.title);
        lines << QStringLiteral("%1 = KitFiltro%2(%3)").arg(r.variable, reader, arguments);
    }
    // With no readings there is nothing to declare, so no Dim line is written.
    if (names.isEmpty())
        return lines;
    return QStringList{QStringLiteral("Dim ") + names.join(QStringLiteral(", "))} + lines;
}
