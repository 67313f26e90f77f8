#pragma once

#include "platform/ColumnInfo.h"
#include "platform/FirebirdStatement.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class FirebirdTransaction;

// The open select of a row set: prepared once per text, executed with the
// row set's parameters, and read a chunk of rows at a time so that a large
// result costs only what has been looked at.
class RowSetCursor
{
  public:
    using ParameterValue = std::function<QVariant(const QString &name)>;
    using RowSink = std::function<void(QVariantList &&values)>;

    explicit RowSetCursor(FirebirdTransaction &transaction);

    // Prepares sql when it differs from the last text, binds every parameter
    // it names through parameterValue and opens the cursor.
    void open(const QString &sql, const ParameterValue &parameterValue);
    void close();

    QStringList parameterNames() const { return m_statement.parameterNames(); }
    const QList<ColumnInfo> &columns() const { return m_statement.columns(); }
    bool atEnd() const { return m_atEnd; }
    // Hands up to maxRows rows to sink; returns how many it handed.
    int fetch(int maxRows, const RowSink &sink);

  private:
    FirebirdStatement m_statement;
    bool m_atEnd = true;
};
