/*
 * Hands the wizards the workspace's row sets for pages, blocks and fields. A closed row set is
 * opened with the project key from `Projeto` and, where asked, the page or block passed in; an
 * open one keeps whatever filter it already has. makeCurrent() positions a row set on a key.
 */
#include "wizards/WizardRows.h"

#include "repository/TDados.h"

namespace WizardRows {

RowSet &openPages(TDados &dados)
{
    RowSet &paginas = dados.Paginas();
    if (!paginas.isOpen()) {
        paginas.setParameter(QStringLiteral("PROJETO"), dados.Projeto().value(QStringLiteral("PROJETO")));
        paginas.open();
    }
    return paginas;
}

RowSet &openBlocks(TDados &dados, const QVariant &page)
{
    RowSet &tabelas = dados.Tabelas();
    if (!tabelas.isOpen()) {
        tabelas.setParameter(QStringLiteral("PROJETO"), dados.Projeto().value(QStringLiteral("PROJETO")));
        tabelas.setParameter(QStringLiteral("PAGINA"), page);
        tabelas.open();
    }
    return tabelas;
}

RowSet &openFields(TDados &dados, const QVariant &block)
{
    RowSet &campos = dados.Campos();
    if (!campos.isOpen()) {
        campos.setParameter(QStringLiteral("TABELA"), block);
        campos.open();
    }
    return campos;
}

bool makeCurrent(RowSet &rows, const QVariant &key)
{
    // If the current row already holds the key, the row set is not moved. Otherwise locate()
    // searches, and its result is returned.
    if (rows.currentRow() >= 0 && rows.value(rows.keyColumn()) == key)
        return true;
    return rows.locate(rows.keyColumn(), key);
}

} // namespace WizardRows
