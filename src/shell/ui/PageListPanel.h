#pragma once

#include <QWidget>

class NameListDelegate;
class QPushButton;
class RowSetGrid;
struct WorkspaceContext;

// The page list panel ("Tabela de Registro") beside the map: the page grid
// with the lock commands, "Gerar Menu Acesso" and the page audit.
class PageListPanel : public QWidget
{
    Q_OBJECT

  public:
    PageListPanel(WorkspaceContext &context, QWidget *parent = nullptr);

    RowSetGrid *grid() const { return m_grid; }
    QPushButton *lockButton() const { return m_lock; }
    QPushButton *unlockButton() const { return m_unlock; }
    QPushButton *totalLockButton() const { return m_totalLock; }
    QPushButton *accessMenuButton() const { return m_accessMenu; }
    // The source database's tables for CONTROLEACESSO and TABELAPADRAO; the
    // access-control column keeps the first names it was given.
    void offerTables(const QStringList &names);

  signals:
    // The access menu was written (how many rows).
    void accessMenuWritten(int rows);

  private:
    WorkspaceContext &m_context;
    RowSetGrid *m_grid;
    NameListDelegate *m_accessControl;
    NameListDelegate *m_mainTable;
    QPushButton *m_lock;
    QPushButton *m_unlock;
    QPushButton *m_totalLock;
    QPushButton *m_accessMenu;
};
