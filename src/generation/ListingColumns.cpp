/*
 * Groups a block's fields into the header cells of a listing grid. The constructor sorts the
 * fields with a stable multi-key comparison modelled on Firebird ordering, then walks them once.
 * It skips non-candidates, notes any range filter, and for each listed field either opens a new
 * cell or joins the open one when its MARCADO group code matches the previous field's. openCell
 * and joinCell share m_previousGroup and the group counters, so cells must be built in this single
 * sorted pass. Lookup kinds add a second, description item.
 */
#include "generation/ListingColumns.h"

#include "generation/PageSnapshot.h"

#include <algorithm>
#include <functional>

namespace {

const QString kMarcado = QStringLiteral("MARCADO");
const QString kTitulo = QStringLiteral("TITULO");

// PESQUISA "D" marks a date filter and "I" an interval filter; both get a start and an end input.
bool hasRangeFilter(const RepositoryRow &field)
{
    const QString pesquisa = field.trimmed(QStringLiteral("PESQUISA"));
    return pesquisa == QLatin1String("D") || pesquisa == QLatin1String("I");
}

// Comparison of two field rows as Firebird orders them: numbers by value,
// texts by code point without trailing blanks, nulls first unless the key
// says otherwise.
struct OrderKey
{
    QString column;
    bool numeric = false;
    bool nullsLast = false;
};

// Nulls first: when both are null the result is 0; with nullsLast false a null a gives -1, with
// nullsLast true it gives 1. Text is compared case-sensitively after trailing blanks are chopped,
// so "AB  " equals "AB".
int compareBy(const RepositoryRow &a, const RepositoryRow &b, const OrderKey &key)
{
    const QVariant va = a.value(key.column);
    const QVariant vb = b.value(key.column);
    const bool nullA = va.isNull();
    const bool nullB = vb.isNull();
    if (nullA || nullB) {
        if (nullA == nullB)
            return 0;
        return (nullA != key.nullsLast) ? -1 : 1;
    }
    if (key.numeric) {
        const qlonglong x = va.toLongLong();
        const qlonglong y = vb.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    QString x = va.toString();
    QString y = vb.toString();
    while (x.endsWith(u' '))
        x.chop(1);
    while (y.endsWith(u' '))
        y.chop(1);
    return x.compare(y);
}

// Fields come in the standard order; a stable sort keeps it between equal keys.
QList<RepositoryRow> ordered(QList<RepositoryRow> fields, const QList<OrderKey> &keys)
{
    // Keys are tried in order and the first non-zero result decides. Equal rows return false, as a
    // strict ordering requires, and keep their input order.
    std::stable_sort(fields.begin(), fields.end(), [&keys](const RepositoryRow &a, const RepositoryRow &b) {
        for (const OrderKey &key : keys) {
            const int c = compareBy(a, b, key);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    return fields;
}

} // namespace

// With grouping, fields are sorted by MARCADO and then by numeric LINHA and NUMERO, which puts
// each group's fields next to each other. Without it, they are sorted by TABULACAO, then GRUPO
// with nulls last, then MARCADO.
ListingColumns::ListingColumns(const QList<RepositoryRow> &blockFields, bool grouping, bool fixedColumns)
{
    // Grouped cells need the fields of one group next to each other.
    const QList<OrderKey> order =
        grouping
            ? QList<OrderKey>{{kMarcado}, {QStringLiteral("LINHA"), true}, {QStringLiteral("NUMERO"), true}}
            : QList<OrderKey>{
                  {QStringLiteral("TABULACAO")}, {QStringLiteral("GRUPO"), false, true}, {kMarcado}};
    for (const RepositoryRow &field : ordered(blockFields, order)) {
        if (!isCandidate(field))
            continue;
        // Set for every candidate with a range filter, even an unlisted one, so the filter card
        // can appear for a field with no grid column.
        if (hasRangeFilter(field))
            m_dateFilter = true;
        if (!isListed(field))
            continue;
        m_listed << field;
        const QString marcado = field.trimmed(kMarcado);
        const bool lookup = hasDescription(kind(field));
        // Fixed columns ignore VISIVEL and group codes: each field gets its own value cell and,
        // for a lookup kind, its own description cell.
        if (fixedColumns) {
            openCell(field, false);
            if (lookup)
                openCell(field, true);
            continue;
        }
        // A field with VISIVEL "N" gets no value cell but can still get a description cell.
        if (!field.is(QStringLiteral("VISIVEL"), QStringLiteral("N"))) {
            // "S" always opens a cell, and m_previousGroup starts at "?", so the first group code
            // also opens one. Fields A and B with MARCADO "1", then C with "S", give the cells
            // "A-B" and "C".
            if (marcado == QLatin1String("S") || marcado != m_previousGroup)
                openCell(field, false);
            else
                joinCell(field, false);
        }
        if (lookup) {
            // openCell has just set m_previousGroup to this field's code, so a grouped lookup
            // field joins its description to its own value cell: a LISTA field with MARCADO "2"
            // and title "Cidade" gives the header "Cidade-Cidade".
            if (marcado != m_previousGroup || marcado == QLatin1String("S"))
                openCell(field, true);
            else
                joinCell(field, true);
        }
    }
}

ListingColumns ListingColumns::forPage(const PageSnapshot &page)
{
    const PageBlock *block = page.firstBlock();
    // Without a block there are no columns and no date filter.
    if (!block)
        return ListingColumns({}, false, false);
    return ListingColumns(block->fields, groupingFlag(page),
                          block->row.is(QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S")));
}

bool ListingColumns::groupingFlag(const PageSnapshot &page)
{
    for (const PageBlock &block : page.blocks)
        for (const RepositoryRow &field : block.fields) {
            // Any one field in any block with another code, including an empty one, turns grouping
            // on for the whole page.
            const QString marcado = field.trimmed(kMarcado);
            if (marcado != QLatin1String("S") && marcado != QLatin1String("N"))
                return true;
        }
    return false;
}

bool ListingColumns::isCandidate(const RepositoryRow &field)
{
    const QString k = kind(field);
    return field.integer(QStringLiteral("LINHA")) < 999 &&
           field.trimmed(QStringLiteral("CAMPO")).toUpper() != QLatin1String("CAMPOHASH") &&
           k != QLatin1String("VIRTUAL") && k != QLatin1String("INCLUDE");
}

bool ListingColumns::isListed(const RepositoryRow &field)
{
    return isCandidate(field) && !field.is(kMarcado, QStringLiteral("N"));
}

bool ListingColumns::hasDescription(const QString &kind)
{
    return kind == QLatin1String("LISTA") || kind == QLatin1String("LISTAPAC") ||
           kind == QLatin1String("SELECTPICKER");
}

QString ListingColumns::kind(const RepositoryRow &field)
{
    return field.trimmed(QStringLiteral("TIPO")).toUpper();
}

QList<RepositoryRow> ListingColumns::rangeFilterFields(const QList<RepositoryRow> &blockFields)
{
    QList<RepositoryRow> fields;
    for (const RepositoryRow &field : blockFields)
        if (hasRangeFilter(field))
            fields << field;
    return fields;
}

void ListingColumns::openCell(const RepositoryRow &field, bool description)
{
    // A new cell resets the group size to 1. The header stays open so that joinCell can append
    // titles.
    m_previousGroup = field.trimmed(kMarcado);
    m_groupSize = 1;
    // DROPDOWNCOUNT compared as text: 2 to 9 and anything from 10 up give a width.
    const QString width = field.trimmed(QStringLiteral("DROPDOWNCOUNT"));
    const QString title = field.text(kTitulo);
    Cell cell;
    // DROPDOWNCOUNT "120" with TITULO "Nome" gives "<th width=120>Nome"; an empty value or "0"
    // gives "<th>Nome".
    cell.header = width.compare(QLatin1String("1")) > 0 ? QStringLiteral("<th width=") + width + u'>' + title
                                                        : QStringLiteral("<th>") + title;
    cell.items << Item{field, description};
    m_cells << cell;
}

void ListingColumns::joinCell(const RepositoryRow &field, bool description)
{
    // Joining with no open cell falls back to opening one.
    if (m_cells.isEmpty()) {
        openCell(field, description);
        return;
    }
    ++m_groupSize;
    m_largestGroup = std::max(m_largestGroup, m_groupSize);
    // Cell k is DataTables column k + 1, so the last cell, at index size - 1, is column size:
    // joining the third cell records column 3.
    const int column = int(m_cells.size()); // DataTables index of the open cell
    if (!m_grouped.contains(column))
        m_grouped << column;
    m_cells.last().header += u'-' + field.text(kTitulo);
    m_cells.last().items << Item{field, description};
}

QStringList ListingColumns::headerLines() const
{
    QStringList lines;
    for (const Cell &cell : m_cells)
        lines << cell.header + QStringLiteral("</th>");
    return lines;
}
