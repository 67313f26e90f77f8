#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class RowSetGrid;
struct WorkspaceContext;

// The menu tab ("Menu do Sistema"): the system's MENU items with their icon,
// link and PHP code, the side menu ("Menu Lateral do Sistema"), and the
// commands that fill, copy and generate them. Entering the tab completes the
// menu with an item for every page (see MenuTabFiller).
class MenuTab : public QWidget
{
    Q_OBJECT

  public:
    MenuTab(WorkspaceContext &context, QWidget *parent = nullptr);

    // Entering the tab; returns how many items were added.
    int entered();

    RowSetGrid *menuGrid() const { return m_menuGrid; }
    RowSetGrid *sideMenuGrid() const { return m_sideMenuGrid; }
    QCheckBox *onlyActive() const { return m_onlyActive; }
    QPushButton *enviarFtp() const { return m_enviarFtp; } // BitBtnFTPMenu

  private:
    WorkspaceContext &m_context;
    RowSetGrid *m_menuGrid;
    RowSetGrid *m_sideMenuGrid;
    QCheckBox *m_onlyActive;
    QPushButton *m_enviarFtp = nullptr;
};
