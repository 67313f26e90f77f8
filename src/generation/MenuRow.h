#pragma once

#include <QList>
#include <QString>

class TDados;

// One row of the workspace's menu dataset (MENU rows of the current system,
// active, ordered by HORIZONTAL, VERTICAL, SUBMENU descending, ITEMSUBMENU),
// as the WAP index deck and the desktop project read it.
struct MenuRow
{
    int horizontal = 0;
    int vertical = 0; // 0: the top entry (a group title) itself
    QString descricao;
    QString http;
    QString pagina; // the page a sub-entry opens (PAGINAS.INDICE), as stored

    // Rows of the menu dataset as it stands; opened for the current system
    // when the workspace has not opened it yet.
    static QList<MenuRow> current(TDados &dados);
};
