#pragma once

#include <QWidget>

class QCheckBox;
class QTableWidget;
class RowSetGrid;
struct WorkspaceContext;

// The vertical-menu tab ("Menu Vertical"), shown instead of "Página" for
// pages of that kind: the page's MENUVERTICAL items, the project's pages to
// link an item to, and "Gerar Tela de Menu Vertical".
class VerticalMenuTab : public QWidget
{
    Q_OBJECT

  public:
    VerticalMenuTab(WorkspaceContext &context, QWidget *parent = nullptr);

    void entered();
    RowSetGrid *grid() const { return m_grid; }
    QTableWidget *pages() const { return m_pages; }
    // "Vincular Item de menu a Página Abaixo".
    bool vincular();

  private:
    void filterItems();

    WorkspaceContext &m_context;
    RowSetGrid *m_grid;
    QTableWidget *m_pages;
    QCheckBox *m_onlyActive;
};
