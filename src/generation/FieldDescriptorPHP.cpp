#include "generation/FieldDescriptorPHP.h"

#include "generation/CodeText.h"
#include "generation/FormFields.h"
#include "generation/FormScan.h"
#include "generation/PageSnapshot.h"

#include <QList>
#include <QPair>

using namespace FormFields;

namespace {

const QString kNull = QStringLiteral("null");

using Entries = QList<QPair<QString, QString>>;

QString quoted(const RepositoryRow &campo, const char *column)
{
    return CodeText::php(text(campo, column));
}

// Lines of the option list of a COMBO, joined with commas inside brackets.
QString comboOptions(const RepositoryRow &campo)
{
    QString options = text(campo, "VALORPOPUP").trimmed();
    options.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return u'[' + options.split(u'\n').join(u',') + u']';
}

// Every key in its place, filled with the values all kinds share; the
// kind-specific keys are set afterwards.
Entries common(const RepositoryRow &campo, const QString &campoName)
{
    return {
        {QStringLiteral("TAB"), quoted(campo, "TABULACAO")},
        {QStringLiteral("GRUPO"), quoted(campo, "GRUPO")},
        {QStringLiteral("LINHA"), QString::number(integer(campo, "LINHA"))},
        {QStringLiteral("COLUNA"), QString::number(integer(campo, "COMPRIMENTO"))},
        {QStringLiteral("CAMPO"), CodeText::php(campoName)},
        {QStringLiteral("TIPO"), CodeText::php(kind(campo))},
        {QStringLiteral("CAPTION"), quoted(campo, "TITULO")},
        {QStringLiteral("TAMANHO"), QString::number(integer(campo, "TAMANHO"))},
        {QStringLiteral("OBRIGATORIO"), quoted(campo, "OBRIGATORIO")},
        {QStringLiteral("TABELAORIGEM"), kNull},
        {QStringLiteral("CHAVE"), kNull},
        {QStringLiteral("LISTAR"), kNull},
        {QStringLiteral("LEITURA"), quoted(campo, "LEITURASOMENTE")},
        {QStringLiteral("PESQUISA"), quoted(campo, "PESQUISA")},
        {QStringLiteral("EVENTO"), CodeText::php(eventText(campo))},
        {QStringLiteral("VALORPADRAO"), quoted(campo, "VALORPADRAO")},
        {QStringLiteral("PROPRIEDADE"), quoted(campo, "COLOR")},
        {QStringLiteral("SEXO"), quoted(campo, "SEXO")},
    };
}

void set(Entries &entries, const QString &key, const QString &value)
{
    for (auto &entry : entries) {
        if (entry.first == key)
            entry.second = value;
    }
}

void setLookup(Entries &entries, const RepositoryRow &campo)
{
    set(entries, QStringLiteral("TABELAORIGEM"), quoted(campo, "TABELAORIGEM"));
    set(entries, QStringLiteral("CHAVE"), quoted(campo, "CAMPOCHAVE"));
    set(entries, QStringLiteral("LISTAR"), quoted(campo, "MOSTRARCAMPO"));
}

// The kind-specific values, the same on the form and in the dialogs.
Entries entriesFor(const PageBlock &block, const RepositoryRow &campo, const QString &campoName)
{
    Entries entries = common(campo, campoName);
    const QString k = kind(campo);
    if (k == QLatin1String("LISTAPROC") || k == QLatin1String("LISTAPROC2")) {
        setLookup(entries, campo);
        // The procedure's argument: the record's agreement.
        set(entries, QStringLiteral("VALORPADRAO"), QStringLiteral("$xConvenio"));
    } else if (k == QLatin1String("LISTAPAC")) {
        setLookup(entries, campo);
    } else if (k == QLatin1String("FOTO")) {
        set(entries, QStringLiteral("TABELAORIGEM"), CodeText::php(block.name()));
        set(entries, QStringLiteral("CHAVE"),
            CodeText::php(blank(campo, "CAMPOCHAVE") ? QStringLiteral("BMP") : text(campo, "CAMPOCHAVE")));
        set(entries, QStringLiteral("LISTAR"),
            CodeText::php(blank(campo, "MOSTRARCAMPO") ? QStringLiteral("null") : text(campo, "MOSTRARCAMPO")));
    } else if (k == QLatin1String("COMBO")) {
        set(entries, QStringLiteral("TABELAORIGEM"), CodeText::php(comboOptions(campo)));
    } else if (k == QLatin1String("LISTA") || k == QLatin1String("SELECTPICKER")) {
        const QString problem = lookupProblem(campo);
        if (!problem.isEmpty())
            throw FormRefusal(problem);
        setLookup(entries, campo);
        // MASCARAS is the list's limiter ("Limitador") for these kinds.
        set(entries, QStringLiteral("PESQUISA"), quoted(campo, "MASCARAS"));
        set(entries, QStringLiteral("PROPRIEDADE"),
            quoted(campo, blank(campo, "DISPLAYFORMAT") ? "COLOR" : "DISPLAYFORMAT"));
    } else if (isNumeric(k)) {
        set(entries, QStringLiteral("CHAVE"), blank(campo, "CAMPOCHAVE") ? kNull : quoted(campo, "CAMPOCHAVE"));
    }
    return entries;
}

QString line(const Entries &entries)
{
    QStringList pairs;
    for (const auto &entry : entries)
        pairs << u'\'' + entry.first + QStringLiteral("'=>") + entry.second;
    return u'[' + pairs.join(QStringLiteral(", ")) + QStringLiteral("],");
}

void dropTab(Entries &entries)
{
    entries.removeFirst();
}

} // namespace

QString FieldDescriptorPHP::form(const PageBlock &block, const RepositoryRow &campo)
{
    return line(entriesFor(block, campo, name(campo)));
}

QString FieldDescriptorPHP::dialog(const PageBlock &block, const RepositoryRow &campo, int n)
{
    Entries entries = entriesFor(block, campo, name(campo) + QString::number(n));
    dropTab(entries);
    return line(entries);
}

QString FieldDescriptorPHP::dialogLink(const RepositoryRow &campo, int n, const QString &masterValue)
{
    Entries entries = common(campo, name(campo) + QString::number(n));
    dropTab(entries);
    set(entries, QStringLiteral("TIPO"), CodeText::php(QStringLiteral("OCULTO")));
    set(entries, QStringLiteral("VALORPADRAO"), masterValue);
    return line(entries);
}

QStringList FieldDescriptorPHP::array(const QString &variable, const QStringList &descriptors)
{
    QStringList lines{variable + QStringLiteral(" = [")};
    for (const QString &descriptor : descriptors)
        lines << QStringLiteral("    ") + descriptor;
    if (descriptors.size() > 0)
        lines.last().chop(1);
    lines << QStringLiteral("];");
    return lines;
}
