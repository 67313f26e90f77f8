/*
 * Installs deleting hooks on Paginas and Tabelas that run plain DELETE statements for the rows
 * keyed on the owner's INDICE. The hook receives the deleted row's values as a list, and
 * deleteOwned finds the key in it by column index. The statements run on the owner's own
 * transaction.
 */
#include "repository/OwnedRows.h"

#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "repository/RuleContext.h"

#include <QStringList>

namespace {

// Deletes the rows named by each statement, all keyed on :CHAVE.
void deleteOwned(RowSet &owner, const QVariantList &values, const QString &keyColumn,
                 const QStringList &statements)
{
    // If the column is missing, columnIndex gives an out-of-range index, and QVariantList::value
    // then returns an invalid, null QVariant.
    const QVariant key = values.value(owner.columnIndex(keyColumn));
    // A null key deletes nothing instead of matching rows that have no parent.
    if (key.isNull())
        return;
    // The statements run in the listed order, each one prepared anew on the owner's transaction.
    for (const QString &sql : statements) {
        FirebirdStatement statement(owner.transaction(), sql);
        statement.setParameter(QStringLiteral("CHAVE"), key);
        statement.execute();
    }
}

} // namespace

void OwnedRows::install()
{
    const QString indice = QStringLiteral("INDICE");
    m_context.rowSet(QStringLiteral("Paginas")).hooks().deleting = [indice](RowSet &page,
                                                                            const QVariantList &values) {
        // These are plain statements, not deletes through the Tabelas row set, so that row set's
        // hook does not run for the page's blocks. The page's fields are therefore removed
        // directly by PAGINA.
        deleteOwned(page, values, indice,
                    {QStringLiteral("DELETE FROM CAMPOS WHERE PAGINA = :CHAVE"),
                     QStringLiteral("DELETE FROM TABELAS WHERE PAGINA = :CHAVE"),
                     QStringLiteral("DELETE FROM BOTAO WHERE PAGINA = :CHAVE"),
                     QStringLiteral("DELETE FROM JAVASCRIPT WHERE PAGINA = :CHAVE"),
                     QStringLiteral("DELETE FROM FUNCOES WHERE PAGINA = :CHAVE"),
                     QStringLiteral("DELETE FROM MENUVERTICAL WHERE PAGINA = :CHAVE")});
    };
    m_context.rowSet(QStringLiteral("Tabelas")).hooks().deleting = [indice](RowSet &block,
                                                                            const QVariantList &values) {
        // Only the block's fields go here; the block row itself is deleted by the row set.
        deleteOwned(block, values, indice, {QStringLiteral("DELETE FROM CAMPOS WHERE TABELA = :CHAVE")});
    };
}
