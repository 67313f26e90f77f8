/*
 * Carries out the menu commands. Each reads the current Paginas or Menu row, may query the project
 * database through WorkspaceQuery, and appends rows with RowSetWrite::append into Menu or
 * MenuLateral. Before writing, Menu is opened through WorkspaceRows::filterMenu and MenuLateral
 * through open. The copy commands first ask for a source project and system, refuse a target that
 * already has rows, and copy query rows in order until the first refused append. TDados and
 * WorkspaceRows are held by reference, so both must outlive the object.
 */
#include "shell/MenuCommands.h"

#include "platform/NumberQuestion.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"
#include "shell/MenuTabFiller.h"
#include "shell/RowSetWrite.h"
#include "shell/WorkspaceQuery.h"
#include "shell/WorkspaceRows.h"

namespace {

// MENULATERAL.TEXTOAJUDA is narrower than MENU.DESCRICAO.
constexpr int kHintWidth = 40;

// Page kind that never gets a menu item from incluirNoMenu.
const QString kSheetKind = QStringLiteral("Ficha (Banco de Dados)");

} // namespace

const QString MenuCommands::alreadyInMenu = QStringLiteral("Já existe item de menu para essa página");
const QString MenuCommands::menuNotEmpty = QStringLiteral("Já Existe Itens do Menu preenchido. Impossivel Copiar");
const QString MenuCommands::sideMenuNotEmpty =
    QStringLiteral("Já Existe Itens do Menu Lateral preenchido. Impossivel Copiar");

MenuCommands::MenuCommands(TDados &dados, WorkspaceRows &rows) : m_dados(dados), m_rows(rows)
{
}

bool MenuCommands::incluirNoMenu()
{
    RowSet &paginas = m_dados.Paginas();
    // A closed page set or a null INDICE means there is no current page, so nothing is queried or
    // written.
    const QVariant page = paginas.isOpen() ? paginas.value(QStringLiteral("INDICE")) : QVariant();
    if (page.isNull())
        return false;
    // One MENU row whose PAGINA equals this INDICE is enough to refuse, with a message.
    const QVariant existing = WorkspaceQuery::value(
        m_dados.TransBancoProjeto(), QStringLiteral("SELECT FIRST 1 INDICE FROM MENU WHERE PAGINA = :PAGINA"),
        {{QStringLiteral("PAGINA"), page}});
    if (!existing.isNull()) {
        m_dados.interaction().showMessage(alreadyInMenu);
        return false;
    }
    // Sheet pages are refused silently, and only after the duplicate check, so a sheet page
    // already in MENU still shows the message.
    if (paginas.value(QStringLiteral("TIPO")).toString() == kSheetKind)
        return false;
    RowSet &menu = m_dados.Menu();
    if (!menu.isOpen())
        m_rows.filterMenu();
    // Fetching everything makes rowCount cover all rows of every column; e.g. 4 rows give the new
    // item VERTICAL 5 at HORIZONTAL 0.
    menu.fetchAll();
    const QString link = MenuTabFiller::phpLink(paginas.value(QStringLiteral("CAMINHO")).toString(),
                                                paginas.value(QStringLiteral("TABELAPADRAO")).toString(),
                                                paginas.value(QStringLiteral("NOMEARQUIVO")).toString());
    return RowSetWrite::append(
        menu, {{QStringLiteral("PAGINA"), page},
               {QStringLiteral("DESCRICAO"),
                paginas.value(QStringLiteral("TITULO")).toString().left(MenuTabFiller::itemWidth)},
               {QStringLiteral("HTTP"), link},
               {QStringLiteral("HORIZONTAL"), 0},
               {QStringLiteral("VERTICAL"), menu.rowCount() + 1}});
}

bool MenuCommands::enviaParaMenuLateral()
{
    RowSet &menu = m_dados.Menu();
    // Without a current menu item, the side menu is neither opened nor written.
    if (!menu.isOpen() || menu.currentRow() < 0)
        return false;
    const QString descricao = menu.value(QStringLiteral("DESCRICAO")).toString();
    RowSet &lateral = m_dados.MenuLateral();
    if (!lateral.isOpen())
        lateral.open();
    return RowSetWrite::append(lateral, {{QStringLiteral("DESCRICAO"), descricao},
                                         {QStringLiteral("TEXTOAJUDA"), descricao.left(kHintWidth)},
                                         {QStringLiteral("LINK"), menu.value(QStringLiteral("HTTP"))},
                                         {QStringLiteral("ICONE"), menu.value(QStringLiteral("ICONE"))}});
}

std::optional<int> MenuCommands::askNumber(const QString &question)
{
    return NumberQuestion::ask(m_dados.interaction(), question);
}

std::optional<MenuCommands::Source> MenuCommands::askSource(const QString &projectQuestion,
                                                            const QString &systemQuestion)
{
    // The system is asked only after a project number was given; an empty or invalid answer to
    // either question ends the command.
    const std::optional<int> project = askNumber(projectQuestion);
    if (!project)
        return std::nullopt;
    const std::optional<int> system = askNumber(systemQuestion);
    if (!system)
        return std::nullopt;
    return Source{*project, *system};
}

int MenuCommands::copiarMenu()
{
    const std::optional<Source> source =
        askSource(QStringLiteral("Importar de qual Projeto o Menu?"), QStringLiteral("Importar de qual Sistema o Menu?"));
    if (!source)
        return 0;
    RowSet &menu = m_dados.Menu();
    if (!menu.isOpen())
        m_rows.filterMenu();
    // This check runs after both questions, so the user answers them before learning the menu
    // already has items; the result is then 0.
    if (!menu.isEmpty()) {
        m_dados.interaction().showMessage(menuNotEmpty);
        return 0;
    }
    // HTTP and PAGINA are not selected, so they are not copied. The ORDER BY appends rows column
    // by column and position by position, as in the source.
    const QList<QVariantList> items = WorkspaceQuery::rows(
        m_dados.TransBancoProjeto(),
        QStringLiteral("SELECT DESCRICAO, ICONE, HORIZONTAL, VERTICAL, SUBMENU, ATIVO FROM MENU "
                       "WHERE PROJETO = :PROJETO AND SISTEMA = :SISTEMA "
                       "ORDER BY HORIZONTAL, VERTICAL, SUBMENU DESC, ITEMSUBMENU"),
        {{QStringLiteral("PROJETO"), source->project}, {QStringLiteral("SISTEMA"), source->system}});
    int copied = 0;
    for (const QVariantList &item : items) {
        // The first refused append ends the copy. Rows appended before it stay, and the count
        // returned covers only those.
        if (!RowSetWrite::append(menu, {{QStringLiteral("DESCRICAO"), item.at(0)},
                                        {QStringLiteral("ICONE"), item.at(1)},
                                        {QStringLiteral("HORIZONTAL"), item.at(2)},
                                        {QStringLiteral("VERTICAL"), item.at(3)},
                                        {QStringLiteral("SUBMENU"), item.at(4)},
                                        {QStringLiteral("ATIVO"), item.at(5)}}))
            break;
        ++copied;
    }
    return copied;
}

int MenuCommands::copiarMenuLateral()
{
    const std::optional<Source> source = askSource(QStringLiteral("Importar de qual Projeto o Menu Lateral?"),
                                                   QStringLiteral("Importar de qual Sistema o Menu Lateral?"));
    if (!source)
        return 0;
    RowSet &lateral = m_dados.MenuLateral();
    if (!lateral.isOpen())
        lateral.open();
    if (!lateral.isEmpty()) {
        m_dados.interaction().showMessage(sideMenuNotEmpty);
        return 0;
    }
    // Unlike the menu copy, ITEM is taken from the source, in ITEM order.
    const QList<QVariantList> items = WorkspaceQuery::rows(
        m_dados.TransBancoProjeto(),
        QStringLiteral("SELECT ITEM, DESCRICAO, ICONE, TEXTOAJUDA, LINK, ATIVO FROM MENULATERAL "
                       "WHERE PROJETO = :PROJETO AND SISTEMA = :SISTEMA ORDER BY ITEM"),
        {{QStringLiteral("PROJETO"), source->project}, {QStringLiteral("SISTEMA"), source->system}});
    int copied = 0;
    for (const QVariantList &item : items) {
        if (!RowSetWrite::append(lateral, {{QStringLiteral("ITEM"), item.at(0)},
                                           {QStringLiteral("DESCRICAO"), item.at(1)},
                                           {QStringLiteral("ICONE"), item.at(2)},
                                           {QStringLiteral("TEXTOAJUDA"), item.at(3)},
                                           {QStringLiteral("LINK"), item.at(4)},
                                           {QStringLiteral("ATIVO"), item.at(5)}}))
            break;
        ++copied;
    }
    return copied;
}
