/*
 * Builds PHP lines that assemble a report page's SQL in `$SQL` and its bound values in
 * `$parametros`. baseStatement picks the starting query (the page's STRINGSQL, a generated SELECT
 * over the block's listed fields with lookup joins, or the block's own STRINGSQL) and moves any
 * ORDER BY into a tail; bindPlaceholders turns named placeholders into "?" and records the PHP
 * expression for each. tableConditions, pageQueryConditions and selectionConditions produce
 * guarded conditions per filter, and render turns them into `if (...) { ... }` lines. statements()
 * chains these: assignment, a WHERE head, the conditions, then the tail. check() passes every
 * repository name written into the SQL text to GeneratedSqlNames::require.
 */
#include "generation/ReportQueryPHP.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/ScriptLiteral.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Every SQL fragment placed into a PHP line goes through this, so it reaches the script as a PHP
// string literal and not as raw text.
QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// Placeholder names and the PHP variable bound in place of each.
QList<QPair<QString, QString>> placeholderVariables(ReportQueryPHP::Placeholders which)
{
    // DATA1 and DATA2 exist for both kinds; every other name binds the PHP variable of the same
    // name, e.g. "CONVENIO1" becomes "$CONVENIO1".
    QList<QPair<QString, QString>> list{{QStringLiteral("DATA1"), QStringLiteral("$data1")},
                                        {QStringLiteral("DATA2"), QStringLiteral("$data2")}};
    QStringList names;
    if (which == ReportQueryPHP::Placeholders::Report)
        names = {QStringLiteral("PROFISSIONAL1"), QStringLiteral("PROFISSIONAL2"), QStringLiteral("CONVENIO1"),
                 QStringLiteral("CONVENIO2"),     QStringLiteral("ESTOQUE"),       QStringLiteral("ESTOQUE1"),
                 QStringLiteral("ESTOQUE2"),      QStringLiteral("PRODUTO"),       QStringLiteral("PRODUTO1"),
                 QStringLiteral("PRODUTO2"),      QStringLiteral("CONTACORRENTE"), QStringLiteral("NATUREZAOPERACAO"),
                 QStringLiteral("CENTROCUSTO")};
    else
        names = {QStringLiteral("PROFISSIONAL1"), QStringLiteral("PROFISSIONAL2"), QStringLiteral("CONTACORRENTE"),
                 QStringLiteral("CONVENIO1"),     QStringLiteral("CONVENIO2"),     QStringLiteral("ESPECIALIDADE1"),
                 QStringLiteral("ESPECIALIDADE2")};
    for (const QString &name : names)
        list << qMakePair(name, u'$' + name);
    return list;
}

// Plain case-insensitive substring search; returns -1 when absent, so callers test ">= 0" or ">
// 0".
int indexOfWords(const QString &text, const QString &words)
{
    return text.indexOf(words, 0, Qt::CaseInsensitive);
}

// DISPLAYFORMAT of a filter names a column, optionally qualified ("T1.ID").
bool isQualifiedName(const QString &text)
{
    // One name, or two joined by a single dot: "T1.ID" and "NOME" match, while "UPPER(NOME)" or
    // "A.B.C" do not.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*(\\.[A-Za-z][A-Za-z0-9_$]*)?$"));
    return name.match(text).hasMatch();
}

} // namespace

// A condition of one filter: its guard, its SQL and the values bound to it.
ReportQueryPHP::Condition ReportQueryPHP::bound(const QString &guard, const QString &sql, const QStringList &values)
{
    // keys and keysColumn stay empty, so render takes its plain `$SQL .=` branch for these.
    return Condition{guard, sql, values, QString(), QString()};
}

// A non-empty m_pageSql selects the page-query path in both baseStatement and statements().
ReportQueryPHP::ReportQueryPHP(const PageSnapshot &page, const PageBlock &block,
                               const QList<ReportFilter> &filters, Placeholders placeholders)
    : m_page(page), m_block(block), m_filters(filters), m_placeholders(placeholders),
      m_pageSql(page.page.trimmed(QStringLiteral("STRINGSQL")))
{
}

// Keeps block order; a field is skipped when MARCADO is empty or "N", or when CAMPO is "VIRTUAL"
// in any case.
QList<RepositoryRow> ReportQueryPHP::listedFields(const PageBlock &block)
{
    QList<RepositoryRow> fields;
    for (const RepositoryRow &field : block.fields) {
        const QString marcado = field.trimmed(QStringLiteral("MARCADO"));
        if (marcado.isEmpty() || marcado == QLatin1String("N"))
            continue;
        if (field.trimmed(QStringLiteral("CAMPO")).compare(QLatin1String("VIRTUAL"), Qt::CaseInsensitive) == 0)
            continue;
        fields << field;
    }
    return fields;
}

// k counts lookups only, so the first LISTA field gets k 1 and join alias T1 even if it is the
// fifth listed field; TABELAORIGEM "CLIENTE" with MOSTRARCAMPO "NOME" gives alias "CLIENTE_NOME".
QList<ReportQueryPHP::Lookup> ReportQueryPHP::lookups(const PageBlock &block)
{
    QList<Lookup> list;
    for (const RepositoryRow &field : listedFields(block)) {
        if (!field.is(QStringLiteral("TIPO"), QStringLiteral("LISTA")))
            continue;
        list << Lookup{int(list.size()) + 1, field,
                       field.trimmed(QStringLiteral("TABELAORIGEM")) + u'_' + field.trimmed(QStringLiteral("MOSTRARCAMPO"))};
    }
    return list;
}

QString ReportQueryPHP::bindPlaceholders(const QString &sql, Placeholders which, QStringList *values)
{
    const auto variables = placeholderVariables(which);
    QStringList names;
    for (const auto &entry : variables)
        names << entry.first;
    // Longest names first, and never inside a longer name (":ESTOQUE1" is not ":ESTOQUE").
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // Sorting longest first plus the lookahead means ":ESTOQUE1" is matched whole and never as
    // ":ESTOQUE" followed by "1". Matching is case-sensitive, and names outside the list are left
    // in the text.
    const QRegularExpression marker(u':' + (u'(' + names.join(u'|') + u')') + QStringLiteral("(?![A-Za-z0-9_$])"));
    QString out;
    qsizetype from = 0;
    auto it = marker.globalMatch(sql);
    while (it.hasNext()) {
        const auto match = it.next();
        out += sql.mid(from, match.capturedStart() - from) + u'?';
        from = match.capturedEnd();
        for (const auto &entry : variables)
            if (entry.first == match.captured(1))
                *values << entry.second + QStringLiteral(" ?? null");
    }
    // With no match, from stays 0 and the SQL comes back unchanged.
    return out + sql.mid(from);
}

void ReportQueryPHP::check(GeneratedSqlNames &names) const
{
    // The block table, each listed column and each lookup's table, key and shown column are
    // required, since baseStatement writes all of them into the SQL text.
    names.require(m_block.name(), QStringLiteral("tabela"));
    for (const RepositoryRow &field : listedFields(m_block))
        names.require(field.trimmed(QStringLiteral("CAMPO")), QStringLiteral("campo"));
    for (const Lookup &lookup : lookups(m_block)) {
        names.require(lookup.field.trimmed(QStringLiteral("TABELAORIGEM")), QStringLiteral("tabela de origem"));
        names.require(lookup.field.trimmed(QStringLiteral("CAMPOCHAVE")), QStringLiteral("campo chave"));
        names.require(lookup.field.trimmed(QStringLiteral("MOSTRARCAMPO")), QStringLiteral("campo listado"));
    }
    ReportFilters::check(m_filters, names);
    for (const ReportFilter &filter : m_filters) {
        const QString display = filter.field.trimmed(QStringLiteral("DISPLAYFORMAT"));
        // A DISPLAYFORMAT of an O or U filter is required only when it is not a plain or dotted
        // column name.
        if ((filter.kind == u'O' || filter.kind == u'U') && !display.isEmpty() && !isQualifiedName(display))
            names.require(display, QStringLiteral("expressão do filtro"));
        const QString origem = filter.field.trimmed(QStringLiteral("ORIGEM"));
        // A one-letter ORIGEM becomes the table alias of the interval condition in
        // pageQueryConditions.
        if (filter.kind == u'I' && origem.size() == 1)
            names.require(origem, QStringLiteral("apelido"));
    }
}

QStringList ReportQueryPHP::baseStatement(QStringList *placeholderValues, QString *tail) const
{
    const QString table = m_block.name();
    const QList<Lookup> joined = lookups(m_block);
    const QString blockSql = m_block.row.trimmed(QStringLiteral("STRINGSQL"));
    QString statement;
    // The generated SELECT is used when the block has lookups, or when NAOMUDARSTRINGSQL is not
    // "S"; only otherwise is the block's own STRINGSQL kept.
    if (!m_pageSql.isEmpty()) {
        statement = m_pageSql;
    } else if (!joined.isEmpty() || !m_block.row.is(QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S"))) {
        // The main table is always aliased "A", so that the conditions'
        // "A." columns hold with and without joins.
        QStringList columns;
        // Fields with VISIVEL "N" are left out of the column list, while their lookup joins and
        // columns are still added below.
        for (const RepositoryRow &field : listedFields(m_block)) {
            if (!field.is(QStringLiteral("VISIVEL"), QStringLiteral("N")))
                columns << QStringLiteral("A.") + field.trimmed(QStringLiteral("CAMPO"));
        }
        for (const Lookup &lookup : joined)
            columns << QStringLiteral("T%1.%2 AS %3")
                           .arg(lookup.k)
                           .arg(lookup.field.trimmed(QStringLiteral("MOSTRARCAMPO")), lookup.alias);
        statement = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                    table + QStringLiteral(" A");
        // OBRIGATORIO "S" gives INNER JOIN, anything else LEFT; e.g. "PEDIDO A LEFT JOIN CLIENTE
        // T1 ON (T1.ID=A.CLIENTE)" for key ID on field CLIENTE.
        for (const Lookup &lookup : joined)
            statement += QStringLiteral(" %1 JOIN %2 T%3 ON (T%3.%4=A.%5)")
                             .arg(lookup.field.is(QStringLiteral("OBRIGATORIO"), QStringLiteral("S"))
                                      ? QStringLiteral("INNER")
                                      : QStringLiteral("LEFT"),
                                  lookup.field.trimmed(QStringLiteral("TABELAORIGEM")))
                             .arg(lookup.k)
                             .arg(lookup.field.trimmed(QStringLiteral("CAMPOCHAVE")),
                                  lookup.field.trimmed(QStringLiteral("CAMPO")));
    } else {
        statement = blockSql;
        const int order = indexOfWords(statement, QStringLiteral("ORDER BY"));
        // Only an explicit "N" splits the ORDER BY off; an empty NAOADICIONARWHERE keeps the block
        // query whole, and an ORDER BY at position 0 is not split.
        if (m_block.row.is(QStringLiteral("NAOADICIONARWHERE"), QStringLiteral("N")) && order > 0) {
            *tail = u' ' + statement.mid(order);
            statement = statement.left(order);
        }
    }
    if (m_pageSql.isEmpty() && tail->isEmpty()) {
        // The ordering of the block's own query goes after the conditions.
        const int from = indexOfWords(blockSql, QStringLiteral("FROM "));
        const int order = indexOfWords(blockSql, QStringLiteral("ORDER"));
        // Applies when the statement differs from the block SQL, i.e. a generated SELECT; the
        // generated SELECT then inherits the ordering of the block's STRINGSQL. An unsplit block
        // query already carries its ORDER and is skipped.
        if (from >= 0 && order > from && statement != blockSql)
            *tail = u' ' + blockSql.mid(order);
    }
    // Only the statement is bound; the tail is emitted later as plain text, so placeholders in it
    // would stay as written.
    return {bindPlaceholders(statement, m_placeholders, placeholderValues)};
}

QList<ReportQueryPHP::Condition> ReportQueryPHP::selectionConditions(const QString &prefix) const
{
    QList<Condition> list;
    for (const ReportFilter &filter : m_filters) {
        if (filter.kind != u'M' && filter.kind != u'S')
            continue;
        const QString keys = ReportFilters::keysVariable(filter);
        // No box ticked: no restriction (the group is left out).
        list << Condition{keys + QStringLiteral(" !== []"), QString(), {}, prefix + filter.campo(), keys};
    }
    return list;
}

QList<ReportQueryPHP::Condition> ReportQueryPHP::tableConditions() const
{
    const QString a = QStringLiteral("A.");
    QList<Condition> list;
    for (const ReportFilter &filter : m_filters) {
        const QString column = a + filter.campo();
        const QString display = filter.field.trimmed(QStringLiteral("DISPLAYFORMAT"));
        switch (filter.kind.unicode()) {
        // A text filter binds only when its variable is not ''.
        case 'T':
            list << bound(ReportFilters::textVariable(filter) + QStringLiteral(" !== ''"),
                              QStringLiteral(" AND (%1 = ?)").arg(column), {ReportFilters::textVariable(filter)});
            break;
        case 'O':
            // No guard: this condition always applies, even with an empty value. DISPLAYFORMAT,
            // when set, replaces "A" as the column's qualifier.
            list << bound(QString(),
                              QStringLiteral(" AND (%1 = ?)")
                                  .arg(display.isEmpty() ? column : display + u'.' + filter.campo()),
                              {ReportFilters::textVariable(filter)});
            break;
        case 'D':
            // The upper bound uses "<" with kit_dia_seguinte($data2), so rows falling on the day
            // of $data2 itself still pass; each end is guarded on its own, so a single open end
            // works.
            list << bound(QStringLiteral("$data1 !== null"), QStringLiteral(" AND (%1 >= ?)").arg(column),
                              {QStringLiteral("$data1")})
                 << bound(QStringLiteral("$data2 !== null"), QStringLiteral(" AND (%1 < ?)").arg(column),
                              {QStringLiteral("kit_dia_seguinte($data2)")});
            break;
        case 'I':
            // Both interval ends are inclusive and independently guarded.
            list << bound(ReportFilters::intervalVariable(filter, 1) + QStringLiteral(" !== null"),
                              QStringLiteral(" AND (%1 >= ?)").arg(column), {ReportFilters::intervalVariable(filter, 1)})
                 << bound(ReportFilters::intervalVariable(filter, 2) + QStringLiteral(" !== null"),
                              QStringLiteral(" AND (%1 <= ?)").arg(column), {ReportFilters::intervalVariable(filter, 2)});
            break;
        case 'U': {
            const QString variable = ReportFilters::uniqueVariable(filter);
            // A filter with an origin table holds a key, where 0 means no choice; otherwise it
            // holds text, where '' means none. Only a keyed filter uses DISPLAYFORMAT as the
            // column.
            const bool keyed = !filter.tabelaOrigem().isEmpty();
            list << bound(variable + (keyed ? QStringLiteral(" !== 0") : QStringLiteral(" !== ''")),
                              QStringLiteral(" AND (%1 = ?)").arg(keyed && !display.isEmpty() ? display : column),
                              {variable});
            break;
        }
        default:
            break;
        }
    }
    return list;
}

QList<ReportQueryPHP::Condition> ReportQueryPHP::pageQueryConditions(bool parameterised) const
{
    QList<Condition> list;
    for (const ReportFilter &filter : m_filters) {
        const QString origem = filter.field.trimmed(QStringLiteral("ORIGEM"));
        switch (filter.kind.unicode()) {
        case 'D':
            // When the page query is parameterised, dates are not added here; :DATA1 and :DATA2 in
            // its text bind $data1 and $data2 instead.
            if (parameterised)
                break;
            list << bound(QStringLiteral("$data1 !== null"),
                              QStringLiteral(" AND (A.%1 >= ?)").arg(filter.campo()), {QStringLiteral("$data1")})
                 << bound(QStringLiteral("$data2 !== null"),
                              QStringLiteral(" AND (A.%1 < ?)").arg(filter.campo()),
                              {QStringLiteral("kit_dia_seguinte($data2)")});
            break;
        case 'I': {
            // A one-letter ORIGEM qualifies the column, so "P" and "VALOR" give "P.VALOR";
            // anything else falls back to "A.VALOR".
            const QString column = (origem.size() == 1 ? origem : QStringLiteral("A")) + u'.' + filter.campo();
            list << bound(ReportFilters::intervalVariable(filter, 1) + QStringLiteral(" !== null"),
                              QStringLiteral(" AND (%1 >= ?)").arg(column), {ReportFilters::intervalVariable(filter, 1)})
                 << bound(ReportFilters::intervalVariable(filter, 2) + QStringLiteral(" !== null"),
                              QStringLiteral(" AND (%1 <= ?)").arg(column), {ReportFilters::intervalVariable(filter, 2)});
            break;
        }
        case 'U': {
            const QString variable = ReportFilters::uniqueVariable(filter);
            // The key is compared with the ID of the origin table aliased by its first letter,
            // e.g. "CLIENTE" gives "C.ID".
            if (!filter.tabelaOrigem().isEmpty())
                // The page query aliases each joined table by its first letter.
                list << bound(variable + QStringLiteral(" !== 0"),
                                  QStringLiteral(" AND (%1.ID = ?)").arg(filter.tabelaOrigem().left(1)), {variable});
            else
                list << bound(variable + QStringLiteral(" !== ''"),
                                  QStringLiteral(" AND (A.%1 = ?)").arg(filter.campo()), {variable});
            break;
        }
        case 'T':
            // Here the column is unqualified, unlike the "A."-qualified one of tableConditions.
            list << bound(ReportFilters::textVariable(filter) + QStringLiteral(" !== ''"),
                              QStringLiteral(" AND (%1 = ?)").arg(filter.campo()), {ReportFilters::textVariable(filter)});
            break;
        default:
            break;
        }
    }
    return list;
}

QStringList ReportQueryPHP::render(const QList<Condition> &conditions)
{
    QStringList lines;
    for (const Condition &condition : conditions) {
        QString body;
        if (!condition.keys.isEmpty()) {
            body = QStringLiteral("$SQL .= \" AND\" . kit_sql_alternativas(%1, %2); "
                                  "$parametros = array_merge($parametros, %2);")
                       .arg(php(condition.keysColumn), condition.keys);
        } else {
            body = QStringLiteral("$SQL .= %1;").arg(php(condition.sql));
            for (const QString &value : condition.values)
                body += QStringLiteral(" $parametros[] = %1;").arg(value);
        }
        // An empty guard emits the body alone; otherwise it becomes, e.g., `if ($NOME !== '') {
        // $SQL .= <literal>; $parametros[] = $NOME; }`.
        lines << (condition.guard.isEmpty() ? body : QStringLiteral("if (%1) { %2 }").arg(condition.guard, body));
    }
    return lines;
}

QStringList ReportQueryPHP::filterStatements() const
{
    // Table conditions come first, then multiple selections, all on alias "A".
    return render(tableConditions()) + render(selectionConditions(QStringLiteral("A.")));
}

QStringList ReportQueryPHP::statements() const
{
    QStringList placeholderValues;
    QString tail;
    const QString base = baseStatement(&placeholderValues, &tail).first();
    QStringList lines{QStringLiteral("$SQL = %1;").arg(php(base)),
                      QStringLiteral("$parametros = [%1];").arg(placeholderValues.join(QStringLiteral(", ")))};
    // NAOADICIONARWHERE "S" means the statement gets no WHERE head, so the conditions' leading "
    // AND" relies on the base query's own WHERE.
    const bool noWhereHead = m_block.row.is(QStringLiteral("NAOADICIONARWHERE"), QStringLiteral("S"));
    const bool multiCompany = m_block.row.is(QStringLiteral("MULTIEMPRESA"), QStringLiteral("S"));
    const QString cnpj = QStringLiteral("(string) ($_SESSION['CNPJ'] ?? '')");

    if (m_pageSql.isEmpty()) {
        // Multi-company rows match the session CNPJ or have none; otherwise "WHERE (1=1)" is added
        // only when the base has no "WHERE" anywhere, giving the " AND" conditions something to
        // attach to.
        if (!noWhereHead) {
            if (multiCompany)
                lines << QStringLiteral("$SQL .= \" WHERE ((A.EMPRESACNPJ = ?) OR (A.EMPRESACNPJ IS NULL)) \"; "
                                        "$parametros[] = %1;")
                             .arg(cnpj);
            else if (!base.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
                lines << QStringLiteral("$SQL .= \" WHERE (1=1) \";");
        }
        lines << filterStatements();
        if (!tail.isEmpty())
            lines << QStringLiteral("$SQL .= %1;").arg(php(tail));
        return lines;
    }

    // Here the page query is emitted as is, with no company restriction and no tail handling.
    if (noWhereHead || m_filters.isEmpty())
        return lines;
    // The page's own query: GROUP BY and ORDER BY tails go after the conditions.
    QString statement = base;
    QString groupTail;
    QString orderTail;
    // GROUP BY is cut first, so in "... GROUP BY y ORDER BY z" the ORDER BY stays inside groupTail
    // and orderTail remains empty.
    const int group = indexOfWords(statement, QStringLiteral("GROUP BY "));
    if (group >= 0) {
        groupTail = u' ' + statement.mid(group);
        statement = statement.left(group);
    }
    const int order = indexOfWords(statement, QStringLiteral("ORDER BY "));
    if (order >= 0) {
        orderTail = u' ' + statement.mid(order);
        statement = statement.left(order);
    }
    // A "(:" or "('" anywhere in the page query marks it as parameterised, which only removes the
    // date conditions.
    const bool parameterised = m_pageSql.contains(QStringLiteral("(:")) || m_pageSql.contains(QStringLiteral("('"));
    // Only the assignment is replaced; the `$parametros` line keeps the values bound from the
    // whole base statement.
    lines[0] = QStringLiteral("$SQL = %1;").arg(php(statement));
    const bool hasWhere = statement.contains(QStringLiteral("WHERE "), Qt::CaseInsensitive);
    // With a JOIN present the company column is qualified "A.EMPRESACNPJ"; without one it is left
    // bare.
    const QString companyColumn = statement.contains(QStringLiteral(" JOIN "), Qt::CaseInsensitive)
                                      ? QStringLiteral("A.EMPRESACNPJ")
                                      : QStringLiteral("EMPRESACNPJ");
    if (!multiCompany) {
        if (!hasWhere)
            lines << QStringLiteral("$SQL .= \" WHERE (1=1) \";");
    } else {
        // E.g. with a WHERE already present: " AND (A.EMPRESACNPJ = ?)" bound to the session CNPJ
        // cast to string, '' when unset.
        lines << QStringLiteral("$SQL .= \"%1 (%2 = ?)\"; $parametros[] = %3;")
                     .arg(hasWhere ? QStringLiteral(" AND") : QStringLiteral(" WHERE"), companyColumn, cnpj);
    }
    lines << render(pageQueryConditions(parameterised)) << render(selectionConditions(QStringLiteral("A.")));
    // groupTail already holds any following ORDER BY, so it is preferred; with neither tail in the
    // page query, the block STRINGSQL's GROUP BY onward is appended.
    QString tailText = groupTail.isEmpty() ? orderTail : groupTail;
    if (groupTail.isEmpty() && orderTail.isEmpty()) {
        const QString blockSql = m_block.row.trimmed(QStringLiteral("STRINGSQL"));
        const int blockGroup = indexOfWords(blockSql, QStringLiteral("GROUP BY "));
        if (blockGroup >= 0)
            tailText = u' ' + blockSql.mid(blockGroup);
    }
    if (!tailText.isEmpty())
        lines << QStringLiteral("$SQL .= %1;").arg(php(tailText));
    return lines;
}
