#pragma once

#include <QString>

#include <optional>

class TDados;
class WorkspaceRows;

// The menu commands of the workspace: "Incluir no Menu" of the page pop-up,
// and on the menu tab "Envia para menu Lateral ", "Copiar Menu" and "Copiar
// Menu Lateral". Every row goes through the `Menu` and `MenuLateral` row
// sets, so their rules (defaults, stamps, commit) apply; a refusal has been
// shown and ends the command. Database errors are thrown.
class MenuCommands
{
  public:
    static const QString alreadyInMenu;    // "Já existe item de menu para essa página"
    static const QString menuNotEmpty;     // "Já Existe Itens do Menu preenchido. Impossivel Copiar"
    static const QString sideMenuNotEmpty; // "Já Existe Itens do Menu Lateral preenchido. Impossivel Copiar"

    MenuCommands(TDados &dados, WorkspaceRows &rows);

    // The current page gets an item at the end of the first menu column.
    // False when it already has one (told), is a sheet page, or was refused.
    bool incluirNoMenu();
    // The current menu item is copied into the side menu.
    bool enviaParaMenuLateral();
    // Copies the items of another project's system into an empty menu;
    // returns how many were copied.
    int copiarMenu();
    int copiarMenuLateral();

  private:
    struct Source
    {
        int project = 0;
        int system = 0;
    };
    // Asks for the project and the system to copy from; nothing when either
    // answer is empty or not a number (told).
    std::optional<Source> askSource(const QString &projectQuestion, const QString &systemQuestion);
    std::optional<int> askNumber(const QString &question);

    TDados &m_dados;
    WorkspaceRows &m_rows;
};
