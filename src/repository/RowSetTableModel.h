#pragma once

#include <QAbstractTableModel>

class RowSet;

// The grid's view of a row set: one table row per fetched row, one column per
// row-set column (header = column name). Edits go through the row set's own
// edit, setValue and post, so the editing rules apply to what is typed into
// a grid exactly as to any other change. Rows arrive through
// canFetchMore/fetchMore as the grid scrolls. The model follows the row set
// through its signals, whoever moves or reopens it.
class RowSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    enum class EditStrategy {
        OnFieldChange,  // each accepted cell is posted at once
        OnManualSubmit, // the row stays in editing until submit() (or revert())
    };

    explicit RowSetTableModel(RowSet &rowSet, QObject *parent = nullptr);

    RowSet &rowSet() const { return m_rowSet; }
    EditStrategy editStrategy() const { return m_strategy; }
    void setEditStrategy(EditStrategy strategy) { m_strategy = strategy; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Moves the row set to the row, enters editing and sets the value; a
    // refusal or a database error (shown to the user) returns false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

  public slots:
    // Posts the row being edited; false when that did not complete.
    bool submit() override;
    // Drops the pending edit.
    void revert() override;

  private:
    void showError(const QString &message) const;

    RowSet &m_rowSet;
    EditStrategy m_strategy = EditStrategy::OnFieldChange;
};
