/*
 * Builds a select statement for a table block from its field rows, for display only.
 * forCurrentBlock needs Tabelas open on a current row. It reads that row's field rows from the
 * project database, in the grid's stored order, into Field records and passes them to text. text
 * is string work alone: it picks the key, then assembles the column list and the joins.
 */
#include "design/OptimisedQuery.h"

#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "repository/RowSetDefinition.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"

namespace {

// Compares TIPO exactly as given, so forCurrentBlock trims every value before it gets here.
bool isLookUp(const OptimisedQuery::Field &field)
{
    return field.tipo == QLatin1String("LISTA") || field.tipo == QLatin1String("LISTAPROC");
}

// Only rows with MARCADO1 "S" reach the statement; all other rows are skipped by every branch
// below.
bool onEditForm(const OptimisedQuery::Field &field)
{
    return field.marcado1 == QLatin1String("S");
}

} // namespace

QString OptimisedQuery::text(const QString &table, const QList<Field> &fields)
{
    // The loop does not stop at the first match, so the last marked row wins: rows ID ("S") then
    // CODIGO ("S") give CODIGO. With none marked, ID is used.
    QString key = QStringLiteral("ID");
    for (const Field &field : fields) {
        if (field.chavePrimaria == QLatin1String("S"))
            key = field.campo;
    }
    QString joins;
    QStringList columns;
    // Counts look-ups only, so aliases run T1, T2, ... in field order with no gaps for other
    // fields.
    int joined = 0;
    for (const Field &field : fields) {
        if (!onEditForm(field))
            continue;
        if (isLookUp(field)) {
            const QString alias = QStringLiteral("T%1").arg(++joined);
            // Example: a required field CLIENTE with TABELAORIGEM CLIENTES and CAMPOCHAVE ID adds
            // "\nINNER JOIN CLIENTES T1 ON (T1.ID=A.CLIENTE)"; each join starts its own line after
            // the FROM.
            joins += (field.obrigatorio == QLatin1String("S") ? QStringLiteral("\nINNER JOIN ")
                                                              : QStringLiteral("\nLEFT JOIN ")) +
                     field.tabelaOrigem + u' ' + alias + QStringLiteral(" ON (") + alias + u'.' +
                     field.campoChave + QStringLiteral("=A.") + field.campo + u')';
            // A look-up lists two columns, its own and the shown one aliased
            // TABELAORIGEM_MOSTRARCAMPO, e.g. T1.NOME AS CLIENTES_NOME. The VISIVEL and key checks
            // apply only to the last branch.
            columns << QStringLiteral("A.") + field.campo
                    << alias + u'.' + field.mostrarCampo + QStringLiteral(" AS ") + field.tabelaOrigem +
                           u'_' + field.mostrarCampo;
        } else if (field.tipo == QLatin1String("DINHEIRO")) {
            columns << QStringLiteral("CAST(A.") + field.campo + QStringLiteral(" as NUMERIC(12,2)) AS ") +
                           field.campo;
        } else if (field.visivel != QLatin1String("N") && field.campo != key) {
            columns << QStringLiteral("A.") + field.campo;
        }
    }
    // Without listed columns the key stands alone (no dangling comma).
    columns.prepend(QStringLiteral("A.") + key);
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ") +
           table + QStringLiteral(" A ") + joins;
}

QString OptimisedQuery::forCurrentBlock(TDados &dados)
{
    RowSet &tabelas = dados.Tabelas();
    if (!tabelas.isOpen() || tabelas.currentRow() < 0)
        return QString();
    // The stored statement of the grid: its third line leaves the audit rows
    // out, its order line is one of a fixed few (never typed text).
    const QStringList lines = dados.Campos().selectLines();
    // QStringList::value gives an empty string for an index past the end, so a stored statement
    // with fewer lines adds nothing there.
    const RowSetDefinition &definition = RowSetDefinitions::byName(QStringLiteral("Campos"));
    FirebirdStatement query(
        dados.TransBancoProjeto(),
        QStringLiteral("SELECT CAMPO, TIPO, MARCADO1, OBRIGATORIO, VISIVEL, CHAVEPRIMARIA, "
                       "TABELAORIGEM, CAMPOCHAVE, MOSTRARCAMPO FROM CAMPOS WHERE TABELA = :TABELA ") +
            lines.value(definition.filterLine + 1) + u' ' + lines.value(definition.orderLine));
    // The field rows are keyed by the block's INDICE, not by its table name.
    query.setParameter(QStringLiteral("TABELA"), tabelas.value(QStringLiteral("INDICE")));
    query.execute();
    QList<Field> fields;
    while (query.next()) {
        Field field;
        // The pointer order must match the select's column order, as values are taken by position.
        QString *targets[] = {&field.campo,        &field.tipo,       &field.marcado1,
                              &field.obrigatorio,  &field.visivel,    &field.chavePrimaria,
                              &field.tabelaOrigem, &field.campoChave, &field.mostrarCampo};
        int column = 0;
        for (QString *target : targets)
            *target = query.value(column++).toString().trimmed();
        fields << field;
    }
    return text(tabelas.value(QStringLiteral("NOME")).toString().trimmed(), fields);
}
