/*
 * Serves a held QueryResult as a flat, read-only table. Rows and columns come straight from its
 * lists, and each replacement goes through a model reset.
 */
#include "datatools/QueryResultModel.h"

void QueryResultModel::setResult(const QueryResult &result)
{
    // The reset brackets the copy, so attached views drop their cached counts before the new shape
    // appears.
    beginResetModel();
    m_result = result;
    endResetModel();
}

int QueryResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_result.rows.size());
}

int QueryResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_result.columns.size());
}

QVariant QueryResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariantList &row = m_result.rows.at(index.row());
    // A row shorter than the column list gives empty cells instead of reading past its end.
    return index.column() < row.size() ? row.at(index.column()) : QVariant();
}

QVariant QueryResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_result.columns.size() ? m_result.columns.at(section) : QVariant();
    // Vertical headers number rows from 1, so section 0 shows 1.
    return section + 1;
}
