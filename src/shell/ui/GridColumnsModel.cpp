/*
 * Lays a fixed list of grid columns over a RowSetTableModel: rows pass through one to one, and
 * each proxy column is matched by name to a row-set column. The source's reset, insert and remove
 * signals are replayed as the proxy's own, with the same row numbers, so attached views stay in
 * step. data adds the icon looks on top of the source's values. flags combines the column's
 * editable setting, an optional read-only callback and the source's own flags. submit never
 * reaches the source.
 */
#include "shell/ui/GridColumnsModel.h"

#include "repository/RowSet.h"
#include "repository/RowSetTableModel.h"
#include "shell/ui/WorkspaceArtwork.h"

GridColumnsModel::GridColumnsModel(RowSetTableModel &source, const QList<GridColumn> &columns,
                                   QObject *parent)
    : QAbstractProxyModel(parent), m_source(source), m_columns(columns)
{
    // Registering the source with the base class lets QAbstractProxyModel's default
    // implementations, which work through sourceModel(), use it.
    QAbstractProxyModel::setSourceModel(&source);
    followSource();
}

void GridColumnsModel::followSource()
{
    // Resets and row changes are forwarded with unchanged numbers because rows map one to one.
    // Parent indexes are dropped because both models are flat.
    connect(&m_source, &QAbstractItemModel::modelAboutToBeReset, this, &GridColumnsModel::beginResetModel);
    connect(&m_source, &QAbstractItemModel::modelReset, this, &GridColumnsModel::endResetModel);
    connect(
        &m_source, &QAbstractItemModel::rowsAboutToBeInserted, this,
        [this](const QModelIndex &, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(&m_source, &QAbstractItemModel::rowsInserted, this, &GridColumnsModel::endInsertRows);
    connect(
        &m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex &, int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(&m_source, &QAbstractItemModel::rowsRemoved, this, &GridColumnsModel::endRemoveRows);
    // A change in any source column is widened to every proxy column of those rows, because one
    // row-set column can feed several grid columns, such as the kind and its icon. With zero
    // columns no index is valid, so nothing is emitted.
    connect(&m_source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (columnCount() > 0)
                    emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), columnCount() - 1));
            });
    // The row set's columns are known once it has been opened.
    connect(&m_source, &QAbstractItemModel::headerDataChanged, this,
            [this] { emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1)); });
}

int GridColumnsModel::columnOf(const QString &id) const
{
    // Ids are compared without regard to case, and the first match wins.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).id.compare(id, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString GridColumnsModel::rowSetColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).column : QString();
}

// The name is resolved on every call, so a column becomes reachable once the row set has been
// opened. A negative result makes mapToSource give an invalid index.
int GridColumnsModel::sourceColumn(int column) const
{
    return column >= 0 && column < m_columns.size()
               ? m_source.rowSet().columnIndex(m_columns.at(column).column)
               : -1;
}

QModelIndex GridColumnsModel::index(int row, int column, const QModelIndex &parent) const
{
    // The bounds checks let data and flags index m_columns by index.column() without checking
    // again.
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex GridColumnsModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int GridColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_source.rowCount();
}

int GridColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex GridColumnsModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();
    const int column = sourceColumn(proxyIndex.column());
    // A grid column whose row-set column does not exist maps to an invalid index, and data then
    // answers empty; this is what keeps such a column blank.
    return column < 0 ? QModelIndex() : m_source.index(proxyIndex.row(), column);
}

QModelIndex GridColumnsModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    // The reverse mapping returns the first grid column that shows this row-set column. When a
    // column is shown twice, its later copies never receive an index from here.
    const QString name = m_source.rowSet().columnName(sourceIndex.column());
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).column.compare(name, Qt::CaseInsensitive) == 0)
            return index(sourceIndex.row(), i);
    }
    return QModelIndex();
}

QVariant GridColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const GridColumn &column = m_columns.at(index.column());
    const QModelIndex source = mapToSource(index);
    switch (column.look) {
    // A kind-icon cell gives only a decoration, chosen by the kind text, and a tooltip with that
    // text, so it shows no text of its own.
    case GridColumn::Look::KindIcon:
        if (role == Qt::DecorationRole)
            return WorkspaceArtwork::kindIcon(source.data(Qt::DisplayRole).toString());
        if (role == Qt::ToolTipRole)
            return source.data(Qt::DisplayRole);
        return QVariant();
    case GridColumn::Look::Microphone:
        // A value of "S", after trimming, shows the microphone icon in place of its text. Any
        // other value falls through to the source's plain data.
        if (role == Qt::DecorationRole &&
            source.data(Qt::DisplayRole).toString().trimmed() == QLatin1String("S"))
            return WorkspaceArtwork::microphoneIcon();
        if (role == Qt::DisplayRole &&
            source.data(Qt::DisplayRole).toString().trimmed() == QLatin1String("S"))
            return QVariant();
        break;
    case GridColumn::Look::Text:
        break;
    }
    return source.isValid() ? source.data(role) : QVariant();
}

bool GridColumnsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() && m_source.setData(source, value, role);
}

QVariant GridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal headers show the caption, with the row-set column's name as the tooltip. Other
    // roles give nothing, and vertical headers are left to the base class.
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns.at(section).caption;
        if (role == Qt::ToolTipRole)
            return m_columns.at(section).column;
        return QVariant();
    }
    return QAbstractProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridColumnsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const QModelIndex source = mapToSource(index);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when it maps to the source, its grid column allows editing, and the
    // callback is unset or answers false. Even then the source's own ItemIsEditable bit decides.
    if (source.isValid() && m_columns.at(index.column()).editable &&
        !(m_readOnly && m_readOnly(source.row(), rowSetColumn(index.column()))))
        flags |= m_source.flags(source) & Qt::ItemIsEditable;
    return flags;
}

bool GridColumnsModel::canFetchMore(const QModelIndex &parent) const
{
    // Lazy loading is delegated so that a view scrolling the proxy still pulls more rows from the
    // source.
    return m_source.canFetchMore(parent);
}

void GridColumnsModel::fetchMore(const QModelIndex &parent)
{
    m_source.fetchMore(parent);
}

bool GridColumnsModel::submit()
{
    return true;
}
