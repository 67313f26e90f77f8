/*
 * Implements the page lock as before-edit, before-delete and before-insert checks on Paginas,
 * Tabelas and Campos. Each check returns a verdict that either allows the action or refuses it
 * with a message. Blocks and fields look up TRAVADO of the page named in their own PAGINA column,
 * while the new-field check reads it from the current Paginas row. m_unlocking is set only while
 * an UnlockScope lives, and it lets only the page row's own edit pass.
 */
#include "repository/PageLock.h"

#include "repository/RowSet.h"
#include "repository/RowSetVerdict.h"
#include "repository/RuleContext.h"
#include "shell/Session.h"

const QString PageLock::editRefused = QStringLiteral("Página Travada. Impossivel alterar Página");
const QString PageLock::insertRefused = QStringLiteral("Página Travada. Impossivel Incluir Campo");
const QString PageLock::deleteRefused = QStringLiteral("Página Travada. Impossivel Excluir Página");

bool PageLock::isLocked(const QVariant &travado)
{
    const QString value = travado.toString();
    // The match is exact: "s", " S", "N" or a null value (which gives an empty text) all count as
    // unlocked.
    return value == u"S" || value == u"T";
}

RowSetVerdict PageLock::checkEdit(const QVariant &travado, bool pageRow) const
{
    // Blocks and fields pass pageRow false, so an unlock scope never lets them through. Only the
    // build of the whole project does.
    if (!isLocked(travado) || m_context.session().buildingAll || (pageRow && m_unlocking))
        return RowSetVerdict::allow();
    return RowSetVerdict::refuse(editRefused);
}

RowSetVerdict PageLock::checkDelete(const QVariant &travado) const
{
    // Deletion has no exception for the build or for the unlock scope.
    return isLocked(travado) ? RowSetVerdict::refuse(deleteRefused) : RowSetVerdict::allow();
}

void PageLock::install()
{
    const QString travado = QStringLiteral("TRAVADO");
    const QString pagina = QStringLiteral("PAGINA");

    RowSetHooks &page = m_context.rowSet(QStringLiteral("Paginas")).hooks();
    // [=, this] copies the column names into the hooks, which outlive install.
    page.beforeEdit = [=, this](RowSet &row) { return checkEdit(row.value(travado), true); };
    page.beforeDelete = [=, this](RowSet &row) { return checkDelete(row.value(travado)); };

    // Blocks and fields follow the lock of the page they belong to.
    const auto lockOf = [=, this](RowSet &row) { return m_context.pageValue(row.value(pagina), travado); };
    for (const char *name : {"Tabelas", "Campos"}) {
        RowSetHooks &hooks = m_context.rowSet(QString::fromLatin1(name)).hooks();
        hooks.beforeEdit = [=, this](RowSet &row) { return checkEdit(lockOf(row), false); };
        hooks.beforeDelete = [=, this](RowSet &row) { return checkDelete(lockOf(row)); };
    }
    // A new field row goes to the current page.
    m_context.rowSet(QStringLiteral("Campos")).hooks().beforeInsert = [=, this](RowSet &) {
        // A new row has no PAGINA yet, so the current page's lock is the one that decides.
        if (!isLocked(m_context.current(QStringLiteral("Paginas"), travado)) ||
            m_context.session().buildingAll)
            return RowSetVerdict::allow();
        return RowSetVerdict::refuse(insertRefused);
    };
}
