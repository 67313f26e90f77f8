/*
 * Reads the menu rows of the current system from the workspace's Menu dataset, opening the dataset
 * first when it is closed.
 */
#include "generation/MenuRow.h"

#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"

QList<MenuRow> MenuRow::current(TDados &dados)
{
    RowSet &menu = dados.Menu();
    if (!menu.isOpen()) {
        RowSet &sistemas = dados.Sistema();
        if (!sistemas.isOpen())
            sistemas.open();
        // When Menu is closed, its filter line is replaced with the active rows of the current
        // Sistema row's INDICE before it opens. An already open dataset is read with whatever
        // filter it has.
        const int filterLine = RowSetDefinitions::byName(QStringLiteral("Menu")).filterLine;
        menu.setSelectLine(filterLine, QStringLiteral("WHERE PROJETO=:PROJETO AND SISTEMA=%1 AND ATIVO='S' ")
                                           .arg(sistemas.value(QStringLiteral("INDICE")).toInt()));
        menu.open();
    }
    // All rows are fetched first, so rowCount covers the whole result.
    menu.fetchAll();
    QList<MenuRow> rows;
    for (int r = 0; r < menu.rowCount(); ++r) {
        auto text = [&menu, r](const char *column) { return menu.valueAt(r, QString::fromLatin1(column)).toString(); };
        rows << MenuRow{menu.valueAt(r, QStringLiteral("HORIZONTAL")).toInt(),
                        menu.valueAt(r, QStringLiteral("VERTICAL")).toInt(), text("DESCRICAO"), text("HTTP"),
                        text("PAGINA").trimmed()};
    }
    return rows;
}
