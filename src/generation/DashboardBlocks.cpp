/*
 * Turns the table blocks of a page snapshot into dashboard blocks. `of` filters and numbers them,
 * names them with `identifier`, picks the chart kind with `kindOf` and rewrites each query with
 * `boundQuery`. The same marker pattern serves `boundQuery`, which lists the period markers in
 * order, and `positionalQuery`, which swaps each one for "?", so the list and the question marks
 * line up one to one.
 */
#include "generation/DashboardBlocks.h"

#include "generation/PageSnapshot.h"

#include <QRegularExpression>

namespace {

QString identifier(const QString &name)
{
    QString cleaned = name.trimmed();
    for (QChar &c : cleaned) {
        // Keeps only ASCII letters, digits and _, so the name can sit in ids and PHP names.
        // "Vendas Mês" becomes "Vendas_M_s", because ê is a letter but not ASCII.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            c = u'_';
    }
    return cleaned;
}

const QRegularExpression &periodMarker()
{
    // Built once and shared by every call. It is case-insensitive, and \b keeps longer words such
    // as :DATA_FIMX from matching.
    static const QRegularExpression marker(QStringLiteral(":(DATA_INICIO|DATA_FIM)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return marker;
}

} // namespace

QString DashboardBlock::positionalQuery() const
{
    QString text = query;
    return text.replace(periodMarker(), QStringLiteral("?"));
}

namespace DashboardBlocks {

DashboardBlock::Kind kindOf(const QString &tipoGrafico)
{
    using Kind = DashboardBlock::Kind;
    const QString kind = tipoGrafico.trimmed();
    // An exact, case-sensitive match after trimming, so "Pie" or "Barras" fall through to bars.
    if (kind == QLatin1String("Lista"))
        return Kind::List;
    if (kind == QLatin1String("doughnut"))
        return Kind::Doughnut;
    if (kind == QLatin1String("Barras Color"))
        return Kind::ColouredBars;
    if (kind == QLatin1String("pie"))
        return Kind::Pie;
    return Kind::Bars;
}

QString boundQuery(const QString &stringSql, QStringList *parameters)
{
    QString query = stringSql.trimmed();
    query.replace(QStringLiteral("$sqlData"), QStringLiteral("BETWEEN :DATA_INICIO AND :DATA_FIM"));
    // With a null list, only the query is rewritten. Markers are stored in upper case, so
    // ":data_fim" is listed as ":DATA_FIM". "R.DATA $sqlData" yields two entries, :DATA_INICIO
    // then :DATA_FIM.
    if (parameters) {
        parameters->clear();
        QRegularExpressionMatchIterator it = periodMarker().globalMatch(query);
        while (it.hasNext())
            *parameters << u':' + it.next().captured(1).toUpper();
    }
    return query;
}

QList<DashboardBlock> of(const PageSnapshot &page)
{
    QList<DashboardBlock> blocks;
    for (const PageBlock &source : page.blocks) {
        if (!source.isActive() || source.row.trimmed(QStringLiteral("STRINGSQL")).isEmpty() ||
            source.fields.size() < 2)
            continue;
        DashboardBlock block;
        // Counts only the blocks kept, so numbers stay 1, 2, 3 even when skipped blocks lie
        // between them.
        block.number = int(blocks.size()) + 1;
        block.name = identifier(source.name());
        if (block.name.isEmpty())
            block.name = QString::number(block.number);
        block.title = source.row.trimmed(QStringLiteral("DESCRICAO"));
        if (block.title.isEmpty())
            block.title = source.name();
        block.kind = kindOf(source.row.text(QStringLiteral("TIPOGRAFICO")));
        block.query = boundQuery(source.row.text(QStringLiteral("STRINGSQL")), &block.periodParameters);
        const RepositoryRow &label = source.fields.at(0);
        const RepositoryRow &value = source.fields.at(1);
        // Upper case matches the row keys, which the PHP page turns to upper case before reading
        // them.
        block.labelColumn = label.trimmed(QStringLiteral("CAMPO")).toUpper();
        block.labelTitle = label.trimmed(QStringLiteral("TITULO"));
        block.valueColumn = value.trimmed(QStringLiteral("CAMPO")).toUpper();
        block.valueTitle = value.trimmed(QStringLiteral("TITULO"));
        // A list totals the TOTAL column when the query has one.
        for (const RepositoryRow &field : source.fields)
            if (field.trimmed(QStringLiteral("CAMPO")).compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0 &&
                block.isList())
                block.valueColumn = QStringLiteral("TOTAL");
        blocks << block;
    }
    return blocks;
}

} // namespace DashboardBlocks
