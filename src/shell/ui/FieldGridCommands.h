#pragma once

#include "design/FieldBulkRun.h"
#include "design/FieldRowsSnapshot.h"

#include <QObject>

#include <functional>

class PageTab;
class QCheckBox;
class QHBoxLayout;
class QMenu;
class QToolButton;
struct WorkspaceContext;

// The commands of the field grid `DBGridCampos` beyond editing one row: the
// copy-down, "Duplica  a partir da Origem" and "Ajustes" buttons, the flag,
// import, filter and optimised-query items of the grid's menu, the boxes
// "Exibir TabPage" and "Só Campos Listagem" (and the filter side of
// "Somente Campos Selecionados"), and "Desfazer", which puts back the rows
// of the last bulk command as they were before it. The page tab builds the
// places; this wires them.
class FieldGridCommands : public QObject
{
    Q_OBJECT

  public:
    FieldGridCommands(WorkspaceContext &context, PageTab &tab);

    // "Replicar no registros abaixo (Tab)", "(Grupo)", "Duplica  a partir da
    // Origem", "Ajustes" and "Desfazer".
    void addToolButtons(QHBoxLayout *tools);
    // "Exibir TabPage" (ticked) and "Só Campos Listagem"; also takes over the
    // filter of the page tab's "Somente Campos Selecionados".
    void addCheckBoxes(QHBoxLayout *boxes);
    // The flag, import, filter and optimised-query items.
    void addMenuItems(QMenu *menu);
    // The grid's columns were reset for the page kind: "Exibir TabPage"
    // unticked keeps TABULACAO hidden.
    void applyTabColumn();

    QToolButton *undoButton() const { return m_undo; }
    QCheckBox *tabPageBox() const { return m_tabPage; }
    QCheckBox *listingOnlyBox() const { return m_listingOnly; }

  private:
    // Runs a bulk command, keeps what it changed for "Desfazer", and brings
    // the grid back to its narrowing and its row.
    void runBulk(const std::function<FieldBulkRun::Result()> &command);
    void undo();
    void refilter();
    void showOptimisedQuery();

    WorkspaceContext &m_context;
    PageTab &m_tab;
    FieldRowsSnapshot m_last;
    QToolButton *m_copyTab = nullptr;
    QToolButton *m_undo = nullptr;
    QCheckBox *m_tabPage = nullptr;
    QCheckBox *m_listingOnly = nullptr;
};
