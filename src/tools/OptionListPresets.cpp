/*
 * Holds three fixed option lists and writes one of them into the VALORPOPUP of the current field
 * row; all builds the lists once, and apply takes one of its entries.
 */
#include "tools/OptionListPresets.h"

#include "repository/RowSet.h"

#include <QStringList>

namespace OptionListPresets {

namespace {

QString lines(const QStringList &options, bool breakAfterLast)
{
    // Options are separated by line feeds. With breakAfterLast the text also ends in one, so the
    // UF list ends "SP\nTO\n" while the other lists end on their last option.
    QString text = options.join(u'\n');
    if (breakAfterLast)
        text += u'\n';
    return text;
}

} // namespace

const QList<Preset> &all()
{
    // The lists are built on the first call only and kept for the rest of the program, so the
    // returned reference stays valid and every call sees the same entries in the same order.
    static const QList<Preset> presets{
        {QStringLiteral("Unidade da Federação (UF)"),
         lines({QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
                QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
                QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")},
               true)},
        {QStringLiteral("Grau de Parentesco"),
         lines({QStringLiteral("Titular"), QStringLiteral("Cônjuge"), QStringLiteral("Filho(a)"),
                QStringLiteral("Companheiro(a)"), QStringLiteral("Mãe / Pai"), QStringLiteral("Irmãos"),
                QStringLiteral("Avós"), QStringLiteral("Enteado(a)"), QStringLiteral("Sobrinho(a)"),
                QStringLiteral("Neto(a)"), QStringLiteral("Sogra"), QStringLiteral("Cunhado(a)"),
                QStringLiteral("Ex-Companheiro(a)"), QStringLiteral("Ex-Cônjuge"), QStringLiteral("Tutelado(a)"),
                QStringLiteral("Madrasta"), QStringLiteral("Maior Dependente"),
                QStringLiteral("Ex-Dependente Doença Crônica")},
               false)},
        {QStringLiteral("Estado Civil"),
         lines({QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"), QStringLiteral("Divorciado(a)"),
                QStringLiteral("Sep. Judicial"), QStringLiteral("Outros")},
               false)},
    };
    return presets;
}

bool apply(RowSet &campos, const Preset &preset)
{
    // A row that cannot be put in edit is left untouched and gives false. Otherwise the whole text
    // replaces VALORPOPUP, and nothing here posts it.
    if (campos.edit() != RowSet::Outcome::Done)
        return false;
    return campos.setValue(QStringLiteral("VALORPOPUP"), preset.text) == RowSet::Outcome::Done;
}

} // namespace OptionListPresets
