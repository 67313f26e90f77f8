/*
 * Adds two computed columns to the repository row sets and measures form lines. install registers
 * TemEvento on Campos and TOTAL on Tabelas. It also sets the post and delete hooks of Campos to
 * recalculate Tabelas, so a block's total follows its fields. TOTAL and lineWidth both sum
 * COMPRIMENTO over CAMPOS through the rule context's queries. The TOTAL column and the hooks hold
 * this, so the object must outlive those row sets.
 */
#include "repository/CalculatedColumns.h"

#include "repository/RowSet.h"
#include "repository/RuleContext.h"

namespace {

constexpr const char *eventColumns[] = {
    "ONFOCUS",    "ONBLUR",      "ONSELECT",   "ONCHANGE",    "ONLOAD",    "ONUNLOAD",
    "ONCLICK",    "ONMOUSEOVER", "ONMOUSEOUT", "ONMOUSEMOVE", "ONMOUSEUP", "ONMOUSEDOWN",
    "ONDBLCLICK", "ONKEYPRESS",  "ONKEYDOWN",  "ONKEYUP",     "ONINPUT"};

const QString sheetPage = QStringLiteral("Ficha (Banco de Dados)");

} // namespace

void CalculatedColumns::install()
{
    m_context.rowSet(QStringLiteral("Campos")).addCalculatedColumn(QStringLiteral("TemEvento"), temEvento);
    m_context.rowSet(QStringLiteral("Tabelas"))
        .addCalculatedColumn(QStringLiteral("TOTAL"),
                             [this](const RowSet &rows, int row) { return total(rows, row); });

    // A field posted or deleted changes its block's total.
    RowSetHooks &campos = m_context.rowSet(QStringLiteral("Campos")).hooks();
    // A closed Tabelas is skipped, so the hook never recalculates an unopened row set.
    const auto recalculateTotals = [this](RowSet &) {
        RowSet &tabelas = m_context.rowSet(QStringLiteral("Tabelas"));
        if (tabelas.isOpen())
            tabelas.recalculate();
    };
    campos.afterPost = recalculateTotals;
    campos.afterDelete = recalculateTotals;
}

QVariant CalculatedColumns::temEvento(const RowSet &campos, int row)
{
    // Any non-empty text in one of the 17 event columns gives "S". The text is not trimmed, so
    // blanks alone also count as code.
    for (const char *column : eventColumns) {
        if (!campos.valueAt(row, QString::fromLatin1(column)).toString().isEmpty())
            return QStringLiteral("S");
    }
    return QStringLiteral("N");
}

// Not for a block still being inserted, nor for one without a key.
QVariant CalculatedColumns::total(const RowSet &tabelas, int row)
{
    if (tabelas.state() == RowSet::State::Insert && row == tabelas.currentRow())
        return {};
    const QVariant block = tabelas.valueAt(row, QStringLiteral("INDICE"));
    if (block.isNull())
        return {};
    // COALESCE gives 0 for a block with no marked fields; marked widths 3, 4 and 5 give 12.
    return m_context
        .queryValue(QStringLiteral("SELECT COALESCE(SUM(COMPRIMENTO), 0) FROM CAMPOS "
                                   "WHERE PAGINA = :PAGINA AND TABELA = :TABELA AND MARCADO = 'S'"),
                    {{QStringLiteral("PAGINA"), tabelas.valueAt(row, QStringLiteral("PAGINA"))},
                     {QStringLiteral("TABELA"), block}})
        .toInt();
}

// Fields of the same block, line and group (fields without a group count
// too), hidden fields left out; a sheet page lays out its listed fields,
// every other kind the fields of its edit form.
std::optional<CalculatedColumns::LineWidth> CalculatedColumns::lineWidth()
{
    RowSet &campos = m_context.rowSet(QStringLiteral("Campos"));
    // Needs an open row set with a current row and a non-null LINHA.
    if (!campos.isOpen() || campos.currentRow() < 0)
        return std::nullopt;
    const QVariant line = campos.value(QStringLiteral("LINHA"));
    if (line.isNull())
        return std::nullopt;
    const QVariant page = campos.value(QStringLiteral("PAGINA"));
    const QString group = campos.value(QStringLiteral("GRUPO")).toString().trimmed();
    // The page's TIPO decides which flag marks a field as shown: MARCADO on sheet pages, MARCADO1
    // on all others. Only these two names are put into the SQL text.
    const bool sheet = m_context.pageValue(page, QStringLiteral("TIPO")).toString() == sheetPage;
    const QString shown = sheet ? QStringLiteral("MARCADO") : QStringLiteral("MARCADO1");
    // A group made of blanks is stored as NULL.
    const QVariant total = m_context.queryValue(
        QStringLiteral(
            "SELECT COALESCE(SUM(COMPRIMENTO), 0) FROM CAMPOS WHERE PAGINA = :PAGINA AND TABELA = :TABELA "
            "AND LINHA = :LINHA AND (GRUPO = :GRUPO OR GRUPO IS NULL) "
            "AND (TIPO IS NULL OR TIPO <> 'OCULTO') AND %1 = 'S'")
            .arg(shown),
        {{QStringLiteral("PAGINA"), page},
         {QStringLiteral("TABELA"), campos.value(QStringLiteral("TABELA"))},
         {QStringLiteral("LINHA"), line},
         {QStringLiteral("GRUPO"), group.isEmpty() ? QVariant() : QVariant(group)}});
    // Shown widths 6 and 7 on one line give 13, which exceedsGrid reports.
    return LineWidth{total.toInt()};
}
