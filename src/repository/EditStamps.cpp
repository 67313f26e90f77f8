/*
 * Hangs onEdit hooks on repository row sets so that a row entering editing is stamped in the
 * Change group, either with the logged-in user or with user 1. The lambdas hold the context by
 * reference, so the user and session are read when editing starts, not when install runs.
 */
#include "repository/EditStamps.h"

#include "repository/AuditStamp.h"
#include "repository/RowSet.h"
#include "repository/RuleContext.h"

namespace {

const QVariant administrator = 1;

} // namespace

void EditStamps::install()
{
    RuleContext &c = m_context;
    const auto byCurrentUser = [&c](RowSet &row) {
        AuditStamp::apply(row, AuditStamp::Group::Change, c.currentUser(), c.session());
    };
    const auto byAdministrator = [&c](RowSet &row) {
        AuditStamp::apply(row, AuditStamp::Group::Change, administrator, c.session());
    };

    // A later assignment to the same row set's onEdit replaces these, so each row set has exactly
    // one edit stamp.
    for (const char *name : {"Campos", "Tabelas", "Menu", "Paginas"})
        c.rowSet(QString::fromLatin1(name)).hooks().onEdit = byCurrentUser;
    for (const char *name : {"Botao", "UserEditorUsers", "UserEditorProjectLinks"})
        c.rowSet(QString::fromLatin1(name)).hooks().onEdit = byAdministrator;

    c.rowSet(QStringLiteral("MenuLateral")).hooks().onEdit = [&c, byAdministrator](RowSet &row) {
        // SISTEMA is filled only when empty, which keeps an existing system, and it is set before
        // the stamp is applied.
        if (row.value(QStringLiteral("SISTEMA")).isNull())
            row.setValue(QStringLiteral("SISTEMA"),
                         c.current(QStringLiteral("Sistema"), QStringLiteral("INDICE")));
        byAdministrator(row);
    };
    // Only USER2 is written here, with no Change-group stamp.
    c.rowSet(QStringLiteral("FuncoesPadroes")).hooks().onEdit = [&c](RowSet &row) {
        row.setValue(QStringLiteral("USER2"), c.currentUser());
    };
}
