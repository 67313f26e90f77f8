#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class RowSet;
class TDados;

// The workspace's hold on the data module's row sets: the window is the one
// place that narrows them, and it does so here. Opening a project reads its
// systems and pages; choosing a system narrows the pages and the menu to it;
// the page search narrows the pages (or the menu items) by title; the table
// blocks follow the current page and the field rows the current block, with
// the grid's order, its "Somente Campos Selecionados" box and its search by
// column name.
//
// Typed texts reach the statements as parameters, never as SQL text.
// Database errors are thrown as FirebirdError; refusals of the repository
// rules have been shown and come back as false.
class WorkspaceRows
{
  public:
    explicit WorkspaceRows(TDados &dados);

    // --- project and system ------------------------------------------------
    // The project list has made a `Projeto` row current: its systems are
    // read and its pages listed (all of them until a system is chosen).
    void projectOpened();
    bool hasProject() const { return !m_project.isNull(); }
    QVariant project() const { return m_project; }
    // The system chosen in the systems grid; null before one is chosen.
    QVariant chosenSystem() const { return m_system; }
    // The system the menu tab works in: the chosen one, else the current
    // row of `Sistema`.
    QVariant menuSystem();
    // Makes the current `Sistema` row the workspace's system; a project
    // without systems first gets one from the project itself (key and
    // name). Narrows the menu and the pages to it and remembers it for the
    // user. False when the new system could not be written.
    bool chooseSystem();
    // The same for the system with this key; false when the project has none.
    bool chooseSystem(const QVariant &key);
    // Closes the field, block, page and project row sets.
    void closeProject();

    // --- pages -------------------------------------------------------------
    QString pageSearch() const { return m_pageSearch; }
    void setPageSearch(const QString &text);
    bool moveToPage(const QVariant &key);
    QVariant currentPage() const;

    // --- menu --------------------------------------------------------------
    void setMenuSearch(const QString &text);
    void setMenuOnlyActive(bool onlyActive);
    // The menu items of the project and system, active ones only unless the
    // box says otherwise, and the search.
    void filterMenu();
    // Every menu item of the project, whatever its system or state.
    void openWholeProjectMenu();

    // --- table blocks and field rows ---------------------------------------
    // Reopens the blocks when they show another project or page; true when
    // they were reopened.
    bool blocksFollowPage();
    // "Somente Campos Selecionados"; which fields it keeps depends on the
    // page kind (see FieldGridFilter).
    void setOnlyMarkedFields(bool onlyMarked) { m_onlyMarked = onlyMarked; }
    bool onlyMarkedFields() const { return m_onlyMarked; }
    // "Só Campos Listagem": the listing columns, in listing order; unticked,
    // the standard order again. Either way a group filter ends.
    void setListingOnly(bool listingOnly);
    bool listingOnly() const { return m_listingOnly; }
    // "Filtrar somente o Grupo": the fields of this group; "Cancelar o
    // Filtro" ends it.
    void setGroupFilter(const QString &grupo) { m_group = grupo; }
    void clearGroupFilter() { m_group.reset(); }
    bool hasGroupFilter() const { return m_group.has_value(); }
    void setFieldSearch(const QString &text) { m_fieldSearch = text.trimmed(); }
    // The grid title clicked (a `Campos` column).
    void setFieldOrder(const QString &column);
    QString fieldOrder() const { return m_fieldOrder; }
    // Narrows the field rows to the current page and block, with the box,
    // the search and the order. False when a pending field edit could not be
    // posted first (nothing changed then).
    bool fieldsFollowBlock();
    // The visual record editor's rows: the page's blocks read again, and the
    // fields of its first block marked for the form (MARCADO1 "S"). Stays so
    // until the workspace narrows the fields again.
    bool markedFieldsOfFirstBlock();
    // "Buscar pelo Titulo": the first field whose title starts with the text.
    bool locateFieldTitle(const QString &text);

    // The filter lines written (tests compare them).
    static QString pageFilter(bool bySystem, bool bySearch);
    static QString menuFilter(bool wholeProject, bool onlyActive, bool bySearch);
    static QString fieldFilter(bool onlyMarked, bool bySearch);

  private:
    void filterPages();
    QVariant freeSystemKey(const QVariant &wanted);
    static void reopen(RowSet &rowSet);

    TDados &m_dados;
    QVariant m_project;
    QVariant m_system;
    QString m_pageSearch;
    QString m_menuSearch;
    bool m_menuOnlyActive = true;
    bool m_onlyMarked = false;
    bool m_listingOnly = false;
    std::optional<QString> m_group;
    QString m_fieldSearch;
    QString m_fieldOrder;
};
