#pragma once

#include "shell/WorkspaceGridColumns.h"

#include <QAbstractProxyModel>
#include <QList>

#include <functional>

class RowSetTableModel;

// The columns a workspace grid shows of a row set's model, in the grid's
// order and under its captions (see WorkspaceGridColumns). One row-set
// column may be shown twice (the kind icon beside the kind); a column the
// row set does not have stays empty. Rows are the model's rows, one to one.
//
// The grid never posts by itself: Qt's views submit their model whenever
// their current row changes, and the grid's current row follows the row
// set, so that would post or drop the very row the row set has just moved
// to (a new row the moment it is shown). The row set posts typed cells and
// posts before it moves.
class GridColumnsModel : public QAbstractProxyModel
{
    Q_OBJECT

  public:
    GridColumnsModel(RowSetTableModel &source, const QList<GridColumn> &columns, QObject *parent = nullptr);

    const QList<GridColumn> &columns() const { return m_columns; }
    // The grid column with this id; -1 when there is none.
    int columnOf(const QString &id) const;
    // The row-set column shown in a grid column.
    QString rowSetColumn(int column) const;
    // Cells this answers true for (row, row-set column) are not editable,
    // whatever their column allows: a row locked by one of its own values.
    using ReadOnlyCell = std::function<bool(int row, const QString &column)>;
    void setReadOnlyCell(ReadOnlyCell readOnly) { m_readOnly = std::move(readOnly); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

  public slots:
    bool submit() override;

  private:
    int sourceColumn(int column) const;
    void followSource();

    RowSetTableModel &m_source;
    QList<GridColumn> m_columns;
    ReadOnlyCell m_readOnly;
};
