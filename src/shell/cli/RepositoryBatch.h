#pragma once

#include <QList>
#include <QStringList>

class RowSet;
class TDados;

// A run of repository writes that lands all at once or not at all: while the
// batch lives, the named row sets write into the repository transaction
// without committing (their rules still run on every row). commit() makes it
// all permanent; a batch that ends without commit() rolls every write back,
// closes the row sets (their rows would show what was undone) and gives them
// back their usual write mode.
class RepositoryBatch
{
  public:
    RepositoryBatch(TDados &dados, const QStringList &rowSets);
    ~RepositoryBatch();
    RepositoryBatch(const RepositoryBatch &) = delete;
    RepositoryBatch &operator=(const RepositoryBatch &) = delete;

    void commit();

  private:
    TDados &m_dados;
    QList<RowSet *> m_rowSets;
    bool m_committed = false;
};
