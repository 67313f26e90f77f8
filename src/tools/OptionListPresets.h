#pragma once

#include <QList>
#include <QString>

class RowSet;

// The ready-made option lists of the option-list editor ("Tabela PopUp"):
// VALORPOPUP holds one option per line (the generators read any line break).
namespace OptionListPresets {

struct Preset
{
    QString caption; // the pop-up menu's entry
    QString text;    // the whole VALORPOPUP
};

// "Unidade da Federação (UF)" (the 27 units, a line break after each),
// "Grau de Parentesco", "Estado Civil".
const QList<Preset> &all();

// The current field row (edited when only browsed) takes the preset as its
// VALORPOPUP; the row stays in edit until "&Ok" posts it.
bool apply(RowSet &campos, const Preset &preset);

} // namespace OptionListPresets
