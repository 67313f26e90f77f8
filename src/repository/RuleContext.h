#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

class FirebirdStatement;
class FirebirdTransaction;
class RowSet;
struct Session;

// What the editing rules read besides the row they look at: the run-wide
// values of the session, the current rows of the other row sets (the current
// project, system, page, block, language) and small look-ups in the
// repository (a page's lock, a block's insert button, a user's name).
class RuleContext
{
  public:
    using RowSetLookup = std::function<RowSet &(const QString &name)>;

    RuleContext(Session &session, FirebirdTransaction &repository, RowSetLookup rowSets);
    ~RuleContext();
    RuleContext(const RuleContext &) = delete;
    RuleContext &operator=(const RuleContext &) = delete;

    Session &session() { return m_session; }
    RowSet &rowSet(const QString &name) { return m_rowSets(name); }

    // The logged-in user's key for USER columns; null before the login.
    QVariant currentUser() const;

    // A column of a row set's current row; null when the row set is closed,
    // has no current row or no such column.
    QVariant current(const QString &rowSet, const QString &column);

    // A column of the page (or block) with this key. The current row of
    // `Paginas` (`Tabelas`) answers when it is that row, so what is being
    // typed into it counts; otherwise the repository does.
    QVariant pageValue(const QVariant &pageKey, const QString &column);
    QVariant blockValue(const QVariant &blockKey, const QString &column);

    // The first column of the first row of a select on the repository, null
    // when there is no row. Statements are prepared once and kept.
    QVariant queryValue(const QString &sql, const QVariantHash &parameters);

  private:
    QVariant rowValue(const QString &rowSet, const QString &table, const QString &keyColumn,
                      const QVariant &key, const QString &column);

    Session &m_session;
    FirebirdTransaction &m_repository;
    RowSetLookup m_rowSets;
    std::map<QString, std::unique_ptr<FirebirdStatement>> m_statements;
};
