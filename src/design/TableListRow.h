#pragma once

#include <QString>

// One line of a table list of the source or destination tab: the table, and
// when "Contar Registros" is ticked its record count and its GEN_ generator's
// value (empty when the table has no such generator). A generator behind the
// record count is marked "***": new keys from it would collide with rows
// already there.
struct TableListRow
{
    QString name;
    QString recordCount;
    QString generatorValue;
};
