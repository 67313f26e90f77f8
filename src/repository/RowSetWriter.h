#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class FirebirdStatement;
class FirebirdTransaction;

// The write side of a row set: its insert, modify, delete and refresh
// statements, prepared on first use and kept, with their parameters bound
// by name through a resolver that knows the row being written.
class RowSetWriter
{
  public:
    // Columns a statement handed back (upper-case names, in result order).
    using Values = QList<std::pair<QString, QVariant>>;
    using Resolver = std::function<QVariant(const QString &parameter)>;

    explicit RowSetWriter(FirebirdTransaction &transaction);
    ~RowSetWriter();

    void setInsertSql(const QString &sql);
    void setModifySql(const QString &sql);
    void setDeleteSql(const QString &sql);
    void setRefreshSql(const QString &sql);
    QString keyColumn() const { return m_keyColumn; }
    void setKeyColumn(const QString &column);

    bool canInsert() const { return !m_insertSql.isEmpty(); }
    bool canModify() const { return !m_modifySql.isEmpty(); }
    bool canDelete() const { return !m_deleteSql.isEmpty(); }
    bool canReread() const { return !m_refreshSql.isEmpty(); }

    // Runs the insert and returns what it hands back: the key column at least,
    // since an insert without a RETURNING clause is given `RETURNING <key>`.
    Values insert(const Resolver &resolver);
    void modify(const Resolver &resolver);
    void remove(const Resolver &resolver);
    // The row as the refresh statement reads it now; nothing when it is gone.
    std::optional<Values> reread(const Resolver &resolver);

    // Runs work inside a savepoint of the transaction: when it throws, all it
    // wrote is undone (and nothing else of the transaction) and the exception
    // goes on.
    void atomically(const std::function<void()> &work);

  private:
    struct Statement
    {
        QString sql;
        std::unique_ptr<FirebirdStatement> prepared;
    };

    FirebirdStatement &bind(Statement &statement, const Resolver &resolver);
    void run(Statement &statement);
    void undoToSavepoint() noexcept;
    QString insertText() const;
    static Values currentRow(const FirebirdStatement &statement);

    FirebirdTransaction &m_transaction;
    QString m_insertSql;
    QString m_modifySql;
    QString m_deleteSql;
    QString m_refreshSql;
    QString m_keyColumn;
    Statement m_insert;
    Statement m_modify;
    Statement m_delete;
    Statement m_refresh;
    Statement m_savepoint;
    Statement m_release;
    Statement m_undo;
};
