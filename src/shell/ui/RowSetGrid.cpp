/*
 * Shows a RowSet in a table view through two models: a RowSetTableModel over the row set, and a
 * GridColumnsModel on top of it that picks and orders the columns and is the model the view
 * displays. The current row is shared both ways: the row set's currentRowChanged reaches
 * selectRowSetRow, and the selection model's currentRowChanged reaches rowChosen. m_following
 * stops each direction from echoing into the other, and m_reshaping ignores current-row shifts
 * made while rows are reset, inserted or removed.
 */
#include "shell/ui/RowSetGrid.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/RowSetTableModel.h"
#include "shell/ui/GridColumnsModel.h"

#include <QHeaderView>
#include <QScopedValueRollback>

// The m_columns initialiser dereferences m_rowSetModel, which works only because m_rowSetModel is
// declared before m_columns in the class; both models are children of the grid.
RowSetGrid::RowSetGrid(RowSet &rowSet, const QList<GridColumn> &columns, UserInteraction &interaction,
                       QWidget *parent)
    : QTableView(parent), m_rowSet(rowSet), m_interaction(interaction),
      m_rowSetModel(new RowSetTableModel(rowSet, this)), m_columns(new GridColumnsModel(*m_rowSetModel, columns, this))
{
    setModel(m_columns);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Row height follows the font: a 16-pixel font height gives 22-pixel rows; Fixed keeps the
    // person from dragging other heights.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    showAllBut({});
    // Header sections are grid columns; rowSetColumn turns the clicked section into the row-set
    // column name titleClicked carries.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClicked(m_columns->rowSetColumn(section)); });
    // selectionModel() is the one setModel installed above; connecting before setModel would
    // attach to a selection model the view then replaces.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RowSetGrid::rowChosen);
    followRowSet();
}

void RowSetGrid::followRowSet()
{
    connect(&m_rowSet, &RowSet::currentRowChanged, this, [this] { selectRowSetRow(); });
    // While rows come and go the selection model moves its current row by
    // itself (a new row pushes it down): that is no choice of the person's,
    // and moving the row set then would cancel the row being added.
    auto changing = [this] { m_reshaping = true; };
    // After a reshape the selection model's current row may differ from the row set's, so the flag
    // is dropped first and the row set's row is written back.
    auto changed = [this] {
        m_reshaping = false;
        selectRowSetRow();
    };
    // These follow m_columns, the model the view shows; the about-to signals come before the
    // selection model shifts its current row, so rowChosen already sees m_reshaping set.
    connect(m_columns, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(m_columns, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(m_columns, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(m_columns, &QAbstractItemModel::modelReset, this, changed);
    connect(m_columns, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_columns, &QAbstractItemModel::rowsRemoved, this, changed);
}

int RowSetGrid::columnOf(const QString &id) const
{
    return m_columns->columnOf(id);
}

// Grid column i is entry i of the columns list. Example: A (shown), B (not shown), C (shown) with
// ids {"C"} leave only A visible.
void RowSetGrid::showAllBut(const QStringList &ids)
{
    const QList<GridColumn> &columns = m_columns->columns();
    for (int i = 0; i < columns.size(); ++i)
        setColumnHidden(i, !columns.at(i).shown || ids.contains(columns.at(i).id));
}

bool RowSetGrid::isColumnShown(const QString &id) const
{
    const int column = columnOf(id);
    return column >= 0 && !isColumnHidden(column);
}

void RowSetGrid::selectRowSetRow()
{
    // Setting the current index below fires currentRowChanged into rowChosen, which returns at
    // once while m_following is set; the rollback restores the flag on every return.
    if (m_following)
        return;
    QScopedValueRollback<bool> guard(m_following, true);
    const int row = m_rowSet.isOpen() ? m_rowSet.currentRow() : -1;
    // A row the model does not hold clears the current index rather than pointing at a missing
    // row.
    if (row < 0 || row >= m_columns->rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    // The current cell's column is kept; with no current index column() is -1, which qMax turns
    // into 0.
    const int column = qMax(0, currentIndex().column());
    const QModelIndex target = m_columns->index(row, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void RowSetGrid::rowChosen(const QModelIndex &current, const QModelIndex &)
{
    // An echo of selectRowSetRow, a shift during reshaping, an empty index, a closed row set or
    // the row set's own row leaves the row set alone.
    if (m_following || m_reshaping || !current.isValid() || !m_rowSet.isOpen() ||
        current.row() == m_rowSet.currentRow())
        return;
    bool moved = false;
    try {
        // The guard sits inside the try, so m_following is reset before the catch shows the error.
        QScopedValueRollback<bool> guard(m_following, true);
        moved = m_rowSet.moveTo(current.row());
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    }
    // When moveTo refused, threw or ended elsewhere, the grid returns to the row set's row.
    // Example: clicking row 5 while row 2 holds an edit that cannot be posted selects row 2 again.
    if (!moved || m_rowSet.currentRow() != current.row())
        selectRowSetRow();
}

void RowSetGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit focusEntered();
}
