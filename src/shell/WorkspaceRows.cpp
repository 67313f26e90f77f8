/*
 * Writes the select and order lines of the data module's Paginas, Menu, Tabelas and Campos row
 * sets and reopens them with parameters, keeping the project, the chosen system, the searches and
 * the field-grid options as member state. projectOpened resets that state from the current Projeto
 * row and lists the pages; chooseSystem fixes m_system and refilters the menu and the pages.
 * blocksFollowPage and fieldsFollowBlock are meant to run in that order, since the field rows take
 * their page from Paginas and their block from the current Tabelas row. The field-grid setters
 * only store options; nothing changes until fieldsFollowBlock runs.
 */
#include "shell/WorkspaceRows.h"

#include "generation/PageRows.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"
#include "shell/AccentInsensitiveSearch.h"
#include "shell/FieldGridFilter.h"
#include "shell/FieldOrdering.h"
#include "shell/UserMemory.h"
#include "shell/WorkspaceQuery.h"

namespace {

// The search parameter is cut to this length, and the same limit goes to the accent-insensitive
// condition, so the two agree.
constexpr int kSearchLimit = FieldGridFilter::searchLimit;

const QString kProjeto = QStringLiteral("PROJETO");
const QString kSistema = QStringLiteral("SISTEMA");
const QString kPesquisa = QStringLiteral("PESQUISA");
const QString kIndice = QStringLiteral("INDICE");

// Index of the select line that the row set's definition lets this class replace.
int filterLine(const char *rowSet)
{
    return RowSetDefinitions::byName(QString::fromLatin1(rowSet)).filterLine;
}

int orderLine(const char *rowSet)
{
    return RowSetDefinitions::byName(QString::fromLatin1(rowSet)).orderLine;
}

// An empty search gives a null parameter; the callers also drop the search condition on the same
// emptiness test. A 300-character text is cut to its first kSearchLimit characters.
QVariant searchValue(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text.left(kSearchLimit));
}

} // namespace

WorkspaceRows::WorkspaceRows(TDados &dados) : m_dados(dados), m_fieldOrder(PageRows::standardFieldOrder())
{
}

// An open row set is refreshed and a closed one opened, so callers need not know its state.
void WorkspaceRows::reopen(RowSet &rowSet)
{
    if (rowSet.isOpen())
        rowSet.refresh();
    else
        rowSet.open();
}

// --- project and system -------------------------------------------------------

QString WorkspaceRows::pageFilter(bool bySystem, bool bySearch)
{
    // For example, pageFilter(true, false) gives "WHERE PROJETO = :PROJETO AND SISTEMA =
    // :SISTEMA".
    QString line = QStringLiteral("WHERE PROJETO = :PROJETO");
    if (bySystem)
        line += QStringLiteral(" AND SISTEMA = :SISTEMA");
    if (bySearch)
        line += QStringLiteral(" AND ") +
                AccentInsensitiveSearch::containing(QStringLiteral("TITULO"), kPesquisa, kSearchLimit);
    return line;
}

QString WorkspaceRows::menuFilter(bool wholeProject, bool onlyActive, bool bySearch)
{
    QString line = QStringLiteral("WHERE PROJETO = :PROJETO");
    // The whole-project line ignores the active and search flags.
    if (wholeProject)
        return line;
    line += QStringLiteral(" AND SISTEMA = :SISTEMA");
    if (onlyActive)
        line += QStringLiteral(" AND ATIVO = 'S'");
    if (bySearch)
        line += QStringLiteral(" AND ") +
                AccentInsensitiveSearch::containing(QStringLiteral("DESCRICAO"), kPesquisa, kSearchLimit);
    return line;
}

QString WorkspaceRows::fieldFilter(bool onlyMarked, bool bySearch)
{
    FieldGridFilter filter;
    filter.onlyMarked = onlyMarked;
    filter.bySearch = bySearch;
    return filter.line();
}

void WorkspaceRows::projectOpened()
{
    m_project = m_dados.Projeto().value(kProjeto);
    // m_system is cleared before filterPages, so every page of the project is listed until a
    // system is chosen.
    m_system = QVariant();
    m_pageSearch.clear();
    m_menuSearch.clear();
    reopen(m_dados.Sistema());
    filterPages();
}

QVariant WorkspaceRows::menuSystem()
{
    if (!m_system.isNull())
        return m_system;
    RowSet &sistema = m_dados.Sistema();
    // Before a system is chosen the menu follows the current Sistema row; null when Sistema is
    // closed.
    return sistema.isOpen() ? sistema.value(kIndice) : QVariant();
}

// Returns wanted when no system has that key; otherwise the highest key plus one, e.g. with keys
// 1, 4 and 7 taken and 4 wanted, 8.
QVariant WorkspaceRows::freeSystemKey(const QVariant &wanted)
{
    FirebirdTransaction &transaction = m_dados.TransBancoProjeto();
    const bool taken = !WorkspaceQuery::value(transaction, QStringLiteral("SELECT 1 FROM SISTEMA WHERE INDICE = :INDICE"),
                                              {{kIndice, wanted}})
                            .isNull();
    if (!taken)
        return wanted;
    // The project's key is another project's system already: the next free key.
    return WorkspaceQuery::value(transaction, QStringLiteral("SELECT COALESCE(MAX(INDICE), 0) + 1 FROM SISTEMA"));
}

bool WorkspaceRows::chooseSystem()
{
    // Without a project nothing is read or written.
    if (!hasProject())
        return false;
    RowSet &sistema = m_dados.Sistema();
    if (!sistema.isOpen())
        sistema.open();
    // An empty Sistema gets one row: key tried from the project's key, PROJETO from the project,
    // DESCRICAO from its NOME.
    if (sistema.isEmpty()) {
        RowSet &projeto = m_dados.Projeto();
        if (sistema.append() != RowSet::Outcome::Done)
            return false;
        const bool filled = sistema.setValue(kIndice, freeSystemKey(m_project)) == RowSet::Outcome::Done &&
                            sistema.setValue(kProjeto, m_project) == RowSet::Outcome::Done &&
                            sistema.setValue(QStringLiteral("DESCRICAO"), projeto.value(QStringLiteral("NOME"))) ==
                                RowSet::Outcome::Done;
        if (!filled) {
            // The half-filled appended row is cancelled so that Sistema does not stay in insert
            // state.
            sistema.cancel();
            return false;
        }
        if (sistema.post() != RowSet::Outcome::Done)
            return false;
    }
    // m_system is set only after a row exists; the menu and the pages are then narrowed to it and
    // the choice is remembered for the user.
    m_system = sistema.value(kIndice);
    filterMenu();
    filterPages();
    UserMemory(m_dados).rememberSystem(m_system);
    return true;
}

bool WorkspaceRows::chooseSystem(const QVariant &key)
{
    RowSet &sistema = m_dados.Sistema();
    if (!sistema.isOpen())
        sistema.open();
    // locate makes the wanted row current for chooseSystem(); when the key is not found nothing
    // else changes.
    return sistema.locate(kIndice, key) && chooseSystem();
}

void WorkspaceRows::closeProject()
{
    // Closed from the field rows up to Projeto; Sistema and Menu stay open.
    m_dados.Campos().close();
    m_dados.Tabelas().close();
    m_dados.Paginas().close();
    m_dados.Projeto().close();
    m_project = QVariant();
    m_system = QVariant();
    m_pageSearch.clear();
    m_menuSearch.clear();
}

// --- pages --------------------------------------------------------------------

void WorkspaceRows::filterPages()
{
    RowSet &paginas = m_dados.Paginas();
    // The system and search conditions come from the same state as their parameters; all three
    // parameters are set even when the line does not use them.
    paginas.setSelectLine(filterLine("Paginas"), pageFilter(!m_system.isNull(), !m_pageSearch.isEmpty()));
    paginas.setParameter(kProjeto, m_project);
    paginas.setParameter(kSistema, m_system);
    paginas.setParameter(kPesquisa, searchValue(m_pageSearch));
    reopen(paginas);
}

void WorkspaceRows::setPageSearch(const QString &text)
{
    m_pageSearch = text.trimmed();
    // Without a project the text is only stored, and projectOpened clears it.
    if (hasProject())
        filterPages();
}

bool WorkspaceRows::moveToPage(const QVariant &key)
{
    RowSet &paginas = m_dados.Paginas();
    // A closed row set or a null key gives false without moving the current row.
    return paginas.isOpen() && !key.isNull() && paginas.locate(kIndice, key);
}

QVariant WorkspaceRows::currentPage() const
{
    RowSet &paginas = m_dados.Paginas();
    return paginas.isOpen() ? paginas.value(kIndice) : QVariant();
}

// --- menu ---------------------------------------------------------------------

void WorkspaceRows::setMenuSearch(const QString &text)
{
    m_menuSearch = text.trimmed();
    filterMenu();
}

void WorkspaceRows::setMenuOnlyActive(bool onlyActive)
{
    m_menuOnlyActive = onlyActive;
    filterMenu();
}

void WorkspaceRows::filterMenu()
{
    // Without a project the box and search values are only stored.
    if (!hasProject())
        return;
    RowSet &menu = m_dados.Menu();
    menu.setSelectLine(filterLine("Menu"), menuFilter(false, m_menuOnlyActive, !m_menuSearch.isEmpty()));
    menu.setParameter(kSistema, menuSystem());
    menu.setParameter(kPesquisa, searchValue(m_menuSearch));
    reopen(menu);
}

void WorkspaceRows::openWholeProjectMenu()
{
    RowSet &menu = m_dados.Menu();
    menu.setSelectLine(filterLine("Menu"), menuFilter(true, false, false));
    reopen(menu);
}

// --- table blocks and field rows ------------------------------------------------

bool WorkspaceRows::blocksFollowPage()
{
    RowSet &tabelas = m_dados.Tabelas();
    const QVariant page = currentPage();
    // Comparing the bound parameters skips the reopen when the page is unchanged, so the current
    // block is kept.
    if (tabelas.isOpen() && tabelas.parameter(kProjeto) == m_project &&
        tabelas.parameter(QStringLiteral("PAGINA")) == page)
        return false;
    // Closed before the parameters change, then opened with them.
    tabelas.close();
    tabelas.setParameter(kProjeto, m_project);
    tabelas.setParameter(QStringLiteral("PAGINA"), page);
    tabelas.open();
    return true;
}

void WorkspaceRows::setFieldOrder(const QString &column)
{
    // An empty column brings back the standard order.
    m_fieldOrder = column.isEmpty() ? PageRows::standardFieldOrder() : FieldOrdering::orderLine(column);
}

void WorkspaceRows::setListingOnly(bool listingOnly)
{
    m_listingOnly = listingOnly;
    // Changing the listing box also ends a group filter.
    m_group.reset();
    m_fieldOrder = listingOnly ? FieldGridFilter::listingOrder() : PageRows::standardFieldOrder();
}

bool WorkspaceRows::fieldsFollowBlock()
{
    RowSet &campos = m_dados.Campos();
    // A pending field edit is posted first; if it is refused, the field rows stay as they were and
    // the caller gets false.
    if (campos.isOpen() && campos.checkBrowseMode() != RowSet::Outcome::Done)
        return false;
    const QVariant page = currentPage();
    RowSet &tabelas = m_dados.Tabelas();
    const QVariant block = tabelas.isOpen() ? tabelas.value(kIndice) : QVariant();
    FieldGridFilter filter;
    RowSet &paginas = m_dados.Paginas();
    // The page kind, from Paginas' TIPO, decides which fields the marked-only box keeps.
    filter.pageKind = paginas.isOpen() ? paginas.value(QStringLiteral("TIPO")).toString() : QString();
    filter.onlyMarked = m_onlyMarked;
    filter.listingOnly = m_listingOnly;
    filter.byGroup = m_group.has_value();
    filter.bySearch = !m_fieldSearch.isEmpty();
    campos.close();
    campos.setSelectLine(filterLine("Campos"), filter.line());
    // Both the filter and the order line are replaced while Campos is closed.
    campos.setSelectLine(orderLine("Campos"), m_fieldOrder);
    campos.setParameter(QStringLiteral("PAGINA"), page);
    campos.setParameter(QStringLiteral("TABELA"), block);
    // With no group the parameter is an empty string; byGroup is then false, so the line does not
    // use it.
    campos.setParameter(QStringLiteral("GRUPO"), m_group.value_or(QString()));
    campos.setParameter(QStringLiteral("BUSCACAMPO"), searchValue(m_fieldSearch));
    campos.open();
    return true;
}

bool WorkspaceRows::markedFieldsOfFirstBlock()
{
    RowSet &campos = m_dados.Campos();
    if (campos.isOpen() && campos.checkBrowseMode() != RowSet::Outcome::Done)
        return false;
    RowSet &tabelas = m_dados.Tabelas();
    // Tabelas is reopened whether or not the page changed and moved to its first row, whose INDICE
    // becomes TABELA.
    tabelas.close();
    tabelas.setParameter(kProjeto, m_project);
    tabelas.setParameter(QStringLiteral("PAGINA"), currentPage());
    tabelas.open();
    tabelas.first();
    campos.close();
    // A fixed line that ignores the box, the group and the search; it stays until
    // fieldsFollowBlock writes the line again.
    campos.setSelectLine(filterLine("Campos"),
                         QStringLiteral("WHERE PAGINA = :PAGINA AND TABELA = :TABELA AND MARCADO1 = 'S'"));
    campos.setSelectLine(orderLine("Campos"), m_fieldOrder);
    campos.setParameter(QStringLiteral("PAGINA"), currentPage());
    campos.setParameter(QStringLiteral("TABELA"), tabelas.isOpen() ? tabelas.value(kIndice) : QVariant());
    campos.open();
    return true;
}

bool WorkspaceRows::locateFieldTitle(const QString &text)
{
    RowSet &campos = m_dados.Campos();
    // An empty text or closed Campos gives false without a search; otherwise the match ignores
    // case and needs only the start of the title.
    return campos.isOpen() && !text.isEmpty() &&
           campos.locate(QStringLiteral("TITULO"), text, RowSet::CaseInsensitive | RowSet::PartialKey);
}
