/*
 * Adapts a RowSet to Qt's table-model protocol. The constructor forwards each structural signal of
 * the row set to the matching begin/end call, so attached views stay in step whoever changes the
 * row set. Reads go straight to valueAt. Edits run through moveTo, edit and setValue, and then
 * post when the strategy is on field change. Database errors from editing, fetching or submitting
 * are shown through the row set's interaction and turn into false; errors while painting are
 * swallowed.
 */
#include "RowSetTableModel.h"

#include "RowSet.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"

RowSetTableModel::RowSetTableModel(RowSet &rowSet, QObject *parent)
    : QAbstractTableModel(parent), m_rowSet(rowSet)
{
    // Reset, insert and remove arrive as begin/end pairs. The row set must emit the "about to"
    // signal before its rows change and the "done" signal after, or views read stale counts.
    connect(&rowSet, &RowSet::aboutToReset, this, &RowSetTableModel::beginResetModel);
    connect(&rowSet, &RowSet::resetDone, this, &RowSetTableModel::endResetModel);
    connect(&rowSet, &RowSet::aboutToInsertRows, this,
            [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&rowSet, &RowSet::rowsInserted, this, &RowSetTableModel::endInsertRows);
    connect(&rowSet, &RowSet::aboutToRemoveRows, this,
            [this](int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&rowSet, &RowSet::rowsRemoved, this, &RowSetTableModel::endRemoveRows);
    // Rows outside the current count are ignored, because dataChanged with an invalid index would
    // break Qt's index checks.
    connect(&rowSet, &RowSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // A calculated value can depend on anything, so every cell is reported as changed, not just
    // one row.
    connect(&rowSet, &RowSet::calculatedChanged, this, [this] {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
}

int RowSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowSet.rowCount();
}

int RowSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowSet.columnCount();
}

QVariant RowSetTableModel::data(const QModelIndex &index, int role) const
{
    // Only the display and edit roles carry a value; any other role gets an empty variant, so
    // views use their defaults.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    try {
        return m_rowSet.valueAt(index.row(), index.column());
    } catch (const FirebirdError &) {
        // A calculated column whose query failed: a grid cannot show a
        // message box for every paint, so the cell stays empty.
        return QVariant();
    }
}

QVariant RowSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_rowSet.columnName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RowSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Calculated columns are never editable, whatever the row set's state.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || m_rowSet.isCalculated(index.column()))
        return flags;
    // The row being inserted stays editable even when the row set cannot modify existing rows.
    const bool newRow = m_rowSet.state() == RowSet::State::Insert && index.row() == m_rowSet.currentRow();
    if (newRow || m_rowSet.canModify())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RowSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        m_rowSet.isCalculated(index.column()))
        return false;
    const QString column = m_rowSet.columnName(index.column());
    try {
        // Editing a cell on another row first moves the row set there. A refused move ends here
        // without touching the value.
        if (m_rowSet.currentRow() != index.row() && !m_rowSet.moveTo(index.row()))
            return false;
        if (m_rowSet.state() == RowSet::State::Browse && m_rowSet.edit() != RowSet::Outcome::Done)
            return false;
        const bool accepted = m_rowSet.setValue(column, value) == RowSet::Outcome::Done;
        // In manual submit the row stays in editing whether or not the value was accepted;
        // submit() or revert() ends it.
        if (m_strategy == EditStrategy::OnManualSubmit)
            return accepted;
        if (!accepted) {
            // Nothing else was typed into this row: leave it as it was.
            if (!m_rowSet.isModified())
                m_rowSet.cancel();
            return false;
        }
        // On field change each accepted cell is posted at once. A refused post leaves the row in
        // editing with the new value still in it.
        return m_rowSet.post() == RowSet::Outcome::Done;
    } catch (const FirebirdError &error) {
        showError(error.message());
        return false;
    }
}

bool RowSetTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_rowSet.isOpen() && !m_rowSet.allFetched();
}

void RowSetTableModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    try {
        m_rowSet.fetchMore();
    } catch (const FirebirdError &error) {
        showError(error.message());
    }
}

// A closed row set has nothing to post, so submit counts as done.
bool RowSetTableModel::submit()
{
    if (!m_rowSet.isOpen())
        return true;
    try {
        return m_rowSet.checkBrowseMode() == RowSet::Outcome::Done;
    } catch (const FirebirdError &error) {
        showError(error.message());
        return false;
    }
}

void RowSetTableModel::revert()
{
    m_rowSet.cancel();
}

void RowSetTableModel::showError(const QString &message) const
{
    m_rowSet.interaction().showMessage(message, UserInteraction::MessageKind::Error);
}
