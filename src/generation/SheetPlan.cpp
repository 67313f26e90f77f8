/*
 * Builds the record sheet plan for a page. read takes the page's first active master, turns each
 * marked field row into a Field, and notes whether any field has a group. It then takes the first
 * active detail block and checks the master table and detail names through one GeneratedSqlNames
 * collector, refusing the page on the first problem. values later renders one Field as eleven
 * script values, with the quoting and null word supplied by the language writing the sheet.
 */
#include "generation/SheetPlan.h"

#include "generation/FormScan.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/ReportDetailList.h"

#include <QRegularExpression>

QStringList SheetPlan::Field::values(const std::function<QString(const QString &)> &quote, const QString &null) const
{
    // Only origem, chave and listar fall back to null; grupo, campo, tipo, caption and obrigatorio
    // are always passed through quote, even when empty.
    const auto orNull = [&](const QString &value) { return value.isEmpty() ? null : quote(value); };
    return {quote(grupo),       QString::number(linha), QString::number(coluna), quote(campo),
            quote(tipo),        quote(caption),         QString::number(tamanho), quote(obrigatorio),
            orNull(origem),     orNull(chave),          orNull(listar)};
}

bool SheetPlan::read(const PageSnapshot &page, QString *refusal)
{
    auto refuse = [refusal](const QString &message) {
        if (refusal)
            *refusal = message;
        return false;
    };
    master = page.firstActiveMaster();
    if (!master)
        return refuse(QStringLiteral("A página não tem tabela mestre ativa para a ficha."));
    GeneratedSqlNames names;
    names.require(master->name(), QStringLiteral("tabela"));
    for (const RepositoryRow &row : master->fields) {
        // A row goes onto the sheet only when MARCADO is non-blank and not "N", so a blank flag
        // counts as unmarked.
        if (row.is(QStringLiteral("MARCADO"), QStringLiteral("N")) || row.trimmed(QStringLiteral("MARCADO")).isEmpty())
            continue;
        Field field;
        field.grupo = row.trimmed(QStringLiteral("GRUPO"));
        field.linha = row.integer(QStringLiteral("LINHA"));
        // The width is clamped to 1..12, with 12 as the fallback: 0 becomes 1 and 20 becomes 12.
        field.coluna = qBound(1, row.integer(QStringLiteral("COMPRIMENTO"), 12), 12);
        field.campo = row.trimmed(QStringLiteral("CAMPO"));
        field.tipo = row.trimmed(QStringLiteral("TIPO"));
        field.caption = row.trimmed(QStringLiteral("TITULO"));
        field.tamanho = row.integer(QStringLiteral("TAMANHO"));
        field.obrigatorio = row.trimmed(QStringLiteral("OBRIGATORIO"));
        if (field.tipo == QLatin1String("COMBO")) {
            // Options split on CRLF, LF or CR with empty lines dropped, so "A\r\nB\n\nC" becomes
            // "[A,B,C]"; options are joined unquoted.
            const QStringList options =
                row.text(QStringLiteral("VALORPOPUP")).split(QRegularExpression(QStringLiteral("\\r?\\n|\\r")), Qt::SkipEmptyParts);
            field.origem = u'[' + options.join(u',') + u']';
        } else if (field.tipo == QLatin1String("LISTA")) {
            field.origem = row.trimmed(QStringLiteral("TABELAORIGEM"));
            field.chave = row.trimmed(QStringLiteral("CAMPOCHAVE"));
            field.listar = row.trimmed(QStringLiteral("MOSTRARCAMPO"));
        }
        fields << field;
        // Becomes true once any included field has a non-empty group and then stays true.
        groups = groups || !field.grupo.isEmpty();
    }
    const QList<const PageBlock *> details = page.activeDetails();
    detail = details.isEmpty() ? nullptr : details.first(); // the sheet lists its first detail block
    // The detail query text is discarded; the call only registers the detail's names in names, or
    // throws FormRefusal, which becomes the refusal.
    try {
        if (detail)
            ReportDetailList::query(*detail, QString(), names);
    } catch (const FormRefusal &refusalError) {
        return refuse(refusalError.message() + QStringLiteral("\rImpossivel Prosseguir"));
    }
    // The master table name required above is judged here, after any detail refusal has already
    // returned.
    if (!names.valid())
        return refuse(names.message());
    return true;
}
