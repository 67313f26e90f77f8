/*
 * Collects the page-wide facts the record form needs in one pass, and checks the names used in its
 * statements. of() walks every active block; flags are ORed from fields with MARCADO1 "S",
 * dateFilter from master fields named CURRENT_DATE, and detail blocks' link fields are validated
 * and recorded. Groups and the primary key are then taken from the first block alone.
 * requireSqlNames reads primaryKey and links, so it needs a scan built by of() from the same page.
 * Both signal failure only by throwing FormRefusal.
 */
#include "generation/FormScan.h"

#include "generation/FormFields.h"
#include "generation/GeneratedSqlNames.h"
#include "generation/PageSnapshot.h"

using namespace FormFields;

namespace {

bool isSexKind(const QString &kind)
{
    // Both spellings count as a sex field.
    return kind == QLatin1String("SEXO") || kind == QLatin1String("SEXO(M/F/A)");
}

// The block's link field, checked: a lookup list or a field on the form
// cannot be the link, since the dialog writes it as a hidden input itself.
void scanLink(const PageBlock &block, FormScan &scan)
{
    // Every usable field with a LIGACAO is checked, so a second link field can still refuse the
    // page, but only the first one found per block is stored below.
    for (const RepositoryRow &campo : block.fields) {
        if (!usable(campo) || blank(campo, "LIGACAO"))
            continue;
        if (kind(campo) == QLatin1String("LISTA"))
            throw FormRefusal(QStringLiteral("Campo ") + name(campo) +
                              QStringLiteral(", Tipo \"Ligação\" não pode ser tipo LISTA"));
        if (is(campo, "MARCADO1", "S"))
            throw FormRefusal(QStringLiteral("Campo ") + name(campo) +
                              QStringLiteral(", propriedade Manipulação não pode ser \"S\""));
        if (!scan.links.contains(&block))
            scan.links.insert(&block, {name(campo), trimmed(campo, "LIGACAO").toUpper(),
                                       kind(campo) == QLatin1String("OCULTO")});
    }
}

} // namespace

QString FormScan::keyOf(const PageBlock &block)
{
    // Normally the block's first field is its key; when the tabs put another
    // field first, the field marked as key still names it, since a record
    // query without a key column would fail on every request.
    for (const RepositoryRow &campo : block.fields) {
        // The first usable field marked CHAVEPRIMARIA "S" wins, wherever it sits in the block.
        if (usable(campo) && is(campo, "CHAVEPRIMARIA", "S"))
            return name(campo);
    }
    // With no usable field marked as key, ID is assumed.
    return QStringLiteral("ID");
}

FormScan FormScan::of(const PageSnapshot &page)
{
    FormScan scan;
    for (const PageBlock &block : page.blocks) {
        if (!block.isActive())
            continue;
        for (const RepositoryRow &campo : block.fields) {
            if (!usable(campo))
                continue;
            // Checked before the MARCADO1 filter, so a CURRENT_DATE field sets dateFilter even
            // when it is not on the form.
            if (block.isMaster() && name(campo) == QLatin1String("CURRENT_DATE"))
                scan.dateFilter = true;
            if (!is(campo, "MARCADO1", "S"))
                continue;
            const QString k = kind(campo);
            // Each flag is ORed, so once set it stays set and the order of blocks and fields does
            // not matter.
            scan.insertFilter = scan.insertFilter || is(campo, "INCLUIR", "N");
            scan.tabs = scan.tabs || !blank(campo, "TABULACAO");
            scan.aiQuestions = scan.aiQuestions || is(campo, "PERGUNTAIA", "S");
            // Sex fields need the select styling too.
            scan.selectStyling = scan.selectStyling || k == QLatin1String("SELECTPICKER") || isSexKind(k);
            scan.calendar = scan.calendar || k == QLatin1String("CALENDARIO");
            // Only F or M restrict a field; A or any other value leaves sexRule unchanged.
            scan.sexRule = scan.sexRule || is(campo, "SEXO", "F") || is(campo, "SEXO", "M");
        }
        if (!block.isMaster())
            scanLink(block, scan);
    }

    // Without any block the scan returns with default flags and an empty primaryKey.
    const PageBlock *master = page.firstBlock();
    if (!master)
        return scan;
    for (const RepositoryRow &campo : master->fields) {
        // Uses onForm rather than MARCADO1, so groups depend on a different test than the flags
        // above.
        if (onForm(campo) && !blank(campo, "GRUPO"))
            scan.groups = true;
    }
    scan.primaryKey = keyOf(*master);
    return scan;
}

const FormScan::Link *FormScan::linkOf(const PageBlock *block) const
{
    const auto found = links.constFind(block);
    // The returned pointer points into links and stays valid only while links is not modified.
    return found == links.constEnd() ? nullptr : &found.value();
}

void FormScan::requireSqlNames(const PageSnapshot &page) const
{
    GeneratedSqlNames names;
    const PageBlock &master = *page.firstBlock();
    names.require(master.name(), QStringLiteral("Tabela"));
    names.require(primaryKey, QStringLiteral("Chave primária"));
    for (const PageBlock *block : page.activeDetails()) {
        names.require(block->name(), QStringLiteral("Tabela"));
        names.require(FormScan::keyOf(*block), QStringLiteral("Chave primária"));
        if (const FormScan::Link *link = linkOf(block)) {
            names.require(link->campo, QStringLiteral("Campo"));
            if (link->hidden)
                names.require(link->ligacao, QStringLiteral("Campo"));
        }
        for (const RepositoryRow &campo : block->fields) {
            // Fields off the form in both ways, and VIRTUAL fields, are skipped before any name is
            // required.
            if (!usable(campo) || (is(campo, "MARCADO", "N") && !is(campo, "MARCADO1", "S")) ||
                kind(campo) == QLatin1String("VIRTUAL"))
                continue;
            names.require(name(campo), QStringLiteral("Campo"));
            // Lookup fields also need their source table, key column and shown column.
            if (isLookup(kind(campo))) {
                names.require(trimmed(campo, "TABELAORIGEM"), QStringLiteral("Tabela"));
                names.require(trimmed(campo, "CAMPOCHAVE"), QStringLiteral("Campo"));
                names.require(trimmed(campo, "MOSTRARCAMPO"), QStringLiteral("Campo"));
            }
        }
    }
    // The throw comes only after every require call, with the message from names.
    if (!names.valid())
        throw FormRefusal(names.message());
}
