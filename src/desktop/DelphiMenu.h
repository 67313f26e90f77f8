#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct MenuRow;

// The main menu of a desktop project, from the MENU rows of the current
// system: a top entry MenuPrincipalH per HORIZONTAL number, and under it a
// sub-entry SubMenuH_V per row whose VERTICAL is not 0, opening the form of
// the row's page. Names repeated by rows of the same HORIZONTAL and
// VERTICAL get a suffix, so every component name is unique.
struct DelphiMenu
{
    struct Entry
    {
        QString name; // SubMenuH_V
        QString caption;
        int pagina = 0; // 0: the row names no page
    };
    struct Top
    {
        QString name; // MenuPrincipalH
        QString caption;
        QList<Entry> entries;
    };

    QList<Top> tops;

    static DelphiMenu from(const QList<MenuRow> &rows);

    // Every sub-entry, in menu order.
    QList<Entry> entries() const;
    // The pages the menu opens, each once, in menu order.
    QList<int> pages() const;
    // Whether some sub-entry names no page.
    bool hasEntryWithoutPage() const;
};
