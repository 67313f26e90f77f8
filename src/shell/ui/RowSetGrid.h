#pragma once

#include "shell/WorkspaceGridColumns.h"

#include <QTableView>

class GridColumnsModel;
class RowSet;
class RowSetTableModel;
class UserInteraction;

// A workspace grid over one of the data module's row sets: the grid's
// columns (see WorkspaceGridColumns), rows in alternating colours, lazy
// fetching as it scrolls, and one current row shared with the row set in
// both directions, as a data-aware grid has it: clicking a row moves the
// row set there (a pending edit is posted first, and a refused post keeps
// the grid where it was), and moving the row set, whoever does it, selects
// its row. Cells typed into are posted at once through the row set's rules.
class RowSetGrid : public QTableView
{
    Q_OBJECT

  public:
    RowSetGrid(RowSet &rowSet, const QList<GridColumn> &columns, UserInteraction &interaction,
               QWidget *parent = nullptr);

    RowSet &rowSet() const { return m_rowSet; }
    RowSetTableModel *rowSetModel() const { return m_rowSetModel; }
    GridColumnsModel *columnsModel() const { return m_columns; }

    int columnOf(const QString &id) const;
    // Shows every column but those marked hidden, then hides these.
    void showAllBut(const QStringList &ids);
    bool isColumnShown(const QString &id) const;

  signals:
    // The title of a column was clicked (the row-set column it shows).
    void titleClicked(const QString &column);
    void focusEntered();

  protected:
    void focusInEvent(QFocusEvent *event) override;

  private:
    void followRowSet();
    void rowChosen(const QModelIndex &current, const QModelIndex &previous);
    void selectRowSetRow();

    RowSet &m_rowSet;
    UserInteraction &m_interaction;
    RowSetTableModel *m_rowSetModel;
    GridColumnsModel *m_columns;
    bool m_following = false;
    bool m_reshaping = false;
};
