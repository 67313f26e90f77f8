#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The columns of the workspace's grids, in their order: which row-set
// column each shows, under which caption, and how. A column is named by its
// id, which is the row-set column except where one column is shown twice
// (the kind icon "X" beside "Tipo").
struct GridColumn
{
    enum class Look {
        Text,       // the value
        KindIcon,   // a picture for the field's kind (TIPO)
        Microphone, // a microphone picture when the flag is "S"
    };

    QString id;
    QString column; // row-set column
    QString caption;
    bool editable = true;
    Look look = Look::Text;
    bool shown = true; // false: kept in the grid but hidden
};

namespace WorkspaceGridColumns {

QList<GridColumn> pageGrid();   // the page list beside the map
QList<GridColumn> blockGrid();  // table blocks of the page
QList<GridColumn> fieldGrid();  // field rows of the block
QList<GridColumn> systemGrid(); // systems of the project
QList<GridColumn> menuGrid();   // MENU items
QList<GridColumn> sideMenuGrid();
QList<GridColumn> functionGrid();
QList<GridColumn> verticalMenuGrid();
QList<GridColumn> buttonGrid();

// Ids of the columns from `from` to `to` (both included) of a grid.
QStringList span(const QList<GridColumn> &grid, const QString &from, const QString &to);

} // namespace WorkspaceGridColumns

// Which columns of the block and field grids a page kind hides (every
// other column is shown).
namespace PageKindColumns {

QStringList hiddenBlockColumns(const QString &kind);
QStringList hiddenFieldColumns(const QString &kind);

} // namespace PageKindColumns
