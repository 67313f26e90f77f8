/*
 * Holds one PageSnapshot together with the project, system and page keys it was read for, and
 * reads it again when those keys change or after forget.
 */
#include "generation/PageSnapshotCache.h"

#include "repository/TDados.h"

namespace {

QVariant currentKeyOf(const RowSet &rowSet)
{
    // A closed set or one with no current row gives a null key.
    if (!rowSet.isOpen() || rowSet.currentRow() < 0)
        return QVariant();
    return rowSet.value(rowSet.keyColumn());
}

} // namespace

PageSnapshotCache::Key PageSnapshotCache::currentKey(TDados &dados)
{
    return Key{currentKeyOf(dados.Projeto()), currentKeyOf(dados.Sistema()), currentKeyOf(dados.Paginas())};
}

const PageSnapshot &PageSnapshotCache::page(TDados &dados)
{
    const Key key = currentKey(dados);
    if (!m_snapshot || m_key != key) {
        m_snapshot = PageSnapshot::read(dados);
        m_key = key;
    }
    return *m_snapshot;
}

void PageSnapshotCache::forget()
{
    m_snapshot.reset();
}
