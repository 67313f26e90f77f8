/*
 * Gathers the data of the visual page map and hands it to PageMapLayout. pages copies the rows of
 * an already opened page row set into Page records, and menuEntries queries the project's active
 * MENU rows. buttons ties the two together for the open project, taking the project key from the
 * current Projeto row. With no project key it returns an empty list without reading the page rows.
 */
#include "shell/PageMapSource.h"

#include "repository/TDados.h"
#include "shell/WorkspaceQuery.h"

namespace PageMapSource {

QList<PageMapLayout::Page> pages(RowSet &paginas)
{
    QList<PageMapLayout::Page> result;
    // A closed row set gives an empty list instead of reading columns that are not there.
    if (!paginas.isOpen())
        return result;
    // All rows are fetched before rowCount is read, which the reservation and the loop below both
    // rely on.
    paginas.fetchAll();
    // Column positions are looked up once by name and reused for every row. INDICE stays a
    // QVariant and the other four become text.
    const int key = paginas.columnIndex(QStringLiteral("INDICE"));
    const int titulo = paginas.columnIndex(QStringLiteral("TITULO"));
    const int tipo = paginas.columnIndex(QStringLiteral("TIPO"));
    const int arquivo = paginas.columnIndex(QStringLiteral("NOMEARQUIVO"));
    const int tabela = paginas.columnIndex(QStringLiteral("TABELAPADRAO"));
    result.reserve(paginas.rowCount());
    for (int row = 0; row < paginas.rowCount(); ++row) {
        result.append({paginas.valueAt(row, key), paginas.valueAt(row, titulo).toString(),
                       paginas.valueAt(row, tipo).toString(), paginas.valueAt(row, arquivo).toString(),
                       paginas.valueAt(row, tabela).toString()});
    }
    return result;
}

QList<PageMapLayout::MenuEntry> menuEntries(TDados &dados, const QVariant &project, const QVariant &system)
{
    QString sql = QStringLiteral("SELECT DESCRICAO, HTTP, HORIZONTAL FROM MENU WHERE PROJETO = :PROJETO "
                                 "AND ATIVO = 'S'");
    QVariantHash parameters{{QStringLiteral("PROJETO"), project}};
    // A null system leaves out the SISTEMA condition, so the entries of the whole project are
    // read.
    if (!system.isNull()) {
        sql += QStringLiteral(" AND SISTEMA = :SISTEMA");
        parameters.insert(QStringLiteral("SISTEMA"), system);
    }
    // Entries of the same HORIZONTAL value come out next to each other, ordered by VERTICAL within
    // it, with SUBMENU descending.
    sql += QStringLiteral(" ORDER BY HORIZONTAL, VERTICAL, SUBMENU DESC, ITEMSUBMENU");
    QList<PageMapLayout::MenuEntry> entries;
    for (const QVariantList &row : WorkspaceQuery::rows(dados.TransBancoProjeto(), sql, parameters))
        entries.append({row.at(0).toString(), row.at(1).toString(), row.at(2)});
    return entries;
}

QList<PageMapLayout::Button> buttons(TDados &dados, const QVariant &system, bool onlySheets)
{
    RowSet &paginas = dados.Paginas();
    const QVariant project = dados.Projeto().value(QStringLiteral("PROJETO"));
    if (project.isNull())
        return {};
    return PageMapLayout::layout(pages(paginas), menuEntries(dados, project, system), onlySheets);
}

} // namespace PageMapSource
