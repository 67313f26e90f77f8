/*
 * Keeps one configuration row in the CONFIGURACAO row set: it is made when absent, browser paths
 * are written into it through RowSetWrite, and pending edits are posted.
 */
#include "tools/BrowserSettings.h"

#include "repository/RowSet.h"
#include "shell/RowSetWrite.h"

namespace BrowserSettings {

bool ensureRow(RowSet &configuracao)
{
    if (!configuracao.isOpen())
        configuracao.open();
    configuracao.first();
    // A negative current row after first() means the set has no rows, so a row with INDICE 1 is
    // appended.
    if (configuracao.currentRow() >= 0)
        return true;
    return RowSetWrite::append(configuracao, {{QStringLiteral("INDICE"), 1}});
}

bool setPath(RowSet &configuracao, const QString &column, const QString &path)
{
    return ensureRow(configuracao) && RowSetWrite::edit(configuracao, {{column, path}});
}

bool save(RowSet &configuracao)
{
    // A closed set has nothing pending and counts as saved.
    return !configuracao.isOpen() || configuracao.checkBrowseMode() == RowSet::Outcome::Done;
}

} // namespace BrowserSettings
