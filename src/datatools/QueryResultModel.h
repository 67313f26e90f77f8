/*
 * Declares a read-only table model that keeps its own copy of one QueryResult. setResult replaces
 * that copy with a full reset, and result() hands back the rows held.
 */
#pragma once

#include "datatools/QueryResult.h"

#include <QAbstractTableModel>

// A read-only table model over a query result (the assistant's rows).
class QueryResultModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    explicit QueryResultModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setResult(const QueryResult &result);
    const QueryResult &result() const { return m_result; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    QueryResult m_result;
};
