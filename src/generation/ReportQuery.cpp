/*
 * Builds the SQL of a report page as generated PHP or VBScript statements. At request time these
 * assemble $SQL/SQL and its bound values in $parametros/parametros. baseStatement picks the
 * starting query: the page's STRINGSQL, a SELECT built from the listed fields with a join per
 * lookup, or the block's own STRINGSQL. It also turns named placeholders into ? and collects their
 * variables in order. Filters become Condition values, each a guard, an " AND" fragment and its
 * values, which render() writes as guarded appends. statements() joins the head, the conditions
 * and the trailing GROUP BY or ORDER BY, and check() collects every name these steps put into SQL.
 */
#include "generation/ReportQuery.h"

#include "generation/AspPageText.h"
#include "generation/CodeText.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/ScriptLiteral.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QString php(const QString &text)
{
    return ScriptLiteral::php(text);
}

// Placeholder names and the variable bound in place of each.
QList<QPair<QString, QString>> placeholderVariables(ReportQuery::Placeholders which, ReportLanguage language)
{
    // DATA1 and DATA2 are bound in both sets. Every other name binds a variable of its own name,
    // so :CONVENIO1 binds $CONVENIO1 in PHP or xCONVENIO1 in ASP.
    QList<QPair<QString, QString>> list{{QStringLiteral("DATA1"), ReportFilters::dateVariable(language, 1)},
                                        {QStringLiteral("DATA2"), ReportFilters::dateVariable(language, 2)}};
    QStringList names;
    if (which == ReportQuery::Placeholders::Report)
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
        list << qMakePair(name, ReportFilters::variable(language, name));
    return list;
}

int indexOfWords(const QString &text, const QString &words)
{
    // A case-insensitive substring search that gives -1 when the words are absent.
    return text.indexOf(words, 0, Qt::CaseInsensitive);
}

// DISPLAYFORMAT of a filter names a column, optionally qualified ("T1.ID").
bool isQualifiedName(const QString &text)
{
    // A letter, then letters, digits, _ or $, with at most one dot-separated second part. "T1.ID"
    // matches; "T1.ID.X" and "1A" do not.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*(\\.[A-Za-z][A-Za-z0-9_$]*)?$"));
    return name.match(text).hasMatch();
}

} // namespace

// A condition of one filter: its guard, its SQL and the values bound to it.
ReportQuery::Condition ReportQuery::bound(Guard guard, const QString &variable, const QString &sql,
                                          const QStringList &values)
{
    // keysColumn stays empty, so render() writes this as a plain SQL fragment and not as a key
    // selection.
    return Condition{guard, variable, sql, values, QString()};
}

// The guard is the test the generated code makes before appending a condition: Text means
// non-empty text, Value a posted value, Key a nonzero key and Keys a non-empty key array. Always
// gives an empty string, which render() writes without any if.
QString ReportQuery::guardText(Guard guard, const QString &variable) const
{
    const bool php = m_language == ReportLanguage::Php;
    switch (guard) {
    case Guard::Text:
        return variable + (php ? QStringLiteral(" !== ''") : QStringLiteral(" <> \"\""));
    case Guard::Value:
        return php ? variable + QStringLiteral(" !== null") : QStringLiteral("Not IsNull(%1)").arg(variable);
    case Guard::Key:
        return variable + (php ? QStringLiteral(" !== 0") : QStringLiteral(" <> 0"));
    case Guard::Keys:
        return php ? variable + QStringLiteral(" !== []") : QStringLiteral("UBound(%1) >= 0").arg(variable);
    case Guard::Always:
        break;
    }
    return QString();
}

// The upper bound of a date interval is "before the next day", so that
// timestamps of the last day count.
QString ReportQuery::nextDay(const QString &variable) const
{
    return m_language == ReportLanguage::Php ? QStringLiteral("kit_dia_seguinte(%1)").arg(variable)
                                             : QStringLiteral("DateAdd(\"d\", 1, %1)").arg(variable);
}

QString ReportQuery::literal(const QString &text) const
{
    return m_language == ReportLanguage::Php ? php(text) : AspPageText::literal(text);
}

QString ReportQuery::assign(const QString &sql) const
{
    return m_language == ReportLanguage::Php ? QStringLiteral("$SQL = %1;").arg(php(sql))
                                             : QStringLiteral("SQL = %1").arg(AspPageText::literal(sql));
}

QString ReportQuery::assignValues(const QStringList &values) const
{
    return m_language == ReportLanguage::Php
               ? QStringLiteral("$parametros = [%1];").arg(values.join(QStringLiteral(", ")))
               : QStringLiteral("parametros = Array(%1)").arg(values.join(QStringLiteral(", ")));
}

// In PHP the fragment and one $parametros[] push per value share a single line. In ASP the
// statements are joined on one line by the VBScript ":" separator, each value added with
// KitAcrescenta.
QString ReportQuery::append(const QString &sql, const QStringList &values) const
{
    if (m_language == ReportLanguage::Php) {
        QString body = QStringLiteral("$SQL .= %1;").arg(php(sql));
        for (const QString &value : values)
            body += QStringLiteral(" $parametros[] = %1;").arg(value);
        return body;
    }
    QString body = QStringLiteral("SQL = SQL & %1").arg(AspPageText::literal(sql));
    for (const QString &value : values)
        body += QStringLiteral(" : KitAcrescenta parametros, %1").arg(value);
    return body;
}

// The page's STRINGSQL is read once here. When it is empty, every later step works from the block
// instead.
ReportQuery::ReportQuery(const PageSnapshot &page, const PageBlock &block, const QList<ReportFilter> &filters,
                         Placeholders placeholders, ReportLanguage language)
    : m_page(page), m_block(block), m_filters(filters), m_placeholders(placeholders), m_language(language),
      m_pageSql(page.page.trimmed(QStringLiteral("STRINGSQL")))
{
}

QList<RepositoryRow> ReportQuery::listedFields(const PageBlock &block)
{
    // A field is listed when MARCADO holds anything but N and CAMPO is not VIRTUAL in any case.
    // VISIVEL is not looked at, so hidden fields are listed too.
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

QList<ReportQuery::Lookup> ReportQuery::lookups(const PageBlock &block)
{
    // Only listed LISTA fields join a table. k counts them from 1 in listed order, so the second
    // lookup is aliased T2 and its shown column TABELAORIGEM_MOSTRARCAMPO.
    QList<Lookup> list;
    for (const RepositoryRow &field : listedFields(block)) {
        if (!field.is(QStringLiteral("TIPO"), QStringLiteral("LISTA")))
            continue;
        list << Lookup{int(list.size()) + 1, field,
                       field.trimmed(QStringLiteral("TABELAORIGEM")) + u'_' + field.trimmed(QStringLiteral("MOSTRARCAMPO"))};
    }
    return list;
}

QString ReportQuery::bindPlaceholders(const QString &sql, Placeholders which, QStringList *values,
                                     ReportLanguage language)
{
    const auto variables = placeholderVariables(which, language);
    QStringList names;
    for (const auto &entry : variables)
        names << entry.first;
    // Longest names first, and never inside a longer name (":ESTOQUE1" is not ":ESTOQUE").
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // The lookahead rejects a name followed by an identifier character, so :PRODUTOX is left as
    // written.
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
                *values << (language == ReportLanguage::Php ? entry.second + QStringLiteral(" ?? null") : entry.second);
    }
    return out + sql.mid(from);
}

void ReportQuery::check(GeneratedSqlNames &names) const
{
    // The block's table, each listed CAMPO, each lookup's table, key and shown column, and the
    // filters' own names all go into SQL text, so all are required as names.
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
        // A DISPLAYFORMAT of an O or U filter that is a plain or one-dot name needs nothing more
        // here. Any other DISPLAYFORMAT is handed to require under its own label.
        if ((filter.kind == u'O' || filter.kind == u'U') && !display.isEmpty() && !isQualifiedName(display))
            names.require(display, QStringLiteral("expressão do filtro"));
        const QString origem = filter.field.trimmed(QStringLiteral("ORIGEM"));
        if (filter.kind == u'I' && origem.size() == 1)
            names.require(origem, QStringLiteral("apelido"));
    }
}

QStringList ReportQuery::baseStatement(QStringList *placeholderValues, QString *tail) const
{
    const QString table = m_block.name();
    const QList<Lookup> joined = lookups(m_block);
    const QString blockSql = m_block.row.trimmed(QStringLiteral("STRINGSQL"));
    QString statement;
    // The page's STRINGSQL comes first. Next, a SELECT is built when the block has lookups or
    // NAOMUDARSTRINGSQL is not S. Otherwise the block's STRINGSQL is used as written.
    if (!m_pageSql.isEmpty()) {
        statement = m_pageSql;
    } else if (!joined.isEmpty() || !m_block.row.is(QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S"))) {
        // The main table is always aliased "A", so that the conditions'
        // "A." columns hold with and without joins.
        QStringList columns;
        for (const RepositoryRow &field : listedFields(m_block)) {
            // Hidden listed fields are left out of the SELECT list.
            if (!field.is(QStringLiteral("VISIVEL"), QStringLiteral("N")))
                columns << QStringLiteral("A.") + field.trimmed(QStringLiteral("CAMPO"));
        }
        for (const Lookup &lookup : joined)
            columns << QStringLiteral("T%1.%2 AS %3")
                           .arg(lookup.k)
                           .arg(lookup.field.trimmed(QStringLiteral("MOSTRARCAMPO")), lookup.alias);
        statement = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                    table + QStringLiteral(" A");
        // Each lookup joins its TABELAORIGEM as Tk on Tk.CAMPOCHAVE = A.CAMPO. The join is INNER
        // when the field's OBRIGATORIO is S, LEFT otherwise. The first lookup of field CLIENTE on
        // table CLIENTES by ID gives LEFT JOIN CLIENTES T1 ON (T1.ID=A.CLIENTE).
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
        // With NAOADICIONARWHERE N, the ORDER BY is cut off into *tail so that conditions can go
        // before it. order > 0 leaves a statement that starts with ORDER BY whole.
        if (m_block.row.is(QStringLiteral("NAOADICIONARWHERE"), QStringLiteral("N")) && order > 0) {
            *tail = u' ' + statement.mid(order);
            statement = statement.left(order);
        }
    }
    if (m_pageSql.isEmpty() && tail->isEmpty()) {
        // The ordering of the block's own query goes after the conditions.
        const int from = indexOfWords(blockSql, QStringLiteral("FROM "));
        const int order = indexOfWords(blockSql, QStringLiteral("ORDER"));
        // Only a built SELECT differs from blockSql, so the block SQL used as written is skipped
        // here. A block SQL of "SELECT * FROM X ORDER BY NOME" puts " ORDER BY NOME" after the
        // built statement's conditions.
        if (from >= 0 && order > from && statement != blockSql)
            *tail = u' ' + blockSql.mid(order);
    }
    // Only the statement goes through bindPlaceholders; a tail cut off above does not. The result
    // is a one-element list.
    return {bindPlaceholders(statement, m_placeholders, placeholderValues, m_language)};
}

QList<ReportQuery::Condition> ReportQuery::selectionConditions(const QString &prefix) const
{
    QList<Condition> list;
    for (const ReportFilter &filter : m_filters) {
        // Only M and S filters make a selection. The condition has no SQL of its own, just the
        // column in keysColumn, over which render() writes the alternatives of the chosen keys.
        if (filter.kind != u'M' && filter.kind != u'S')
            continue;
        // No box ticked: no restriction (the group is left out).
        list << Condition{Guard::Keys, ReportFilters::keysVariable(filter, m_language), QString(), {},
                          prefix + filter.campo()};
    }
    return list;
}

QList<ReportQuery::Condition> ReportQuery::dateConditions(const QString &column) const
{
    const QString one = ReportFilters::dateVariable(m_language, 1);
    const QString two = ReportFilters::dateVariable(m_language, 2);
    // Each bound is guarded on its own, so a lower date alone still restricts the rows.
    return {bound(Guard::Value, one, QStringLiteral(" AND (%1 >= ?)").arg(column), {one}),
            bound(Guard::Value, two, QStringLiteral(" AND (%1 < ?)").arg(column), {nextDay(two)})};
}

QList<ReportQuery::Condition> ReportQuery::intervalConditions(const ReportFilter &filter, const QString &column) const
{
    const QString one = ReportFilters::intervalVariable(filter, 1, m_language);
    const QString two = ReportFilters::intervalVariable(filter, 2, m_language);
    // Unlike dates, both ends are inclusive and compared exactly as posted.
    return {bound(Guard::Value, one, QStringLiteral(" AND (%1 >= ?)").arg(column), {one}),
            bound(Guard::Value, two, QStringLiteral(" AND (%1 <= ?)").arg(column), {two})};
}

QList<ReportQuery::Condition> ReportQuery::tableConditions() const
{
    const QString a = QStringLiteral("A.");
    QList<Condition> list;
    for (const ReportFilter &filter : m_filters) {
        // Columns are qualified with A., the alias the built SELECT gives the main table.
        const QString column = a + filter.campo();
        const QString display = filter.field.trimmed(QStringLiteral("DISPLAYFORMAT"));
        const QString text = ReportFilters::textVariable(filter, m_language);
        switch (filter.kind.unicode()) {
        case 'T':
            list << bound(Guard::Text, text, QStringLiteral(" AND (%1 = ?)").arg(column), {text});
            break;
        // O filters are applied with no guard. With a DISPLAYFORMAT the column becomes
        // DISPLAYFORMAT.CAMPO, so DISPLAYFORMAT T1 and CAMPO NOME give T1.NOME.
        case 'O':
            list << bound(Guard::Always, text,
                          QStringLiteral(" AND (%1 = ?)").arg(display.isEmpty() ? column : display + u'.' + filter.campo()),
                          {text});
            break;
        case 'D':
            list << dateConditions(column);
            break;
        case 'I':
            list << intervalConditions(filter, column);
            break;
        // A U filter with TABELAORIGEM compares a key, guarded as nonzero, against DISPLAYFORMAT
        // when that is set. Without TABELAORIGEM it compares text against A.CAMPO.
        case 'U': {
            const QString variable = ReportFilters::uniqueVariable(filter, m_language);
            const bool keyed = !filter.tabelaOrigem().isEmpty();
            list << bound(keyed ? Guard::Key : Guard::Text, variable,
                          QStringLiteral(" AND (%1 = ?)").arg(keyed && !display.isEmpty() ? display : column), {variable});
            break;
        }
        // M and S filters are left to selectionConditions; other kinds add nothing.
        default:
            break;
        }
    }
    return list;
}

// Conditions for the page's own STRINGSQL. O filters add nothing here, and columns are qualified
// by the aliases noted below.
QList<ReportQuery::Condition> ReportQuery::pageQueryConditions(bool parameterised) const
{
    QList<Condition> list;
    for (const ReportFilter &filter : m_filters) {
        const QString origem = filter.field.trimmed(QStringLiteral("ORIGEM"));
        switch (filter.kind.unicode()) {
        case 'D':
            // D filters add no condition when the page query is parameterised, as statements()
            // detects it.
            if (!parameterised)
                list << dateConditions(QStringLiteral("A.") + filter.campo());
            break;
        case 'I':
            // A one-letter ORIGEM names the alias, else A is used: ORIGEM P and CAMPO VALOR give
            // P.VALOR.
            list << intervalConditions(filter, (origem.size() == 1 ? origem : QStringLiteral("A")) + u'.' + filter.campo());
            break;
        case 'U': {
            const QString variable = ReportFilters::uniqueVariable(filter, m_language);
            if (!filter.tabelaOrigem().isEmpty())
                // The page query aliases each joined table by its first letter.
                list << bound(Guard::Key, variable,
                              QStringLiteral(" AND (%1.ID = ?)").arg(filter.tabelaOrigem().left(1)), {variable});
            else
                list << bound(Guard::Text, variable, QStringLiteral(" AND (A.%1 = ?)").arg(filter.campo()), {variable});
            break;
        }
        case 'T': {
            const QString text = ReportFilters::textVariable(filter, m_language);
            // T filters compare the bare CAMPO, without any alias.
            list << bound(Guard::Text, text, QStringLiteral(" AND (%1 = ?)").arg(filter.campo()), {text});
            break;
        }
        default:
            break;
        }
    }
    return list;
}

QStringList ReportQuery::render(const QList<Condition> &conditions) const
{
    const bool php = m_language == ReportLanguage::Php;
    QStringList lines;
    for (const Condition &condition : conditions) {
        QStringList body;
        // A condition with a keysColumn is a key selection. PHP appends the alternatives and
        // merges the whole key array into $parametros. ASP does the same with KitSqlAlternativas
        // and KitAcrescentaTodos.
        if (!condition.keysColumn.isEmpty()) {
            if (php)
                body << QStringLiteral("$SQL .= \" AND\" . kit_sql_alternativas(%1, %2); "
                                       "$parametros = array_merge($parametros, %2);")
                            .arg(literal(condition.keysColumn), condition.variable);
            else
                body << QStringLiteral("SQL = SQL & \" AND\" & KitSqlAlternativas(%1, %2)")
                            .arg(literal(condition.keysColumn), condition.variable)
                     << QStringLiteral("KitAcrescentaTodos parametros, %1").arg(condition.variable);
        } else if (php) {
            body << append(condition.sql, condition.values);
        } else {
            body << QStringLiteral("SQL = SQL & %1").arg(literal(condition.sql));
            for (const QString &value : condition.values)
                body << QStringLiteral("KitAcrescenta parametros, %1").arg(value);
        }
        // An empty guard (Always) writes the body unconditionally. PHP keeps a guarded body on one
        // line; ASP spreads it over If, the indented body and End If.
        const QString guard = guardText(condition.guard, condition.variable);
        if (guard.isEmpty())
            lines << body;
        else if (php)
            lines << QStringLiteral("if (%1) { %2 }").arg(guard, body.join(u' '));
        else
            lines << QStringLiteral("If %1 Then").arg(guard) << CodeText::indented(body, QStringLiteral("    ")) << QStringLiteral("End If");
    }
    return lines;
}

QStringList ReportQuery::filterStatements() const
{
    // Table conditions come before selections, and in that order their values reach the parameter
    // list.
    return render(tableConditions()) + render(selectionConditions(QStringLiteral("A.")));
}

QStringList ReportQuery::statements() const
{
    QStringList placeholderValues;
    QString tail;
    // The placeholder values are assigned first, matching the ? of the base text, which precede
    // every appended ?.
    const QString base = baseStatement(&placeholderValues, &tail).first();
    QStringList lines{assign(base), assignValues(placeholderValues)};
    const bool noWhereHead = m_block.row.is(QStringLiteral("NAOADICIONARWHERE"), QStringLiteral("S"));
    const bool multiCompany = m_block.row.is(QStringLiteral("MULTIEMPRESA"), QStringLiteral("S"));
    const QString cnpj = m_language == ReportLanguage::Php ? QStringLiteral("(string) ($_SESSION['CNPJ'] ?? '')")
                                                           : QStringLiteral("KitTexto(Session(\"CNPJ\"))");

    if (m_pageSql.isEmpty()) {
        // Unless NAOADICIONARWHERE is S, a WHERE head is added so that every condition can start
        // with AND. For a multi-company block it tests the session CNPJ, matching rows of that
        // CNPJ or without one. Otherwise it adds (1=1) when the base text has no WHERE.
        if (!noWhereHead) {
            if (multiCompany)
                lines << append(QStringLiteral(" WHERE ((A.EMPRESACNPJ = ?) OR (A.EMPRESACNPJ IS NULL)) "), {cnpj});
            else if (!base.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
                lines << append(QStringLiteral(" WHERE (1=1) "));
        }
        lines << filterStatements();
        // The tail taken from an ORDER BY goes after all conditions.
        if (!tail.isEmpty())
            lines << append(tail);
        return lines;
    }

    // Nothing is added to the page's own query when NAOADICIONARWHERE is S or the page has no
    // filters.
    if (noWhereHead || m_filters.isEmpty())
        return lines;
    // The page's own query: GROUP BY and ORDER BY tails go after the conditions.
    QString statement = base;
    QString groupTail;
    QString orderTail;
    // GROUP BY is cut first, so an ORDER BY after it stays in groupTail: "... GROUP BY A ORDER BY
    // B" leaves groupTail " GROUP BY A ORDER BY B". Only an ORDER BY without a GROUP BY before it
    // reaches orderTail.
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
    // The page query counts as parameterised when it contains "(:" or "('"; D filters then add no
    // condition of their own.
    const bool parameterised = m_pageSql.contains(QStringLiteral("(:")) || m_pageSql.contains(QStringLiteral("('"));
    // lines[0] held the whole base and is rewritten with the part before the tails.
    lines[0] = assign(statement);
    const bool hasWhere = statement.contains(QStringLiteral("WHERE "), Qt::CaseInsensitive);
    // With a JOIN in the text, the company column is qualified as A.EMPRESACNPJ.
    const QString companyColumn = statement.contains(QStringLiteral(" JOIN "), Qt::CaseInsensitive)
                                      ? QStringLiteral("A.EMPRESACNPJ")
                                      : QStringLiteral("EMPRESACNPJ");
    if (!multiCompany) {
        if (!hasWhere)
            lines << append(QStringLiteral(" WHERE (1=1) "));
    } else {
        // The company test is joined with AND when the statement already has a WHERE, else it
        // opens the WHERE.
        lines << append(QStringLiteral("%1 (%2 = ?)").arg(hasWhere ? QStringLiteral(" AND") : QStringLiteral(" WHERE"),
                                                           companyColumn),
                        {cnpj});
    }
    lines << render(pageQueryConditions(parameterised)) << render(selectionConditions(QStringLiteral("A.")));
    // groupTail, which already holds any later ORDER BY, is used before orderTail. With neither,
    // the block's STRINGSQL supplies a GROUP BY tail if it has one.
    QString tailText = groupTail.isEmpty() ? orderTail : groupTail;
    if (groupTail.isEmpty() && orderTail.isEmpty()) {
        const QString blockSql = m_block.row.trimmed(QStringLiteral("STRINGSQL"));
        const int blockGroup = indexOfWords(blockSql, QStringLiteral("GROUP BY "));
        if (blockGroup >= 0)
            tailText = u' ' + blockSql.mid(blockGroup);
    }
    if (!tailText.isEmpty())
        lines << append(tailText);
    return lines;
}
