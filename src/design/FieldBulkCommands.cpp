/*
 * Implements the field grid's copy-down, flag and "Ajustes" commands. Each one is a change
 * function handed to a single FieldBulkRun over `Campos`. copyDown starts at the row after the
 * current one. The flag and Ajustes commands first widen `Campos` to the whole current block and
 * start at row 0. Ajustes reads DOMINIOCAMPO once into a hash, keyed by the name with trailing
 * blanks cut, before the run starts, so the change function only does lookups. A change function
 * returns an empty list for a row it leaves alone, and the run then skips that row.
 */
#include "design/FieldBulkCommands.h"

#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

#include <QHash>

namespace {

const QString kCampo = QStringLiteral("CAMPO");

// Null, empty and blank-only text all count as no value. For example, "  " is blank, both as a
// source value and in a target row.
bool isBlank(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// Names as Firebird compares them: trailing blanks do not count.
QString nameKey(const QVariant &name)
{
    QString text = name.toString();
    // Only spaces are cut, and only at the end: "ABC  " and "ABC" give one key, while leading
    // blanks still count.
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

const QString FieldBulkCommands::copyTabCaption = QStringLiteral("Replicar no registros abaixo (Tab)");
const QString FieldBulkCommands::copyGroupCaption = QStringLiteral("Replicar no registros abaixo (Grupo)");
const QString FieldBulkCommands::ajustesCaption = QStringLiteral("Ajustes");

// Built on the first call and returned by reference afterwards, so the captions and columns stay
// put for the whole program run.
const QList<FieldBulkCommands::Flag> &FieldBulkCommands::flags()
{
    static const QList<Flag> list{
        {QStringLiteral("Selecionar Todos Campos como Listagem = S"), QStringLiteral("MARCADO"),
         QStringLiteral("S"), true},
        {QStringLiteral("Selecionar Todos Campos como Listagem = N"), QStringLiteral("MARCADO"),
         QStringLiteral("N"), false},
        {QStringLiteral("Selecionar Todos Campos como Inclusão = S"), QStringLiteral("INCLUIR"),
         QStringLiteral("S"), false},
        {QStringLiteral("Selecionar Todos Campos como Inclusão = N"), QStringLiteral("INCLUIR"),
         QStringLiteral("N"), false},
        {QStringLiteral("Selecionar Todos Campos como Edição = S"), QStringLiteral("MARCADO1"),
         QStringLiteral("S"), false},
        {QStringLiteral("Selecionar Todos Campos como Edição = N"), QStringLiteral("MARCADO1"),
         QStringLiteral("N"), false},
    };
    return list;
}

FieldBulkRun::Result FieldBulkCommands::copyDown(const QString &column, const QString &caption)
{
    RowSet &rows = m_dados.Campos();
    // With no open rowset or no current row, the result is the default: Done, nothing changed, no
    // message.
    if (!rows.isOpen() || rows.currentRow() < 0)
        return {};
    const QVariant value = rows.value(column);
    // A blank source value would change nothing, so no run or transaction is started.
    if (isBlank(value))
        return {};
    // Example: on current row 2 with TABULACAO "1", rows 3 onward that are blank get "1", and rows
    // holding any value return no values, so they are neither written nor counted.
    return FieldBulkRun(m_dados, caption).run(rows.currentRow() + 1, [&](const RowSet &set, int row) {
        return isBlank(set.valueAt(row, column)) ? FieldBulkRun::Values{{column, value}}
                                                 : FieldBulkRun::Values{};
    });
}

FieldBulkRun::Result FieldBulkCommands::replicarTabulacao()
{
    return copyDown(QStringLiteral("TABULACAO"), copyTabCaption);
}

FieldBulkRun::Result FieldBulkCommands::replicarGrupo()
{
    return copyDown(QStringLiteral("GRUPO"), copyGroupCaption);
}

FieldBulkRun::Result FieldBulkCommands::selecionarTodos(const Flag &flag)
{
    FieldBulkRun run(m_dados, flag.caption);
    run.selectCurrentBlock();
    return run.run(0, [&](const RowSet &rows, int row) {
        const QString current = rows.valueAt(row, flag.column).toString();
        // With onlyFromN, only "N" becomes the value, so "G1" stays. Otherwise every row whose
        // value differs is written, and rows that already hold it are left out of the count.
        const bool changes = flag.onlyFromN ? current == QLatin1String("N") : current != flag.value;
        return changes ? FieldBulkRun::Values{{flag.column, flag.value}} : FieldBulkRun::Values{};
    });
}

FieldBulkRun::Result FieldBulkCommands::ajustes()
{
    // The registry is small: read once, not once per field.
    QHash<QString, FieldBulkRun::Values> domains;
    {
        FirebirdStatement query(
            m_dados.TransBancoProjeto(),
            QStringLiteral("SELECT CAMPO, TITULO, TIPO, TABELAORIGEM, MOSTRARCAMPO, CAMPOCHAVE, "
                           "TAMANHO FROM DOMINIOCAMPO ORDER BY INDICE"));
        query.execute();
        while (query.next()) {
            const QString name = nameKey(query.value(0));
            // The query is ordered by INDICE, so when a name occurs twice, the registry row with
            // the lowest INDICE is the one used.
            if (domains.contains(name))
                continue;
            FieldBulkRun::Values values;
            for (const char *column : {"TITULO", "TIPO", "TABELAORIGEM", "MOSTRARCAMPO", "CAMPOCHAVE"})
                values.append({QLatin1String(column), query.value(QLatin1String(column))});
            // The five other columns go in even when null. ifDifferent writes the whole list once
            // any column differs, so a null registry TITULO then replaces the field's title.
            if (!isBlank(query.value(QStringLiteral("TAMANHO"))))
                values.append({QStringLiteral("COMPRIMENTO"), query.value(QStringLiteral("TAMANHO"))});
            domains.insert(name, values);
        }
    }
    FieldBulkRun run(m_dados, ajustesCaption);
    run.selectCurrentBlock();
    return run.run(0, [&](const RowSet &rows, int row) {
        // Both sides are keyed with trailing blanks cut. Fields whose name has no registry row get
        // no values.
        const auto domain = domains.constFind(nameKey(rows.valueAt(row, kCampo)));
        return domain == domains.constEnd() ? FieldBulkRun::Values{}
                                            : FieldBulkRun::ifDifferent(rows, row, *domain);
    });
}
