/*
 * Generates the navigation-bar include files of the project's systems, as PHP or ASP. When the
 * project's menu type is "1", write walks the Sistema rows; for each system it re-filters and
 * reopens the Menu rows, reads them as Items and has MenuBuilder emit menu<n>. The tab strip
 * menu_horizontal1 is written even when there are no tabs. For PHP, readRoutines maps each page
 * address to its access routine, and MenuBuilder wraps matching links in a kit_menu_permite check.
 * Afterwards Sistema and Menu return to the system that was current, and the side menu follows
 * when menuLateral is "S".
 */
#include "generation/TopMenuWriter.h"

#include "generation/GenerationContext.h"
#include "generation/OutputTree.h"
#include "generation/ProjectSnapshot.h"
#include "generation/ScriptLiteral.h"
#include "generation/SideMenuWriter.h"
#include "generation/TextLines.h"
#include "platform/FirebirdStatement.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"

namespace {

using Flavour = TopMenuWriter::Flavour;
using Item = TopMenuWriter::Item;

// The result is set as the Menu select line, so system 3 gives "WHERE PROJETO=:PROJETO AND
// SISTEMA=3 AND ATIVO='S' ".
QString menuFilter(int sistema)
{
    return QStringLiteral("WHERE PROJETO=:PROJETO AND SISTEMA=%1 AND ATIVO='S' ").arg(sistema);
}

// The projects that have the marking, service and report groups.
bool hasFullMenu(int projeto)
{
    // Projects 24 and 33 and every project from 44 up get the extra groups; project 40 gets only
    // Cadastro and Utilitários.
    return projeto == 24 || projeto == 33 || projeto >= 44;
}

// Appends to a TextLines and reads a Routines map, both held by reference, so the builder must not
// outlive them; menuText keeps all three as locals of one call.
class MenuBuilder
{
  public:
    MenuBuilder(Flavour flavour, TextLines &lines, const TopMenuWriter::Routines &routines)
        : m_php(flavour == Flavour::Php), m_lines(lines), m_routines(routines)
    {
    }

    QString extension() const { return m_php ? QStringLiteral(".php") : QStringLiteral(".asp"); }

    // The condition is raw script text from the menu row. In PHP it must open a brace that
    // closeCondition's "}" closes. In ASP it must be an If that closeCondition's "End If" ends.
    void openCondition(const QString &condition)
    {
        if (m_php)
            m_lines << QStringLiteral("<?php") << condition + QStringLiteral("?>");
        else
            m_lines << QStringLiteral("<%") << condition + QStringLiteral(" %>");
    }
    void closeCondition()
    {
        m_lines << (m_php ? QStringLiteral("<?php } ?>") : QStringLiteral("<% End If %>"));
    }

    // A link to a page of the project is shown only to users who may read
    // that page's routine.
    void link(const QString &http, const QString &icone, const QString &descricao)
    {
        // ASP never looks up a routine. A null result means the address is not a known page, so
        // the link is not guarded. isNull is tested rather than isEmpty, so an empty but non-null
        // routine still wraps the link.
        const QString routine = m_php ? m_routines.value(TopMenuWriter::address(http)) : QString();
        if (!routine.isNull())
            m_lines << QStringLiteral("<?php if (kit_menu_permite(%1)) { ?>").arg(ScriptLiteral::php(routine));
        m_lines << QStringLiteral("<li><a class=\"dropdown-item\" href=\"") + http +
                       QStringLiteral("\"><i class=\"bi ") + icone + QStringLiteral("\"></i> ") + descricao +
                       QStringLiteral("</a></li>");
        if (!routine.isNull())
            m_lines << QStringLiteral("<?php } ?>");
    }

    void item(const Item &row)
    {
        if (!row.programacao.isEmpty())
            openCondition(row.programacao);
        // The address is lower-cased here and again in address(), so the lookup matches whatever
        // case the menu row uses.
        link(row.http.toLower(), row.icone, row.descricao);
        if (!row.programacao.isEmpty())
            closeCondition();
    }

    // The rows of one group, in order; a submenu header takes the rows of its
    // position that follow it. Only the "Cadastro" group guards a submenu
    // with its condition.
    void groupItems(const QList<Item> &items, int horizontal, bool guardSubmenus)
    {
        // The index is advanced by hand because a submenu header also consumes the rows that
        // follow it.
        for (int i = 0; i < items.size();) {
            const Item &row = items.at(i);
            // Inactive rows and rows of another horizontal position are skipped, so each group
            // sees only its own column.
            if (!row.ativo || row.horizontal != horizontal) {
                ++i;
                continue;
            }
            if (!row.submenu) {
                item(row);
                ++i;
                continue;
            }
            // Outside the Cadastro group a submenu header's condition is ignored, and only its
            // children's own conditions apply.
            const bool guarded = guardSubmenus && !row.programacao.isEmpty();
            if (guarded)
                openCondition(row.programacao);
            m_lines << QStringLiteral("<li class=\"dropdown-submenu\">")
                    << QStringLiteral("<a href=\"#\" class=\"dropdown-item dropdown-toggle\" "
                                      "data-bs-toggle=\"dropdown\"><i class=\"bi ") +
                           row.icone + QStringLiteral("\"></i> ") + row.descricao + QStringLiteral("</a>")
                    << QStringLiteral("<ul class=\"dropdown-menu\">");
            ++i;
            // Children must follow the header contiguously with the same horizontal and vertical
            // values. Rows (0,1 header), (0,1), (0,1), (0,2) give a submenu of two entries
            // followed by (0,2) as a plain item.
            while (i < items.size() && items.at(i).horizontal == row.horizontal &&
                   items.at(i).vertical == row.vertical) {
                item(items.at(i));
                ++i;
            }
            m_lines << QStringLiteral("</ul>") << QStringLiteral("</li>");
            if (guarded)
                closeCondition();
        }
    }

    void openGroup(const QString &title)
    {
        m_lines << QStringLiteral("<li class=\"dropdown\">")
                << QStringLiteral("<a href=\"#\" class=\"nav-link dropdown-toggle\" role=\"button\" "
                                  "data-bs-toggle=\"dropdown\">") +
                       title + QStringLiteral("</a>")
                << QStringLiteral("<ul class=\"dropdown-menu\">");
    }
    void closeGroup() { m_lines << QStringLiteral("</ul>") << QStringLiteral("</li>"); }

    // guardSubmenus defaults to false; only menuText's Cadastro call passes true.
    void group(const QString &title, const QList<Item> &items, int horizontal, bool guardSubmenus = false)
    {
        openGroup(title);
        groupItems(items, horizontal, guardSubmenus);
        closeGroup();
    }

    // The PHP header sends a visitor without IDUSUARIO to /index.html and loads the connection and
    // kit includes. It then reads the profile picture's id, and a database error leaves $foto
    // false. The ASP header redirects when USUARIO is empty.
    void header()
    {
        if (m_php) {
            m_lines << QStringLiteral("<?php") << QStringLiteral("\tif ( ! session_id() ) @ session_start();")
                    << QStringLiteral("\tif (!isset($_SESSION['IDUSUARIO'])) {")
                    << QStringLiteral("\t\theader('Location: /index.html');") << QStringLiteral("\t\texit;")
                    << QStringLiteral("\t}") << QStringLiteral("\t$usuario = $_SESSION['IDUSUARIO'];")
                    << QStringLiteral("\tinclude 'conexao.php';")
                    << QStringLiteral("\trequire_once __DIR__ . '/funcoes.php';")
                    << QStringLiteral("\trequire_once __DIR__ . '/lib/core/access.php';")
                    << QStringLiteral("\trequire_once __DIR__ . '/lib/core/session.php';")
                    << QStringLiteral("\t$foto = false;") << QStringLiteral("\ttry {")
                    << QStringLiteral(
                           "\t\t$consultaFoto = isset($pdo) ? $pdo->query(\"SELECT FIRST 1 ID FROM "
                           "ARQUIVOS WHERE IDUSUARIO=0\" . (int) $usuario . \" AND TITULO='PERFIL'\") "
                           ": false;")
                    << QStringLiteral("\t\t$foto = $consultaFoto ? $consultaFoto->fetchColumn() : false;")
                    << QStringLiteral("\t} catch (PDOException $e) {")
                    << QStringLiteral("\t\t// Without the picture the menu still shows.")
                    << QStringLiteral("\t}") << QStringLiteral("?>");
        } else {
            m_lines << QStringLiteral("<%") << QStringLiteral("\tIf Session(\"USUARIO\") = \"\" Then")
                    << QStringLiteral("\t\tResponse.Redirect(\"/selecaosistema.asp\")")
                    << QStringLiteral("\tEnd If") << QStringLiteral("\tusuario = Session(\"USUARIO\")")
                    << QStringLiteral(
                           "\tSet rsFoto = strConexao.Execute(\"SELECT FIRST 1 ID FROM ARQUIVOS WHERE "
                           "IDUSUARIO=0\" & CLng(usuario) & \" AND TITULO='PERFIL'\")")
                    << QStringLiteral("%>");
        }
    }

    // The submenu rules are shared by both flavours. Only PHP adds the highlight colour, using
    // #87CEEB when the project sets none.
    void style(const QString &corDestaque)
    {
        m_lines << QStringLiteral("<style>") << QStringLiteral(".dropdown-submenu {")
                << QStringLiteral("    position: relative;") << QStringLiteral("}")
                << QStringLiteral(".dropdown-submenu .dropdown-menu {") << QStringLiteral("    top: -6px;")
                << QStringLiteral("    left: 100%;") << QStringLiteral("}")
                << QStringLiteral(".dropdown-submenu:hover > .dropdown-menu {")
                << QStringLiteral("    display: block;") << QStringLiteral("}")
                << QStringLiteral("@media (max-width: 991.98px) {")
                << QStringLiteral("    .dropdown-submenu .dropdown-menu {")
                << QStringLiteral("        position: static;") << QStringLiteral("        margin-left: 15px;")
                << QStringLiteral("    }") << QStringLiteral("}");
        if (m_php) {
            const QString colour = corDestaque.isEmpty() ? QStringLiteral("#87CEEB") : corDestaque;
            m_lines << QStringLiteral(".dropdown-menu .dropdown-item:hover,")
                    << QStringLiteral(".dropdown-menu .dropdown-item:focus {")
                    << QStringLiteral("    background-color: ") + colour + QStringLiteral(" !important;")
                    << QStringLiteral("    color: #000000 !important;") << QStringLiteral("}")
                    << QStringLiteral(".navbar-dark .navbar-nav .nav-link:hover,")
                    << QStringLiteral(".navbar-dark .navbar-nav .nav-link:focus {")
                    << QStringLiteral("    color: ") + colour + QStringLiteral(" !important;")
                    << QStringLiteral("}");
        }
        m_lines << QStringLiteral("</style>");
    }

    // The brand link leads to the flavour's home page with banner=S and the system's index.
    void barOpening(int sistema, const QString &descricao)
    {
        const QString home = m_php ? QStringLiteral("/principal.php") : QStringLiteral("/selecaosistema.asp");
        m_lines << QStringLiteral("<nav class=\"navbar navbar-dark bg-dark navbar-expand-lg fixed-top "
                                  "marginBottom-0\" id=\"menu\" role=\"navigation\">")
                << QStringLiteral(
                       "<button class=\"navbar-toggler\" type=\"button\" data-bs-toggle=\"collapse\" "
                       "data-bs-target=\"#navbar-collapse-1\" aria-controls=\"navbar-collapse-1\" "
                       "aria-expanded=\"false\" aria-label=\"Menu\">")
                << QStringLiteral("<i class=\"bi bi-menu-button-wide-fill\"></i>")
                << QStringLiteral("</button>")
                << QStringLiteral("<a class=\"navbar-brand\" href=\"%1?banner=S&sistema=%2\"><i class=\"bi "
                                  "bi-house-fill\"></i> ")
                           .arg(home)
                           .arg(sistema) +
                       descricao + QStringLiteral("</a>")
                << QStringLiteral("<div class=\"collapse navbar-collapse\" id=\"navbar-collapse-1\">")
                << QStringLiteral("<ul class=\"navbar-nav me-auto\">");
    }

    // Closes the left list of groups and opens the right-hand list with the user's CNPJ, id and
    // name, escaped on output.
    void userPart()
    {
        m_lines << QStringLiteral("</ul>") << QStringLiteral("<ul class=\"navbar-nav\">");
        if (m_php)
            m_lines << QStringLiteral(
                "<li class=\"nav-item\"><span class=\"nav-link\"><i class=\"bi "
                "bi-person-circle\"></i> <?php echo formatarCnpj($_SESSION['CNPJ'] ?? ''); "
                "?> - <?php echo (int) $_SESSION['IDUSUARIO']; ?> - <?php echo "
                "htmlspecialchars((string) ($_SESSION['NOMEUSUARIO'] ?? ''), ENT_QUOTES); "
                "?></span></li>");
        else
            m_lines << QStringLiteral(
                "<li class=\"nav-item\"><span class=\"nav-link\"><i class=\"bi "
                "bi-person-circle\"></i> <%=formatarCnpj(Session(\"CNPJ\"))%> - "
                "<%=Session(\"USUARIO\")%> - <%=Server.HTMLEncode(Session(\"NOMEUSUARIO\") "
                "& \"\")%></span></li>");
        // Sign-out posts to the flavour's desconectar page, with a hidden csrf field.
        m_lines << QStringLiteral("<li class=\"nav-item\"><span class=\"nav-link\"><i class=\"bi "
                                  "bi-bell\"></i></span></li>")
                << QStringLiteral("<li class=\"nav-item\">")
                << QStringLiteral("<form name=\"Desconectar\" action=\"/desconectar") + extension() +
                       QStringLiteral("\" method=\"post\" class=\"d-flex\">");
        // Signing out is a POST with the session's token.
        if (m_php)
            m_lines << QStringLiteral("<input type=\"hidden\" name=\"csrf\" value=\"<?php echo "
                                      "htmlspecialchars(kit_token_csrf(), ENT_QUOTES); ?>\">");
        else
            m_lines << QStringLiteral("<input type=\"hidden\" name=\"csrf\" value=\"<%=Server.HTMLEncode(KitTokenCsrf())%>\">");
        m_lines
                << QStringLiteral(
                       "<button class=\"btn btn-outline-light btn-sm\" type=\"submit\"><i class=\"bi "
                       "bi-power\"></i> Sair</button>")
                << QStringLiteral("</form>") << QStringLiteral("</li>") << QStringLiteral("</ul>")
                << QStringLiteral("</div>") << QStringLiteral("</nav>");
    }

    // The Utilitários group always holds the company and access-control links, then the active
    // rows of horizontal position 4, then Sobre last.
    void utilities(const QList<Item> &items)
    {
        openGroup(QStringLiteral("Utilitários"));
        link(QStringLiteral("/cadastros/empresas/empresas") + extension(),
             QStringLiteral("bi-house-check-fill"), QStringLiteral("Cadastro da Empresa"));
        link(QStringLiteral("/cadastros/acessos/acessos") + extension(), QStringLiteral("bi-shield-lock"),
             QStringLiteral("Controle de Acesso"));
        groupItems(items, 4, false);
        link(QStringLiteral("/sobre") + extension(), QStringLiteral("bi-emoji-wink"),
             QStringLiteral("Sobre"));
        closeGroup();
    }

  private:
    bool m_php;
    TextLines &m_lines;
    const TopMenuWriter::Routines &m_routines;
};

} // namespace

TopMenuWriter::TopMenuWriter(GenerationContext &context, Flavour flavour)
    : m_context(context), m_flavour(flavour)
{
}

// Normalises a link so the menu rows and the page table produce equal keys. "
// Cadastros\Clientes\clientes.PHP?id=3" is trimmed and lower-cased, loses its query, has its
// backslashes turned into slashes and gets a leading slash, giving
// "/cadastros/clientes/clientes.php".
QString TopMenuWriter::address(const QString &http)
{
    QString path = http.trimmed().toLower();
    const qsizetype query = path.indexOf(u'?');
    if (query >= 0)
        path.truncate(query);
    path.replace(u'\\', u'/');
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return path;
}

// Reads every page of the current project from the project database and keys its CONTROLEACESSO
// value by the page's .php address. The address is built from OutputTree's page folder and the
// file name.
TopMenuWriter::Routines TopMenuWriter::readRoutines(TDados &dados)
{
    Routines routines;
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringLiteral("SELECT CAMINHO, TABELAPADRAO, NOMEARQUIVO, CONTROLEACESSO "
                                           "FROM PAGINAS WHERE PROJETO = :PROJETO"));
    query.setParameter(QStringLiteral("PROJETO"), dados.Projeto().value(QStringLiteral("PROJETO")));
    query.execute();
    while (query.next()) {
        const QString folder = OutputTree::pageFolder(query.value(0).toString(), query.value(1).toString());
        const QString file = query.value(2).toString().trimmed();
        // A page with a blank NOMEARQUIVO has no address to match, so it gets no entry.
        if (file.isEmpty())
            continue;
        // A page without a routine is open to the super administrator only.
        routines.insert(address(folder + u'/' + file + QStringLiteral(".php")),
                        query.value(3).toString().trimmed());
    }
    // The statement is closed before returning, once all rows have been read.
    query.close();
    return routines;
}

// Emission order: header, style, bar, Cadastro (position 0, submenus guarded), the
// project-dependent groups, Utilitários, then the user part.
QString TopMenuWriter::menuText(Flavour flavour, int projeto, int sistema, const QString &descricao,
                                const QString &corDestaque, const QList<Item> &items,
                                const Routines &routines)
{
    TextLines lines;
    MenuBuilder menu(flavour, lines, routines);
    menu.header();
    menu.style(corDestaque);
    menu.barOpening(sistema, descricao);
    menu.group(QStringLiteral("Cadastro"), items, 0, true);
    if (hasFullMenu(projeto)) {
        // Both names take the rows of position 1; system 2 calls them Lançamentos, every other
        // system Marcação.
        menu.group(sistema == 2 ? QStringLiteral("Lançamentos") : QStringLiteral("Marcação"), items, 1);
        // The service group, position 2, appears for systems 2 and 33 in both flavours and for
        // system 47 in ASP only.
        const bool service = sistema == 2 || sistema == 33 || (flavour == Flavour::Asp && sistema == 47);
        if (service)
            menu.group(QStringLiteral("Atendimento"), items, 2);
        // System 8 takes its reports from position 2 rather than 3; system 8 never gets the
        // service group, so position 2 is not shown twice.
        menu.group(QStringLiteral("Relatórios"), items, sistema == 8 ? 2 : 3);
    }
    menu.utilities(items);
    menu.userPart();
    return lines.text();
}

// Reads every row the Menu set holds under its current filter. SUBMENU and ATIVO count as true
// only when they trim to "S", and PROGRAMACAOPHP is used as the condition in both flavours.
QList<TopMenuWriter::Item> TopMenuWriter::readItems()
{
    RowSet &rows = m_context.dados.Menu();
    rows.fetchAll();
    QList<Item> items;
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto text = [&rows, r](const char *column) {
            return rows.valueAt(r, QString::fromLatin1(column)).toString();
        };
        items << Item{rows.valueAt(r, QStringLiteral("HORIZONTAL")).toInt(),
                      rows.valueAt(r, QStringLiteral("VERTICAL")).toInt(),
                      text("SUBMENU").trimmed() == QLatin1String("S"),
                      text("ATIVO").trimmed() == QLatin1String("S"),
                      text("HTTP"),
                      text("ICONE"),
                      text("DESCRICAO"),
                      text("PROGRAMACAOPHP").trimmed()};
    }
    return items;
}

// Changes the position of the shared Sistema cursor and the filter of the Menu set, then puts both
// back on the system that was current before returning.
void TopMenuWriter::write()
{
    TDados &dados = m_context.dados;
    OutputTree tree = m_context.tree();
    const ProjectSnapshot project = ProjectSnapshot::current(dados);
    const bool php = m_flavour == Flavour::Php;
    const QString extension = php ? QStringLiteral(".php") : QStringLiteral(".asp");
    // No byte-order mark in PHP includes: it would be output before the page's headers.
    const OutputTree::ByteOrderMark mark =
        php ? OutputTree::ByteOrderMark::Without : OutputTree::ByteOrderMark::With;

    RowSet &sistemas = dados.Sistema();
    if (!sistemas.isOpen())
        sistemas.open();
    RowSet &menu = dados.Menu();
    const int filterLine = RowSetDefinitions::byName(QStringLiteral("Menu")).filterLine;
    // Kept so the Sistema cursor can be moved back after the loop walks every system.
    const QVariant currentSystem = sistemas.value(QStringLiteral("INDICE"));
    // ASP builds no routine map, so none of its links gets a rights guard.
    const Routines routines = php ? readRoutines(dados) : Routines();

    TextLines tabs;
    if (project.tipoMenu == QLatin1String("1")) {
        tabs << QStringLiteral("<div class=\"alert alert-secondary\" role=\"alert\">")
             << QStringLiteral("    <ul class=\"nav nav-pills mb-3\" id=\"pills-tab\" role=\"tablist\">");
        const QString home = php ? QStringLiteral("/principal.php") : QStringLiteral("/selecaosistema.asp");
        sistemas.first();
        // Each system adds one tab and writes its own menu<INDICE> file.
        while (!sistemas.eof()) {
            const int sistema = sistemas.value(QStringLiteral("INDICE")).toInt();
            const QString descricao = sistemas.value(QStringLiteral("DESCRICAO")).toString();
            tabs << QStringLiteral("<li class=\"nav-item\" role=\"presentation\">")
                 // A link cannot sit inside a button: the tab is the link itself.
                 << QStringLiteral("<a class=\"nav-link alert-link\" id=\"pills-home-tab%2\" role=\"tab\" "
                                   "href=\"%1?banner=N&amp;sistema=%2\">")
                            .arg(home)
                            .arg(sistema) +
                        descricao + QStringLiteral("</a>")
                 << QStringLiteral("</li>");
            // The new select line takes effect only on reopening, so the set is closed first when
            // open; readItems then sees only this system's rows.
            menu.setSelectLine(filterLine, menuFilter(sistema));
            if (menu.isOpen())
                menu.close();
            menu.open();
            tree.writeOrThrow(tree.bootstrapFile(QStringLiteral("menu%1").arg(sistema) + extension,
                                                 menuText(m_flavour, project.projeto, sistema, descricao,
                                                          project.corMenuDestaque, readItems(), routines),
                                                 mark));
            sistemas.next();
        }
    }
    // Written whatever the menu type. When the type is not "1" the tab list is empty and text()
    // returns an empty string, so the file is empty.
    tree.writeOrThrow(tree.bootstrapFile(QStringLiteral("menu_horizontal1") + extension, tabs.text(), mark));

    // The cursor is moved back only when a system was current before the loop.
    if (!currentSystem.isNull())
        sistemas.locate(QStringLiteral("INDICE"), currentSystem);
    // Leaves the Menu set filtered on the system under the cursor, as it would be without this
    // run.
    menu.setSelectLine(filterLine, menuFilter(sistemas.value(QStringLiteral("INDICE")).toInt()));
    if (menu.isOpen())
        menu.close();
    menu.open();

    // The side menu is written after Sistema and Menu are restored, with the same flavour.
    if (project.menuLateral == QLatin1String("S"))
        SideMenuWriter(m_context, php ? SideMenuWriter::Flavour::Php : SideMenuWriter::Flavour::Asp).write();
}
