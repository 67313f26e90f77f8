/*
 * Builds the SQL pieces a listing's data endpoint needs from one page block and the listing's
 * columns. The constructor does all the work in one pass: it cuts the block's STRINGSQL into body,
 * condition and GROUP BY tail, and builds the select list with one numbered T<k> join per lookup
 * field. It then derives the per-column and global search descriptions from those lookups, so
 * m_lookups must be complete before searchOf and lookupOf run. The other methods only read the
 * stored pieces, and check() reports every repository name they put into SQL text to
 * GeneratedSqlNames.
 */
#include "generation/ListingQuery.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/PageSnapshot.h"

#include <QRegularExpression>

namespace {

QString fieldName(const RepositoryRow &field)
{
    return field.trimmed(QStringLiteral("CAMPO"));
}

// Returns where the first case-insensitive match of pattern starts, at or after from, or -1 when
// there is none; the pattern is compiled again on each call.
int find(const QString &sql, const QString &pattern, int from = 0)
{
    const QRegularExpression expression(pattern, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = expression.match(sql, from);
    return match.hasMatch() ? int(match.capturedStart()) : -1;
}

// The WHERE pattern demands one whitespace character after the keyword, which split relies on when
// it skips six characters.
const QString kWhere = QStringLiteral("\\bWHERE\\s");
const QString kOrderBy = QStringLiteral("\\bORDER\\s+BY\\b");
const QString kGroupBy = QStringLiteral("\\bGROUP\\s+BY\\b");

// The block's own select cut into its pieces: what follows SELECT up to the
// condition, the condition, and a GROUP BY tail; the ORDER BY is dropped
// (the grid orders the rows).
struct BlockSelect
{
    QString body;
    QString condition;
    QString tail;
};

// Worked example: "SELECT A.ID, A.NOME FROM X A WHERE A.ATIVO='S' ORDER BY A.NOME" gives body
// "A.ID, A.NOME FROM X A", condition "A.ATIVO='S'" and an empty tail. Only the first WHERE, GROUP
// BY and ORDER BY found are used.
BlockSelect split(QString sql)
{
    sql = sql.trimmed();
    // The ORDER BY and everything after it are cut first, so neither the condition nor the tail
    // can contain them.
    const int order = find(sql, kOrderBy);
    if (order >= 0)
        sql = sql.left(order);
    BlockSelect parts;
    const int where = find(sql, kWhere);
    // GROUP BY is searched for only from the WHERE on, so the condition ends where the GROUP BY
    // starts.
    const int group = find(sql, kGroupBy, where < 0 ? 0 : where);
    // The body ends at the WHERE, else at the GROUP BY, else at the end of the text.
    const int bodyEnd = where >= 0 ? where : (group >= 0 ? group : int(sql.size()));
    parts.body = sql.left(bodyEnd).trimmed();
    const QRegularExpression select(QStringLiteral("^SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    parts.body.remove(select);
    if (where >= 0) {
        // Skips the five letters of WHERE plus the one whitespace character kWhere matched.
        const int start = where + 6;
        parts.condition = sql.mid(start, (group >= 0 ? group : int(sql.size())) - start).trimmed();
    }
    if (group >= 0)
        parts.tail = sql.mid(group).trimmed();
    return parts;
}

bool isWide(const QString &kind)
{
    // Long text kinds, whose Search is marked wide.
    return kind == QLatin1String("MEMO") || kind == QLatin1String("MEMOFORMATADO");
}

} // namespace

bool ListingQuery::isJoinedLookup(const QString &kind)
{
    return ListingColumns::hasDescription(kind);
}

ListingQuery::ListingQuery(const PageBlock &block, const ListingColumns &columns, const QString &table,
                           const QString &key)
    : m_fixed(block.row.is(QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S"))), m_table(table),
      m_key(key), m_keys(block.keyColumns())
{
    // The condition is kept in both modes; the body and the GROUP BY tail are kept only when the
    // block's select is fixed.
    const BlockSelect own = split(block.row.text(QStringLiteral("STRINGSQL")));
    m_baseCondition = own.condition;
    if (m_fixed) {
        m_fixedBody = own.body;
        m_groupTail = own.tail;
    }

    // The select list starts with the key column, then any other key columns, then each listed
    // field once, and ends with the lookup descriptions.
    m_select << QStringLiteral("A.") + m_key;
    // Every column of a composite key: the row is named by all of them.
    for (const QString &key : block.keyColumns())
        if (!m_select.contains(QStringLiteral("A.") + key))
            m_select << QStringLiteral("A.") + key;
    QStringList descriptions;
    int k = 0;
    for (const RepositoryRow &field : columns.listedFields()) {
        const QString name = fieldName(field);
        const QString kind = ListingColumns::kind(field);
        m_named << field;
        const QString column = QStringLiteral("A.") + name;
        // Pictures are drawn from imagens.php; their bytes are not needed here.
        if (kind != QLatin1String("FOTO") && !m_select.contains(column))
            m_select << column;
        // A lookup is built once per field name: a field listed twice reuses the first lookup and
        // adds no second join.
        if (!isJoinedLookup(kind) || lookupOf(field))
            continue;
        Lookup lookup;
        // k numbers the joins T1, T2, ... in the order the lookup fields are listed.
        lookup.k = ++k;
        const QString t = QStringLiteral("T") + QString::number(k);
        // A required field joins with INNER JOIN and the others with LEFT JOIN. Both spellings
        // have the same width, and totalCountsAllRows looks for the INNER JOIN text.
        const QString joinKind = field.is(QStringLiteral("OBRIGATORIO"), QStringLiteral("S"))
                                     ? QStringLiteral("        INNER JOIN ")
                                     : QStringLiteral("        LEFT  JOIN ");
        QString source;
        QString keyColumn;
        QString shown;
        if (kind == QLatin1String("LISTAPAC")) {
            source = QStringLiteral("PACIENTE");
            keyColumn = QStringLiteral("ID");
            shown = QStringLiteral("NOME");
            lookup.alias = QStringLiteral("PACIENTE_NOME");
        } else {
            source = field.trimmed(QStringLiteral("TABELAORIGEM"));
            keyColumn = field.trimmed(QStringLiteral("CAMPOCHAVE"));
            // A blank CAMPOCHAVE defaults to ID and a blank MOSTRARCAMPO to NOME.
            if (keyColumn.isEmpty())
                keyColumn = QStringLiteral("ID");
            shown = field.trimmed(QStringLiteral("MOSTRARCAMPO"));
            if (shown.isEmpty())
                shown = QStringLiteral("NOME");
            lookup.alias = source + u'_' + shown;
        }
        // Two lookups showing the same column of the same table keep apart.
        for (const auto &other : m_lookups)
            if (other.second.alias.compare(lookup.alias, Qt::CaseInsensitive) == 0)
                lookup.alias += u'_' + QString::number(k);
        // For example, with two fields that both show NOME from CIDADE, the first alias is
        // CIDADE_NOME and the second, with k=2, becomes CIDADE_NOME_2.
        lookup.description = t + u'.' + shown;
        lookup.table = source;
        lookup.shown = shown;
        lookup.key = keyColumn;
        // For example, an optional field CIDADE with source CIDADE and the default columns yields
        // "        LEFT  JOIN CIDADE T1 ON (T1.ID=A.CIDADE)".
        lookup.join = joinKind + source + u' ' + t + QStringLiteral(" ON (") + t + u'.' + keyColumn +
                      QStringLiteral("=A.") + name + u')';
        m_joins << lookup.join;
        descriptions << lookup.description + QStringLiteral(" AS ") + lookup.alias;
        // Keyed by the upper-cased field name, so lookupOf matches without regard to case.
        m_lookups << qMakePair(name.toUpper(), lookup);
    }
    m_select << descriptions;

    // Builds one list per grid cell, in cell order, each holding a Search for every non-picture
    // item of that cell; a cell of only pictures gives an empty list.
    for (const ListingColumns::Cell &cell : columns.cells()) {
        QList<Search> expressions;
        for (const ListingColumns::Item &item : cell.items)
            if (ListingColumns::kind(item.field) != QLatin1String("FOTO"))
                expressions << searchOf(item);
        m_columnMap << expressions;
    }
    for (const RepositoryRow &field : columns.listedFields()) {
        const QString kind = ListingColumns::kind(field);
        if (kind == QLatin1String("FOTO"))
            continue;
        // The global search treats a field as a description whenever it has a lookup, so it
        // searches the lookup's shown column.
        m_global << searchOf({field, lookupOf(field) != nullptr});
    }
}

// A description item of a lookup field orders on T<k>.<shown> and searches the lookup table's
// shown column through its key. A description item without a lookup falls back to the field's own
// column in the main table.
ListingQuery::Search ListingQuery::searchOf(const ListingColumns::Item &item) const
{
    const QString kind = ListingColumns::kind(item.field);
    const QString own = QStringLiteral("A.") + fieldName(item.field);
    Search search;
    if (item.description) {
        const Lookup *lookup = lookupOf(item.field);
        search.expression = lookup ? lookup->description : own;
        search.searched = own;
        if (lookup) {
            search.table = lookup->table;
            search.column = lookup->shown;
            search.lookupKey = lookup->key;
        } else {
            search.table = m_table;
            search.column = fieldName(item.field);
        }
        return search;
    }
    // Kinds whose values are compared as digits only.
    static const QStringList digitKinds{QStringLiteral("CPF"),      QStringLiteral("CNPJ"),
                                        QStringLiteral("CEP"),      QStringLiteral("TELEFONE"),
                                        QStringLiteral("CELULAR"), QStringLiteral("TELEFONEFIXO")};
    search.expression = own;
    search.wide = isWide(kind);
    search.searched = own;
    search.table = m_table;
    search.column = fieldName(item.field);
    search.digits = digitKinds.contains(kind);
    return search;
}

const ListingQuery::Lookup *ListingQuery::lookupOf(const RepositoryRow &field) const
{
    // A linear search. The pointer points into m_lookups, which only the constructor changes, so
    // it stays valid while this object lives.
    const QString name = fieldName(field).toUpper();
    for (const auto &entry : m_lookups)
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

// Checks the table, the key columns and each named field. For list lookups other than LISTAPAC it
// also checks their source table and any nonblank key and shown columns. The ID and NOME defaults
// and the fixed PACIENTE lookup are not passed.
void ListingQuery::check(GeneratedSqlNames &names) const
{
    names.require(m_table, QStringLiteral("tabela"));
    names.require(m_key, QStringLiteral("chave primária"));
    for (const QString &key : m_keys)
        names.require(key, QStringLiteral("chave primária"));
    for (const RepositoryRow &field : m_named) {
        names.require(fieldName(field), QStringLiteral("campo"));
        const QString kind = ListingColumns::kind(field);
        if (!isJoinedLookup(kind) || kind == QLatin1String("LISTAPAC"))
            continue;
        names.require(field.trimmed(QStringLiteral("TABELAORIGEM")), QStringLiteral("tabela de origem"));
        if (!field.trimmed(QStringLiteral("CAMPOCHAVE")).isEmpty())
            names.require(field.trimmed(QStringLiteral("CAMPOCHAVE")), QStringLiteral("campo chave"));
        if (!field.trimmed(QStringLiteral("MOSTRARCAMPO")).isEmpty())
            names.require(field.trimmed(QStringLiteral("MOSTRARCAMPO")), QStringLiteral("campo listado"));
    }
}

QString ListingQuery::fromClause() const
{
    if (m_fixed) {
        // In fixed mode the FROM is whatever follows the first FROM of the block's body, joins
        // included; it is empty when the body has none.
        const int from = find(m_fixedBody, QStringLiteral("\\bFROM\\s"));
        return from >= 0 ? m_fixedBody.mid(from) : QString();
    }
    QString clause = QStringLiteral("FROM ") + m_table + QStringLiteral(" A");
    for (const QString &join : m_joins)
        clause += u'\n' + join;
    return clause;
}

bool ListingQuery::totalNeedsJoins() const
{
    // Matches a reference to a join alias such as T1. or t12. in the condition.
    static const QRegularExpression joinedAlias(QStringLiteral("\\bT\\d+\\."),
                                                QRegularExpression::CaseInsensitiveOption);
    // In fixed mode the condition may name the block's own aliases, so the full FROM is kept.
    return m_fixed || m_baseCondition.contains(joinedAlias);
}

QString ListingQuery::totalFromClause() const
{
    return totalNeedsJoins() ? fromClause() : QStringLiteral("FROM ") + m_table + QStringLiteral(" A");
}

bool ListingQuery::totalCountsAllRows() const
{
    if (totalNeedsJoins())
        return true; // the very statement of the filtered count without filters
    // A left join on the lookup's key keeps every row once; an inner join
    // drops the rows without a match.
    for (const QString &join : m_joins)
        if (join.contains(QLatin1String("INNER JOIN")))
            return false;
    return true;
}

QString ListingQuery::selectBody() const
{
    if (m_fixed)
        return m_fixedBody;
    return m_select.join(QStringLiteral(", ")) + u'\n' + fromClause();
}
