/*
 * Builds the menu from MENU rows in a single pass and groups consecutive rows under a top entry by
 * HORIZONTAL, then gives flattened views of the sub-entries to the form generators. Every name
 * goes through one shared set, so a repeated name gets the first free suffix _2, _3 and so on.
 */
#include "desktop/DelphiMenu.h"

#include "generation/MenuRow.h"

#include <QSet>

DelphiMenu DelphiMenu::from(const QList<MenuRow> &rows)
{
    DelphiMenu menu;
    QSet<QString> used;
    // Tries the plain name first, then name_2, name_3 and so on, so a second SubMenu1_2 becomes
    // SubMenu1_2_2. The name it returns is recorded, so later rows see it as taken.
    auto unique = [&used](const QString &name) {
        QString candidate = name;
        for (int n = 2; used.contains(candidate); ++n)
            candidate = name + QStringLiteral("_%1").arg(n);
        used.insert(candidate);
        return candidate;
    };
    int lastHorizontal = -1;
    for (const MenuRow &row : rows) {
        if (row.vertical == 0) {
            menu.tops << Top{unique(QStringLiteral("MenuPrincipal%1").arg(row.horizontal)), row.descricao, {}};
            lastHorizontal = row.horizontal;
            continue;
        }
        // A sub-entry that comes first, or whose HORIZONTAL differs from the last top, gets a
        // made-up top captioned "Menu H". Grouping goes by runs of rows, so a HORIZONTAL that
        // comes back after another one starts a new top with a suffixed name.
        if (menu.tops.isEmpty() || lastHorizontal != row.horizontal) {
            menu.tops << Top{unique(QStringLiteral("MenuPrincipal%1").arg(row.horizontal)),
                             QStringLiteral("Menu %1").arg(row.horizontal), {}};
            lastHorizontal = row.horizontal;
        }
        // A page that is not a positive integer (empty, text, 0 or negative) becomes 0, the "no
        // page" marker.
        bool number = false;
        const int pagina = row.pagina.toInt(&number);
        menu.tops.last().entries
            << Entry{unique(QStringLiteral("SubMenu%1_%2").arg(row.horizontal).arg(row.vertical)), row.descricao,
                     number && pagina > 0 ? pagina : 0};
    }
    // Even with no rows, the menu keeps one top entry, and that entry has no sub-entries.
    if (menu.tops.isEmpty())
        menu.tops << Top{QStringLiteral("MenuPrincipal0"), QStringLiteral("&Sistema"), {}};
    return menu;
}

QList<DelphiMenu::Entry> DelphiMenu::entries() const
{
    QList<Entry> all;
    for (const Top &top : tops)
        all << top.entries;
    return all;
}

QList<int> DelphiMenu::pages() const
{
    QList<int> pages;
    for (const Entry &entry : entries())
        if (entry.pagina > 0 && !pages.contains(entry.pagina))
            pages << entry.pagina;
    return pages;
}

bool DelphiMenu::hasEntryWithoutPage() const
{
    for (const Entry &entry : entries())
        if (entry.pagina == 0)
            return true;
    return false;
}
