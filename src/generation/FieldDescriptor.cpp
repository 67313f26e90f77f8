/*
 * Turns one field row of the repository into an ordered list of key/value entries, which the PHP
 * and ASP writers then render in their own syntax. common() lays out all eighteen keys with the
 * values every kind shares, and entriesFor() overwrites the kind-specific ones in place. form,
 * dialog and dialogLink choose the field name and trim or adjust the list. Each value carries a
 * Kind, so a writer can choose between a quoted literal, raw code or its null word.
 */
#include "generation/FieldDescriptor.h"

#include "generation/FormFields.h"
#include "generation/FormScan.h"
#include "generation/PageSnapshot.h"

using namespace FormFields;

namespace {

using Value = FieldDescriptor::Value;
using Entries = FieldDescriptor::Entries;

Value textOf(const QString &text)
{
    return {Value::Kind::Text, text};
}

Value column(const RepositoryRow &campo, const char *name)
{
    return textOf(text(campo, name));
}

Value number(int value)
{
    return {Value::Kind::Number, QString::number(value)};
}

// A default Value has kind Null and empty text, which the writers print as their null word.
const Value kNull{};

// Lines of the option list of a COMBO, joined with commas inside brackets.
QString comboOptions(const RepositoryRow &campo)
{
    // Line breaks of any style count: "A\r\nB\rC" becomes "[A,B,C]". An empty list gives "[]",
    // because splitting an empty text yields one empty part.
    QString options = text(campo, "VALORPOPUP").trimmed();
    options.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return u'[' + options.split(u'\n').join(u',') + u']';
}

// Every key in its place, filled with the values all kinds share; the
// kind-specific keys are set afterwards.
Entries common(const RepositoryRow &campo, const QString &campoName)
{
    // TAB must stay first, since dialog() and dialogLink() drop it with removeFirst. COLUNA takes
    // its width from COMPRIMENTO and PROPRIEDADE from COLOR, while TABELAORIGEM, CHAVE and LISTAR
    // start as null.
    return {
        {QStringLiteral("TAB"), column(campo, "TABULACAO")},
        {QStringLiteral("GRUPO"), column(campo, "GRUPO")},
        {QStringLiteral("LINHA"), number(integer(campo, "LINHA"))},
        {QStringLiteral("COLUNA"), number(integer(campo, "COMPRIMENTO"))},
        {QStringLiteral("CAMPO"), textOf(campoName)},
        {QStringLiteral("TIPO"), textOf(kind(campo))},
        {QStringLiteral("CAPTION"), column(campo, "TITULO")},
        {QStringLiteral("TAMANHO"), number(integer(campo, "TAMANHO"))},
        {QStringLiteral("OBRIGATORIO"), column(campo, "OBRIGATORIO")},
        {QStringLiteral("TABELAORIGEM"), kNull},
        {QStringLiteral("CHAVE"), kNull},
        {QStringLiteral("LISTAR"), kNull},
        {QStringLiteral("LEITURA"), column(campo, "LEITURASOMENTE")},
        {QStringLiteral("PESQUISA"), column(campo, "PESQUISA")},
        {QStringLiteral("EVENTO"), textOf(eventText(campo))},
        {QStringLiteral("VALORPADRAO"), column(campo, "VALORPADRAO")},
        {QStringLiteral("PROPRIEDADE"), column(campo, "COLOR")},
        {QStringLiteral("SEXO"), column(campo, "SEXO")},
    };
}

// Overwrites in place so the key order laid down by common() is kept. A key that is not present is
// ignored rather than appended.
void set(Entries &entries, const QString &key, const Value &value)
{
    for (auto &entry : entries) {
        if (entry.first == key)
            entry.second = value;
    }
}

void setLookup(Entries &entries, const RepositoryRow &campo)
{
    set(entries, QStringLiteral("TABELAORIGEM"), column(campo, "TABELAORIGEM"));
    set(entries, QStringLiteral("CHAVE"), column(campo, "CAMPOCHAVE"));
    set(entries, QStringLiteral("LISTAR"), column(campo, "MOSTRARCAMPO"));
}

// The kind-specific values, the same on the form and in the dialogs (a
// dialog's lists and fixed choices need their sources as much as the form's).
Entries entriesFor(const PageBlock &block, const RepositoryRow &campo, const QString &campoName)
{
    Entries entries = common(campo, campoName);
    // FOTO points TABELAORIGEM at the block's own table, with CHAVE defaulting to BMP and LISTAR
    // to the text "null" (a quoted literal, not the Null kind). COMBO stores its option list, and
    // numeric kinds keep CHAVE null unless CAMPOCHAVE is filled. Kinds matched by no branch keep
    // the common values.
    const QString k = kind(campo);
    if (k == QLatin1String("LISTAPROC") || k == QLatin1String("LISTAPROC2")) {
        // Procedure lists also take the record's agreement as their default value, which each
        // writer renders as its own variable.
        setLookup(entries, campo);
        set(entries, QStringLiteral("VALORPADRAO"), {Value::Kind::Convenio, QString()});
    } else if (k == QLatin1String("LISTAPAC")) {
        setLookup(entries, campo);
    } else if (k == QLatin1String("FOTO")) {
        set(entries, QStringLiteral("TABELAORIGEM"), textOf(block.name()));
        set(entries, QStringLiteral("CHAVE"),
            textOf(blank(campo, "CAMPOCHAVE") ? QStringLiteral("BMP") : text(campo, "CAMPOCHAVE")));
        set(entries, QStringLiteral("LISTAR"),
            textOf(blank(campo, "MOSTRARCAMPO") ? QStringLiteral("null") : text(campo, "MOSTRARCAMPO")));
    } else if (k == QLatin1String("COMBO")) {
        set(entries, QStringLiteral("TABELAORIGEM"), textOf(comboOptions(campo)));
    } else if (k == QLatin1String("LISTA") || k == QLatin1String("SELECTPICKER")) {
        // An incomplete source for LISTA or SELECTPICKER refuses the whole form. The thrown
        // FormRefusal propagates to the caller of form() or dialog().
        const QString problem = lookupProblem(campo);
        if (!problem.isEmpty())
            throw FormRefusal(problem);
        // For these kinds PROPRIEDADE prefers DISPLAYFORMAT and falls back to COLOR when it is
        // blank.
        setLookup(entries, campo);
        // MASCARAS is the list's limiter ("Limitador") for these kinds.
        set(entries, QStringLiteral("PESQUISA"), column(campo, "MASCARAS"));
        set(entries, QStringLiteral("PROPRIEDADE"),
            column(campo, blank(campo, "DISPLAYFORMAT") ? "COLOR" : "DISPLAYFORMAT"));
    } else if (isNumeric(k)) {
        set(entries, QStringLiteral("CHAVE"),
            blank(campo, "CAMPOCHAVE") ? kNull : column(campo, "CAMPOCHAVE"));
    }
    return entries;
}

} // namespace

FieldDescriptor::Entries FieldDescriptor::form(const PageBlock &block, const RepositoryRow &campo)
{
    return entriesFor(block, campo, name(campo));
}

FieldDescriptor::Entries FieldDescriptor::dialog(const PageBlock &block, const RepositoryRow &campo, int n)
{
    // Suffixing keeps dialog fields distinct from the form's: field NOME in dialog 2 is named
    // NOME2. removeFirst then drops TAB.
    Entries entries = entriesFor(block, campo, name(campo) + QString::number(n));
    entries.removeFirst();
    return entries;
}

FieldDescriptor::Entries FieldDescriptor::dialogLink(const RepositoryRow &campo, int n,
                                                     const QString &masterValue)
{
    // Built from common() only, so no kind-specific values and no refusal apply. The field is
    // forced to hidden, and its default is the master's value written as code rather than quoted.
    Entries entries = common(campo, name(campo) + QString::number(n));
    entries.removeFirst();
    set(entries, QStringLiteral("TIPO"), textOf(QStringLiteral("OCULTO")));
    set(entries, QStringLiteral("VALORPADRAO"), {Value::Kind::Expression, masterValue});
    return entries;
}
