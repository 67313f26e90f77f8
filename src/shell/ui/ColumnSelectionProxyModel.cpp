/*
 * Shows a chosen list of a flat source model's columns, found by header name, in the proxy's own
 * order and with its own captions. resolveColumns() maps each chosen column to a source column
 * index, or to -1 when absent. It runs again whenever the source is set or reset, and every
 * mapping, flag and header goes through that table. Rows pass through one to one, so the source's
 * row signals are repeated with the same numbers. Chosen columns absent from the source still
 * appear, enabled but empty and never editable.
 */
#include "shell/ui/ColumnSelectionProxyModel.h"

ColumnSelectionProxyModel::ColumnSelectionProxyModel(const QList<Column> &columns, QObject *parent)
    : QAbstractProxyModel(parent), m_columns(columns)
{
    resolveColumns();
}

void ColumnSelectionProxyModel::setSourceModel(QAbstractItemModel *source)
{
    // The whole switch sits inside one reset, so views never see the old source's rows with the
    // new column table.
    beginResetModel();
    // Removes every connection from the old source to this proxy, including the one to
    // forwardDataChanged.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    resolveColumns();
    if (source) {
        // The source is a flat table: rows map one to one.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        // A reset source may bring different headers, so the column table is rebuilt before the
        // reset ends.
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            resolveColumns();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) {
                    beginInsertRows(QModelIndex(), first, last);
                });
        connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) {
                    beginRemoveRows(QModelIndex(), first, last);
                });
        connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
        connect(source, &QAbstractItemModel::dataChanged, this,
                &ColumnSelectionProxyModel::forwardDataChanged);
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                [this] { emit layoutAboutToBeChanged(); });
        connect(source, &QAbstractItemModel::layoutChanged, this, [this] { emit layoutChanged(); });
    }
    endResetModel();
}

void ColumnSelectionProxyModel::resolveColumns()
{
    m_sourceColumns.clear();
    QAbstractItemModel *source = sourceModel();
    for (const Column &column : std::as_const(m_columns)) {
        int found = -1;
        // Header names are compared without regard to case, and the first match wins; for example,
        // a chosen "nome" finds a source header "NOME".
        for (int c = 0; source && c < source->columnCount(); ++c) {
            if (source->headerData(c, Qt::Horizontal).toString().compare(column.name, Qt::CaseInsensitive) ==
                0) {
                found = c;
                break;
            }
        }
        m_sourceColumns.append(found);
    }
}

void ColumnSelectionProxyModel::forwardDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // The whole proxy row span is reported, whichever source columns changed. For example, a
    // change at source row 3, column 7 repaints row 3 across all proxy columns.
    if (columnCount() > 0)
        emit dataChanged(index(topLeft.row(), 0), index(bottomRight.row(), columnCount() - 1));
}

int ColumnSelectionProxyModel::columnOf(const QString &name) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).name.compare(name, Qt::CaseInsensitive) == 0)
            return m_sourceColumns.value(c) >= 0 ? c : -1;
    }
    return -1;
}

QModelIndex ColumnSelectionProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex ColumnSelectionProxyModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex ColumnSelectionProxyModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

int ColumnSelectionProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int ColumnSelectionProxyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex ColumnSelectionProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    // value() with -1 as the default also covers a column number past the end of the table.
    const int sourceColumn = m_sourceColumns.value(proxyIndex.column(), -1);
    return sourceColumn < 0 ? QModelIndex() : sourceModel()->index(proxyIndex.row(), sourceColumn);
}

QModelIndex ColumnSelectionProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    // indexOf gives the first proxy column shown from that source column. A source column shown
    // twice therefore maps back only to its first place, and one not shown maps to an invalid
    // index.
    const int column = m_sourceColumns.indexOf(sourceIndex.column());
    return column < 0 ? QModelIndex() : index(sourceIndex.row(), column);
}

QVariant ColumnSelectionProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal display text comes from the chosen captions; vertical headers come from the
    // source.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns.at(section).caption;
    if (orientation == Qt::Vertical)
        return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
    return QAbstractProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags ColumnSelectionProxyModel::flags(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    // A column missing from the source stays enabled so it can still be selected, but it cannot be
    // edited.
    if (!source.isValid())
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    Qt::ItemFlags flags = sourceModel()->flags(source);
    // A column marked as not editable loses the edit flag even when the source allows editing.
    if (!m_columns.at(index.column()).editable)
        flags &= ~Qt::ItemIsEditable;
    return flags;
}

bool ColumnSelectionProxyModel::submit()
{
    // Reports success without passing submit on to the source model.
    return true;
}
