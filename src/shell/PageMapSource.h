#pragma once

#include "shell/PageMapLayout.h"

#include <QList>
#include <QVariant>

class RowSet;
class TDados;

// What the visual map is drawn from: the rows of the page list as the
// workspace has filtered it (project, system, search), and the active menu
// entries of the project and system (of the whole project before a system
// is chosen). The page list's cursor is not moved.
namespace PageMapSource {

QList<PageMapLayout::Page> pages(RowSet &paginas);
QList<PageMapLayout::MenuEntry> menuEntries(TDados &dados, const QVariant &project, const QVariant &system);
QList<PageMapLayout::Button> buttons(TDados &dados, const QVariant &system, bool onlySheets);

} // namespace PageMapSource
