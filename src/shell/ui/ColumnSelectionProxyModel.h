#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QString>

// A grid's view of a flat row-set model: the columns named, in the order
// given, with captions for the header; the others are left out. Only the
// columns marked editable can be typed into.
//
// The grid never posts by itself: Qt's views submit their model whenever
// their current row changes, which for a row set would post or drop the row
// being edited (a new row the moment the grid shows it). The row set posts
// what is typed into a cell (RowSetTableModel's OnFieldChange) and when it
// moves to another row; a record form posts its own row.
class ColumnSelectionProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

  public:
    struct Column
    {
        QString name; // the row set's column
        QString caption;
        bool editable = false;
    };

    explicit ColumnSelectionProxyModel(const QList<Column> &columns, QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;

    // The proxy column of a row-set column; -1 when it is not shown (or the
    // row set has no such column yet).
    int columnOf(const QString &name) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

  public slots:
    bool submit() override;

  private:
    // Finds the source column of each shown column by name.
    void resolveColumns();
    void forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QList<Column> m_columns;
    QList<int> m_sourceColumns; // per proxy column; -1 while the source lacks it
};
