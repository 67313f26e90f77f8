#include "shell/cli/RepositoryBatch.h"

#include "repository/TDados.h"

RepositoryBatch::RepositoryBatch(TDados &dados, const QStringList &rowSets) : m_dados(dados)
{
    for (const QString &name : rowSets) {
        RowSet &rows = dados.rowSet(name);
        rows.setWriteMode(RowSet::WriteMode::HoldInTransaction);
        m_rowSets << &rows;
    }
}

RepositoryBatch::~RepositoryBatch()
{
    // A row left half-edited by a failure is dropped, never posted.
    for (RowSet *rows : m_rowSets)
        rows->cancel();
    if (!m_committed) {
        try {
            m_dados.TransBancoProjeto().rollbackRetaining();
        } catch (...) {
            // The connection is gone, and with it everything not committed.
        }
        for (RowSet *rows : m_rowSets)
            rows->close();
    }
    for (RowSet *rows : m_rowSets)
        rows->setWriteMode(RowSet::WriteMode::CommitAtOnce);
}

void RepositoryBatch::commit()
{
    m_dados.TransBancoProjeto().commitRetaining();
    m_committed = true;
}
