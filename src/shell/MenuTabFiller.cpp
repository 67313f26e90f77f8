/*
 * Completes a project's menu when its tab is entered. enter reloads the side menu, widens Menu to
 * the whole project through WorkspaceRows, runs complete, and narrows Menu back with filterMenu
 * even when an exception escapes. complete adds a root item to an empty menu, then walks every
 * non-sheet page and appends an item unless one already matches the page's cut title or its
 * INDICE. New items go to HORIZONTAL 0 below the highest active item there, with links chosen by
 * the project's TIPO.
 */
#include "shell/MenuTabFiller.h"

#include "repository/TDados.h"
#include "shell/RowSetWrite.h"
#include "shell/WorkspaceRows.h"

#include <algorithm>

namespace {

const QString kSheetKind = QStringLiteral("Ficha (Banco de Dados)");

// Reads a cell by row number, so the row set's cursor is not moved; the text is trimmed.
QString text(const RowSet &rows, int row, const char *column)
{
    return rows.valueAt(row, QString::fromLatin1(column)).toString().trimmed();
}

} // namespace

const QString MenuTabFiller::rootDescription = QStringLiteral("Menu Princial");

MenuTabFiller::MenuTabFiller(TDados &dados, WorkspaceRows &rows) : m_dados(dados), m_rows(rows)
{
}

QString MenuTabFiller::phpLink(const QString &caminho, const QString &tabelaPadrao, const QString &nomeArquivo)
{
    // e.g. (" cad ", "CLIENTE", "lista") gives "/cad/CLIENTE/lista.php"; an empty part leaves two
    // slashes together.
    return u'/' + caminho.trimmed() + u'/' + tabelaPadrao.trimmed() + u'/' + nomeArquivo.trimmed() +
           QStringLiteral(".php");
}

QString MenuTabFiller::itemLink(const QString &projectTipo, const QString &caminho, const QString &tabelaPadrao,
                                const QString &nomeArquivo)
{
    const QString target = projectTipo.trimmed();
    // Targets match exactly after trimming; any other value, empty included, gets ".asp".
    if (target == QLatin1String("ASP .NET"))
        return nomeArquivo.trimmed() + QStringLiteral(".aspx");
    if (target == QLatin1String("PHP"))
        return phpLink(caminho, tabelaPadrao, nomeArquivo);
    return nomeArquivo.trimmed() + QStringLiteral(".asp");
}

int MenuTabFiller::nextVertical(RowSet &menu) const
{
    // Starting at -1 makes an empty column yield 0. Only active rows with a non-null HORIZONTAL of
    // 0 count; e.g. VERTICAL 0 and 3 there give 4.
    int highest = -1;
    menu.fetchAll();
    for (int row = 0; row < menu.rowCount(); ++row) {
        const QVariant horizontal = menu.valueAt(row, QStringLiteral("HORIZONTAL"));
        if (text(menu, row, "ATIVO") == QLatin1String("S") && !horizontal.isNull() && horizontal.toInt() == 0)
            highest = std::max(highest, menu.valueAt(row, QStringLiteral("VERTICAL")).toInt());
    }
    return highest + 1;
}

bool MenuTabFiller::hasItemFor(RowSet &menu, const QString &item, const QVariant &page) const
{
    menu.fetchAll();
    for (int row = 0; row < menu.rowCount(); ++row) {
        // ITEM is compared untrimmed with the cut title; the PAGINA test needs a non-null value,
        // so a page without INDICE matches only by ITEM.
        if (menu.valueAt(row, QStringLiteral("ITEM")).toString() == item)
            return true;
        const QVariant itemPage = menu.valueAt(row, QStringLiteral("PAGINA"));
        if (!itemPage.isNull() && itemPage == page)
            return true;
    }
    return false;
}

bool MenuTabFiller::addItem(const QVariant &page, const QString &titulo, const QString &link, int vertical)
{
    return RowSetWrite::append(m_dados.Menu(), {{QStringLiteral("ITEM"), titulo},
                                                {QStringLiteral("DESCRICAO"), titulo},
                                                {QStringLiteral("HTTP"), link},
                                                {QStringLiteral("HORIZONTAL"), 0},
                                                {QStringLiteral("VERTICAL"), vertical},
                                                {QStringLiteral("ATIVO"), QStringLiteral("S")},
                                                {QStringLiteral("PAGINA"), page}});
}

bool MenuTabFiller::addRoot(RowSet &paginas)
{
    const QString link = phpLink(paginas.value(QStringLiteral("CAMINHO")).toString(),
                                 paginas.value(QStringLiteral("TABELAPADRAO")).toString(),
                                 paginas.value(QStringLiteral("NOMEARQUIVO")).toString());
    // The root has no ITEM and sits at VERTICAL 0. Its link is always the PHP form, whatever the
    // project's target.
    return RowSetWrite::append(m_dados.Menu(), {{QStringLiteral("DESCRICAO"), rootDescription},
                                                {QStringLiteral("HTTP"), link},
                                                {QStringLiteral("HORIZONTAL"), 0},
                                                {QStringLiteral("VERTICAL"), 0},
                                                {QStringLiteral("ATIVO"), QStringLiteral("S")},
                                                {QStringLiteral("PAGINA"), paginas.value(QStringLiteral("INDICE"))}});
}

int MenuTabFiller::enter()
{
    if (!m_rows.hasProject())
        return 0;
    RowSet &lateral = m_dados.MenuLateral();
    // An open side menu is reloaded, a closed one opened.
    if (lateral.isOpen())
        lateral.refresh();
    else
        lateral.open();

    m_rows.openWholeProjectMenu();
    try {
        const int added = complete();
        m_rows.filterMenu();
        return added;
    } catch (...) {
        // The menu goes back to the system's items whatever happened.
        m_rows.filterMenu();
        throw;
    }
}

int MenuTabFiller::complete()
{
    RowSet &menu = m_dados.Menu();
    RowSet &paginas = m_dados.Paginas();
    // The target is read from Projeto's current row.
    const QString target = m_dados.Projeto().value(QStringLiteral("TIPO")).toString();
    int added = 0;
    bool going = true;
    // The root uses Paginas' current row, not its first row, and is skipped when that row is a
    // sheet page or when there is none.
    if (menu.isEmpty() && paginas.currentRow() >= 0 &&
        paginas.value(QStringLiteral("TIPO")).toString() != kSheetKind) {
        going = addRoot(paginas);
        added += going ? 1 : 0;
    }
    // All pages are fetched before rowCount is used; rows are read by number, which leaves the
    // page list's cursor where it was.
    paginas.fetchAll();
    for (int row = 0; going && row < paginas.rowCount(); ++row) {
        if (paginas.valueAt(row, QStringLiteral("TIPO")).toString() == kSheetKind)
            continue;
        const QVariant page = paginas.valueAt(row, QStringLiteral("INDICE"));
        // ITEM and DESCRICAO are narrower than a page title: the item carries
        // the title's beginning, and is recognised by it the next time.
        const QString titulo = paginas.valueAt(row, QStringLiteral("TITULO")).toString().left(itemWidth);
        if (hasItemFor(menu, titulo, page))
            continue;
        const QString link = itemLink(target, text(paginas, row, "CAMINHO"), text(paginas, row, "TABELAPADRAO"),
                                      text(paginas, row, "NOMEARQUIVO"));
        // nextVertical is recomputed after each append, so pages added in a row get consecutive
        // positions, e.g. 4, 5, 6; a refusal clears going and ends the loop.
        going = addItem(page, titulo, link, nextVertical(menu));
        added += going ? 1 : 0;
    }
    return added;
}
