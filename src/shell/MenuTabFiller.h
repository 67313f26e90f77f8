#pragma once

#include <QString>
#include <QVariant>

class RowSet;
class TDados;
class WorkspaceRows;

// Entering the "Menu do Sistema" tab completes the project's menu: every
// page of the page list gets an item of its own unless one already names it
// (by title or by page), and a project without any item first gets the root
// item "Menu Princial". Entering twice adds nothing the second time. The
// menu is then narrowed back to the project, the system and the active
// items; the page list's cursor is not moved.
class MenuTabFiller
{
  public:
    static const QString rootDescription; // "Menu Princial"
    // Widest text MENU.ITEM and MENU.DESCRICAO take.
    static constexpr int itemWidth = 60;

    MenuTabFiller(TDados &dados, WorkspaceRows &rows);

    // Returns how many items were added; stops at the first refusal or
    // database error (thrown), keeping the items added before.
    int enter();

    // The link of a page's item for the project's target.
    static QString itemLink(const QString &projectTipo, const QString &caminho, const QString &tabelaPadrao,
                            const QString &nomeArquivo);
    // "/" + CAMINHO + "/" + TABELAPADRAO + "/" + NOMEARQUIVO + ".php".
    static QString phpLink(const QString &caminho, const QString &tabelaPadrao, const QString &nomeArquivo);

  private:
    int complete();
    bool addRoot(RowSet &paginas);
    bool addItem(const QVariant &page, const QString &titulo, const QString &link, int vertical);
    int nextVertical(RowSet &menu) const;
    bool hasItemFor(RowSet &menu, const QString &item, const QVariant &page) const;

    TDados &m_dados;
    WorkspaceRows &m_rows;
};
