/*
 * Derives the columns, lookup joins and per-column list data of a detail block's queries from its
 * field rows. forList serves the list statement and the PHP arrays titles, names, summary and
 * kinds, which must stay parallel; forRecord gives the columns and joins for reading one record.
 * Both number lookup joins T1, T2 and so on in field order, and the same number ties each join to
 * its description column. A lookup for which lookupProblem reports a problem stops generation with
 * FormRefusal.
 */
#include "generation/DetailQuery.h"

#include "generation/FormFields.h"
#include "generation/FormScan.h"
#include "generation/PageSnapshot.h"

using namespace FormFields;

namespace {

void addColumn(QStringList &columns, const QString &column)
{
    // A lookup's own column is asked for by its join and by its list
    // column; once is enough.
    if (!columns.contains(column))
        columns << column;
}

QString plain(const RepositoryRow &campo)
{
    return QStringLiteral("A.") + name(campo);
}

// The column keeps its own name: VALOR gives "CAST(A.VALOR as NUMERIC(12,2)) AS VALOR".
QString cast(const RepositoryRow &campo)
{
    return QStringLiteral("CAST(A.%1 as NUMERIC(12,2)) AS %1").arg(name(campo));
}

} // namespace

// A mandatory lookup is joined with INNER JOIN, any other with LEFT JOIN. CLIENTE with
// TABELAORIGEM CLIENTES, CAMPOCHAVE CODIGO and k = 1 gives " INNER JOIN CLIENTES T1 ON
// (T1.CODIGO=A.CLIENTE)"; the leading space lets it follow the FROM text.
QString DetailQuery::join(const RepositoryRow &campo, int k)
{
    const QString alias = QStringLiteral("T") + QString::number(k);
    return (is(campo, "OBRIGATORIO", "S") ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ")) +
           trimmed(campo, "TABELAORIGEM") + u' ' + alias + QStringLiteral(" ON (") + alias + u'.' +
           trimmed(campo, "CAMPOCHAVE") + QStringLiteral("=A.") + name(campo) + u')';
}

// Origin table and shown field joined by an underscore, for example CLIENTES_NOME.
QString DetailQuery::descriptionName(const RepositoryRow &campo)
{
    return trimmed(campo, "TABELAORIGEM") + u'_' + trimmed(campo, "MOSTRARCAMPO");
}

QString DetailQuery::description(const RepositoryRow &campo, int k)
{
    return QStringLiteral("T") + QString::number(k) + u'.' + trimmed(campo, "MOSTRARCAMPO") +
           QStringLiteral(" AS ") + descriptionName(campo);
}

DetailQuery DetailQuery::forList(const PageBlock &block, bool keyInFront)
{
    DetailQuery query;
    const QString key = keyInFront ? FormScan::keyOf(block) : QString();
    if (keyInFront) {
        query.titles << QStringLiteral("ID");
        query.names << QStringLiteral("ID");
        query.summary << QStringLiteral("N");
        query.kinds << QStringLiteral("INTEIRO");
    }
    // Counts the joins so far; each new lookup join takes the next alias.
    int k = 0;
    for (const RepositoryRow &campo : block.fields) {
        if (!usable(campo))
            continue;
        const QString fieldKind = kind(campo);
        const bool lookup = isLookup(fieldKind);
        // The key is already the list's first column.
        if (keyInFront && !lookup && name(campo).compare(key, Qt::CaseInsensitive) == 0)
            continue;
        const bool listed = !is(campo, "MARCADO", "N");
        const bool visible = !is(campo, "VISIVEL", "N");
        int alias = 0;
        // A lookup not listed but marked MARCADO1 is still joined, and its own column is still
        // selected when visible.
        if (lookup && (listed || is(campo, "MARCADO1", "S"))) {
            const QString problem = lookupProblem(campo);
            if (!problem.isEmpty())
                throw FormRefusal(problem);
            // A lookup that is not joined keeps alias 0, but it is unlisted and leaves the loop
            // below.
            alias = ++k;
            query.joins << join(campo, alias);
            if (visible)
                addColumn(query.columns, plain(campo));
        }
        if (!listed)
            continue;
        // Titles, columns and summary flags stay aligned, one entry per
        // shown column, so each total sits under its own column.
        const QString flag =
            blank(campo, "FUNCAO") ? QStringLiteral("N") : QString::number(integer(campo, "QUANTDECIMAL"));
        if (name(campo) == QLatin1String("LIQUIDO") ||
            (is(campo, "LEITURASOMENTE", "S") && fieldKind == QLatin1String("DINHEIRO")))
            addColumn(query.columns, cast(campo));
        else if (fieldKind == QLatin1String("SOMA"))
            addColumn(query.columns, QStringLiteral("SUM(A.%1) AS %1").arg(name(campo)));
        else if (fieldKind == QLatin1String("CONTAGEM"))
            addColumn(query.columns, QStringLiteral("COUNT(A.%1) AS %1").arg(name(campo)));
        else if (lookup) {
            addColumn(query.columns, plain(campo));
            addColumn(query.columns, description(campo, alias));
        } else if (visible)
            addColumn(query.columns, plain(campo));
        // A hidden column gets no entry. A lookup adds a second entry for its description, so one
        // visible lookup yields two aligned entries.
        if (visible) {
            query.titles << text(campo, "TITULO");
            query.names << name(campo);
            query.summary << flag;
            query.kinds << (lookup ? QStringLiteral("INTEIRO") : fieldKind);
        }
        if (lookup) {
            query.titles << text(campo, "TITULO");
            query.names << descriptionName(campo);
            query.summary << QStringLiteral("N");
            query.kinds << QStringLiteral("TEXTO");
        }
    }
    return query;
}

DetailQuery DetailQuery::forRecord(const PageBlock &block, const QString &key)
{
    DetailQuery query;
    int k = 0;
    for (const RepositoryRow &campo : block.fields) {
        const QString fieldKind = kind(campo);
        // Off-form, VIRTUAL and binary fields are skipped, and so is the key, matched here with
        // case-sensitive comparison.
        if (!onForm(campo) || fieldKind == QLatin1String("VIRTUAL") || isBinary(fieldKind) ||
            name(campo) == key)
            continue;
        if (isLookup(fieldKind)) {
            const QString problem = lookupProblem(campo);
            if (!problem.isEmpty())
                throw FormRefusal(problem);
            ++k;
            query.joins << join(campo, k);
            addColumn(query.columns, plain(campo));
            addColumn(query.columns, description(campo, k));
        } else if (fieldKind == QLatin1String("DINHEIRO")) {
            addColumn(query.columns, cast(campo));
        } else {
            addColumn(query.columns, plain(campo));
        }
    }
    return query;
}
