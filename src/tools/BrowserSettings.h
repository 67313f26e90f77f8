#pragma once

#include <QString>

class RowSet;

// The workstation configuration (the first CONFIGURACAO row): the programs
// of the external browsers the preview buttons start.
namespace BrowserSettings {

// The first row, made (INDICE 1) when the table has none, so that the
// configuration window always has a row to edit. False when a rule refused.
bool ensureRow(RowSet &configuracao);
// A file picker's choice: the column takes the path (the row edited first
// when only browsed) and is posted.
bool setPath(RowSet &configuracao, const QString &column, const QString &path);
// "Gravar as Configurações": a pending edit is posted.
bool save(RowSet &configuracao);

} // namespace BrowserSettings
