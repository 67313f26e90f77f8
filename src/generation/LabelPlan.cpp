/*
 * Works out what a wristband label page needs from the page snapshot: its table block, the cells
 * to print, and a query for one record. The label print styles come from styles().
 */
#include "generation/LabelPlan.h"

#include "generation/GeneratedSqlNames.h"
#include "generation/ReportQuery.h"

bool LabelPlan::read(const PageSnapshot &page, QString *refusal)
{
    // Only the first active block is taken; the !block test keeps it once it is set.
    for (const PageBlock &candidate : page.blocks)
        if (candidate.isActive() && !block)
            block = &candidate;
    GeneratedSqlNames names;
    if (block) {
        names.require(block->name(), QStringLiteral("tabela"));
        for (const RepositoryRow &field : ReportQuery::listedFields(*block)) {
            const int linha = field.integer(QStringLiteral("LINHA"));
            if (linha < 1 || linha > 3)
                break;
            names.require(field.trimmed(QStringLiteral("CAMPO")), QStringLiteral("campo"));
            cells << field;
        }
    }
    // With no active block the fixed message is used. Otherwise the refusal carries the name
    // check's own message.
    if (!block || !names.valid()) {
        if (refusal)
            *refusal = block ? names.message() : QStringLiteral("A página não tem tabela ativa para a etiqueta.");
        return false;
    }
    // Any ORDER BY and everything after it is cut off before the key filter is appended. For
    // example, "SELECT * FROM PAC A ORDER BY NOME" becomes "SELECT * FROM PAC A  WHERE A.ID = ?".
    // A blank STRINGSQL uses "SELECT * FROM <table> A" instead.
    sql = block->row.trimmed(QStringLiteral("STRINGSQL"));
    if (sql.isEmpty())
        sql = QStringLiteral("SELECT * FROM ") + block->name() + QStringLiteral(" A");
    const int order = sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
    if (order >= 0)
        sql = sql.left(order);
    sql += QStringLiteral(" WHERE A.ID = ?");
    return true;
}

// The page is 40 cm by 3.5 cm with no margin. Each label after the first starts a new printed
// page, and in print the background is white and .d-print-none elements are hidden.
QStringList LabelPlan::styles()
{
    return {QStringLiteral("    <style>"),
            QStringLiteral("        html, body { font-family: Sora, Arial, sans-serif; margin: 0; padding: 0; display: flex; "
                           "flex-direction: column; align-items: center; justify-content: center; background: #f0f0f0; height: 100%; }"),
            QStringLiteral("        @page { size: 40cm 3.5cm; margin: 0; }"),
            QStringLiteral("        .pulseira { width: 29cm; height: 2.5cm; background: white; margin: 0.5cm auto; display: flex; "
                           "align-items: center; justify-content: center; overflow: hidden; }"),
            QStringLiteral("        .pulseira + .pulseira { break-before: page; page-break-before: always; }"),
            QStringLiteral("        .info { display: flex; flex-direction: column; align-items: center; margin-bottom: 3px; }"),
            QStringLiteral("        .nome, .id, .data { font-size: 16px; }"),
            QStringLiteral("        .btn-outline-secondary { color: #495057; border-color: #495057; }"),
            QStringLiteral("        .pulseira td { padding: 0 8px; vertical-align: middle; }"),
            QStringLiteral("        @media print { html, body { background: white; display: block; height: auto; } "
                           ".pulseira { margin: 0.5cm auto 0; } .d-print-none { display: none !important; } }"),
            QStringLiteral("    </style>")};
}
