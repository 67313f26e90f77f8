/*
 * Checks the menu files the generator writes from MENU, MENULATERAL and MENUVERTICAL rows.
 * MenusTest builds a project with three systems and a small MENU tree, runs GerarPaginaMenuClick
 * on a GenerationDriver with an empty GeneratorRegistry and a RecordingSurface, and reads back the
 * menu<system>, menu_horizontal1 and menu_lateral<system> files. groups extracts the top group
 * titles so their order can be compared. VerticalMenuTest builds an ASP project with a vertical
 * menu page, opens the MenuVert row set and runs BitBtn10Click, which writes an HTML template and
 * an ASP script.
 */
#include "GenerationFixture.h"

#include "generation/GenerationContext.h"
#include "generation/GenerationDriver.h"
#include "generation/PageTexts.h"
#include "generation/SideMenuWriter.h"
#include "generation/TopMenuWriter.h"
#include "generation/VerticalMenuPage.h"

#include <QRegularExpression>

namespace {

using Outcome = GenerationDriver::Outcome;

// Menu fixture: its helpers insert MENU rows and run the menu generator, and each test builds its
// own project through menuProject.
class MenusTest : public GenerationFixture
{
  protected:
    // Inserts one MENU row. HORIZONTAL picks the top group and VERTICAL the position inside it;
    // rows sharing a VERTICAL with a SUBMENU S header are its items, ordered by ITEMSUBMENU.
    // Defaults: an active plain item with icon bi-circle and HTTP /descricao.php, which the menu
    // writes in lower case, so Cidades links to /cidades.php.
    void menuRow(int projeto, int sistema, int horizontal, int vertical, const QString &descricao,
                 const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("PROJETO"), projeto},
                           {QStringLiteral("SISTEMA"), sistema},
                           {QStringLiteral("ITEM"), descricao},
                           {QStringLiteral("HORIZONTAL"), horizontal},
                           {QStringLiteral("VERTICAL"), vertical},
                           {QStringLiteral("SUBMENU"), QStringLiteral("N")},
                           {QStringLiteral("ITEMSUBMENU"), 0},
                           {QStringLiteral("ATIVO"), QStringLiteral("S")},
                           {QStringLiteral("HTTP"), QStringLiteral("/") + descricao + QStringLiteral(".php")},
                           {QStringLiteral("ICONE"), QStringLiteral("bi-circle")},
                           {QStringLiteral("DESCRICAO"), descricao}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        insert(QStringLiteral("MENU"), values);
    }

    // Project `numero` (its key) with systems 2 and 8 and a small menu tree on each.
    int menuProject(int numero, const QString &tipo, const QVariantMap &more = {})
    {
        // more is copied and PROJETO is then set to numero, so the key always comes from numero
        // even if more holds one.
        QVariantMap values = more;
        values.insert(QStringLiteral("PROJETO"), numero);
        const int projeto = addProject(tipo, values);
        // Three systems are added, 2, 8 and 47, and each gets its own menu file.
        addSystem(projeto, 2, QStringLiteral("Clínica"));
        addSystem(projeto, 8, QStringLiteral("Financeiro"));
        addSystem(projeto, 47, QStringLiteral("Recepção"));
        // System 2, HORIZONTAL 0, the Cadastro group: Clientes at position 1, the Tabelas submenu
        // at 2 with padded PROGRAMACAOPHP that the writer trims, its items Estados and Cidades,
        // the empty Vazio submenu at 3, Bancos at 4 and the inactive Oculto at 5.
        menuRow(projeto, 2, 0, 1, QStringLiteral("Clientes"),
                {{QStringLiteral("HTTP"), QStringLiteral("/Cadastros/Clientes/Clientes.php")},
                 {QStringLiteral("ICONE"), QStringLiteral("bi-people")}});
        menuRow(projeto, 2, 0, 2, QStringLiteral("Tabelas"),
                {{QStringLiteral("SUBMENU"), QStringLiteral("S")},
                 {QStringLiteral("ICONE"), QStringLiteral("bi-table")},
                 {QStringLiteral("PROGRAMACAOPHP"), QStringLiteral("  if ($usuario == 1) {  ")}});
        // Estados has ITEMSUBMENU 2 and Cidades has 1, so the submenu lists Cidades first despite
        // insertion order; Estados also carries its own guard.
        menuRow(projeto, 2, 0, 2, QStringLiteral("Estados"),
                {{QStringLiteral("ITEMSUBMENU"), 2},
                 {QStringLiteral("PROGRAMACAOPHP"), QStringLiteral("if (true) {")}});
        menuRow(projeto, 2, 0, 2, QStringLiteral("Cidades"), {{QStringLiteral("ITEMSUBMENU"), 1}});
        menuRow(projeto, 2, 0, 3, QStringLiteral("Vazio"),
                {{QStringLiteral("SUBMENU"), QStringLiteral("S")}});
        menuRow(projeto, 2, 0, 4, QStringLiteral("Bancos"));
        menuRow(projeto, 2, 0, 5, QStringLiteral("Oculto"), {{QStringLiteral("ATIVO"), QStringLiteral("N")}});
        // One item in each of groups 1 to 4 of system 2; Backup, in group 4, is the one the tests
        // look for among the utilities.
        menuRow(projeto, 2, 1, 1, QStringLiteral("Agenda"));
        menuRow(projeto, 2, 2, 1, QStringLiteral("Recepcao"));
        menuRow(projeto, 2, 3, 1, QStringLiteral("Geral"));
        menuRow(projeto, 2, 4, 1, QStringLiteral("Backup"));
        // System 8 gets rows only in groups 2 and 3: Fluxo is expected in its menu and Nunca
        // nowhere.
        menuRow(projeto, 8, 2, 1, QStringLiteral("Fluxo"));
        menuRow(projeto, 8, 3, 1, QStringLiteral("Nunca"));
        // The project is opened only after all its rows are inserted.
        openProject(projeto);
        return projeto;
    }

    // Runs the menu step on a fresh driver with an empty GeneratorRegistry, so a target without a
    // built-in menu writer ends in a "no generator" message, as the DELPHI test shows.
    Outcome gerarMenu()
    {
        GeneratorRegistry registry;
        GenerationDriver driver(*dados, surface, registry, {}, folder.filePath(QStringLiteral("kit")));
        return driver.GerarPaginaMenuClick();
    }

    // The titles of the top groups, in order.
    static QStringList groups(const QString &menu)
    {
        static const QRegularExpression title(QStringLiteral(
            "class=\"nav-link dropdown-toggle\" role=\"button\" data-bs-toggle=\"dropdown\">([^<]*)</a>"));
        QStringList found;
        for (auto it = title.globalMatch(menu); it.hasNext();)
            found << it.next().captured(1);
        return found;
    }

    // Records what the driver asks of the interface; the tests read searchCleared, which a menu
    // run raises once when it writes menus and leaves at 0 for the DELPHI target.
    RecordingSurface surface;
};

// The "Cadastro" group of a small tree, line by line: an item, a guarded
// submenu with its items in order (one guarded itself), a submenu header
// followed by another position (empty list), and the item after it.
TEST_F(MenusTest, PhpMenuOfASmallTree)
{
    menuProject(24, QStringLiteral("PHP"));
    ASSERT_EQ(gerarMenu(), Outcome::Done);
    // Each system gets menu<system>.php; this is system 2's.
    const QString menu = utf8(sitePath(QStringLiteral("menu2.php")));
    // Expected Cadastro group: PROGRAMACAOPHP opens a <?php line with the trimmed code followed by
    // ?>, and a matching <?php } ?> closes it after the guarded item or submenu; the empty
    // trailing string makes the join end with a CRLF.
    const QString cadastro =
        QStringList{
            QStringLiteral("<li class=\"dropdown\">"),
            QStringLiteral("<a href=\"#\" class=\"nav-link dropdown-toggle\" role=\"button\" "
                           "data-bs-toggle=\"dropdown\">Cadastro</a>"),
            QStringLiteral("<ul class=\"dropdown-menu\">"),
            QStringLiteral("<li><a class=\"dropdown-item\" href=\"/cadastros/clientes/clientes.php\"><i "
                           "class=\"bi bi-people\"></i> Clientes</a></li>"),
            QStringLiteral("<?php"),
            QStringLiteral("if ($usuario == 1) {?>"),
            QStringLiteral("<li class=\"dropdown-submenu\">"),
            QStringLiteral("<a href=\"#\" class=\"dropdown-item dropdown-toggle\" "
                           "data-bs-toggle=\"dropdown\"><i class=\"bi bi-table\"></i> Tabelas</a>"),
            QStringLiteral("<ul class=\"dropdown-menu\">"),
            QStringLiteral("<li><a class=\"dropdown-item\" href=\"/cidades.php\"><i class=\"bi "
                           "bi-circle\"></i> Cidades</a></li>"),
            QStringLiteral("<?php"),
            QStringLiteral("if (true) {?>"),
            QStringLiteral("<li><a class=\"dropdown-item\" href=\"/estados.php\"><i class=\"bi "
                           "bi-circle\"></i> Estados</a></li>"),
            QStringLiteral("<?php } ?>"),
            QStringLiteral("</ul>"),
            QStringLiteral("</li>"),
            QStringLiteral("<?php } ?>"),
            QStringLiteral("<li class=\"dropdown-submenu\">"),
            QStringLiteral("<a href=\"#\" class=\"dropdown-item dropdown-toggle\" "
                           "data-bs-toggle=\"dropdown\"><i class=\"bi bi-circle\"></i> Vazio</a>"),
            QStringLiteral("<ul class=\"dropdown-menu\">"),
            QStringLiteral("</ul>"),
            QStringLiteral("</li>"),
            QStringLiteral("<li><a class=\"dropdown-item\" href=\"/bancos.php\"><i class=\"bi "
                           "bi-circle\"></i> Bancos</a></li>"),
            QStringLiteral("</ul>"),
            QStringLiteral("</li>"),
            QString()}
            .join(QStringLiteral("\r\n"));
    EXPECT_TRUE(menu.contains(cadastro)) << menu.toStdString();
    // The inactive row Oculto (ATIVO N) is left out of the menu.
    EXPECT_FALSE(menu.contains(QStringLiteral("Oculto")));
    // Project 24's system 2 shows all five groups, in this order.
    EXPECT_EQ(groups(menu), (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Lançamentos"),
                                         QStringLiteral("Atendimento"), QStringLiteral("Relatórios"),
                                         QStringLiteral("Utilitários")}));
    // Utilities: the two fixed items, the system's own, then "Sobre".
    EXPECT_TRUE(menu.contains(QStringList{
        QStringLiteral("<li><a class=\"dropdown-item\" href=\"/cadastros/empresas/empresas.php\"><i "
                       "class=\"bi bi-house-check-fill\"></i> Cadastro da Empresa</a></li>"),
        QStringLiteral("<li><a class=\"dropdown-item\" href=\"/cadastros/acessos/acessos.php\"><i class=\"bi "
                       "bi-shield-lock\"></i> Controle de Acesso</a></li>"),
        QStringLiteral("<li><a class=\"dropdown-item\" href=\"/backup.php\"><i class=\"bi bi-circle\"></i> "
                       "Backup</a></li>"),
        QStringLiteral("<li><a class=\"dropdown-item\" href=\"/sobre.php\"><i class=\"bi "
                       "bi-emoji-wink\"></i> Sobre</a></li>")}
                                  .join(QStringLiteral("\r\n"))));
    // The PHP menu starts the session first, then reads the user from $_SESSION and includes
    // conexao.php.
    EXPECT_TRUE(menu.startsWith(QStringLiteral("<?php\r\n\tif ( ! session_id() ) @ session_start();\r\n")));
    EXPECT_TRUE(
        menu.contains(QStringLiteral("\t$usuario = $_SESSION['IDUSUARIO'];\r\n\tinclude 'conexao.php';")));
    // The brand link points to principal.php with banner=S and the menu's own system, 2.
    EXPECT_TRUE(menu.contains(
        QStringLiteral("<a class=\"navbar-brand\" href=\"/principal.php?banner=S&sistema=2\">")));
    EXPECT_TRUE(menu.contains(QStringLiteral("<form name=\"Desconectar\" action=\"/desconectar.php\"")));
    EXPECT_TRUE(menu.endsWith(QStringLiteral("</nav>\r\n")));
    // Two occurrences of the default colour; compare the #FF0000 test, where CORMENUDESTAQUE
    // replaces both.
    EXPECT_EQ(menu.count(QStringLiteral("#87CEEB !important;")), 2); // no highlight colour set
    EXPECT_EQ(phpLint(sitePath(QStringLiteral("menu2.php"))), QString());

    // The tab bar file links to systems such as 8 with banner=N, escapes & as &amp; in those
    // links, and has no closing </ul>.
    const QString tabs = utf8(sitePath(QStringLiteral("menu_horizontal1.php")));
    EXPECT_TRUE(tabs.startsWith(
        QStringLiteral("<div class=\"alert alert-secondary\" role=\"alert\">\r\n    <ul class=\"nav "
                       "nav-pills mb-3\" id=\"pills-tab\" role=\"tablist\">\r\n")));
    EXPECT_TRUE(tabs.contains(
        QStringLiteral("href=\"/principal.php?banner=N&amp;sistema=8\">Financeiro</a>")));
    EXPECT_FALSE(tabs.contains(QStringLiteral("</ul>")));
    // One menu run clears the search once.
    EXPECT_EQ(surface.searchCleared, 1);
}

// System 8 lists HORIZONTAL 2 under "Relatórios"; its HORIZONTAL 3 rows
// appear nowhere, and it has no "Atendimento".
TEST_F(MenusTest, ReportsOfSystemEightComeFromTheSecondGroup)
{
    // Project 44 with CORMENUDESTAQUE set, so the highlight colour replaces the default in both
    // places.
    menuProject(44, QStringLiteral("PHP"), {{QStringLiteral("CORMENUDESTAQUE"), QStringLiteral("#FF0000")}});
    ASSERT_EQ(gerarMenu(), Outcome::Done);
    const QString menu = utf8(sitePath(QStringLiteral("menu8.php")));
    // Project 44's system 8 shows Marcação in second place and has no Atendimento group.
    EXPECT_EQ(groups(menu), (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Marcação"),
                                         QStringLiteral("Relatórios"), QStringLiteral("Utilitários")}));
    EXPECT_TRUE(menu.contains(QStringLiteral("Fluxo</a></li>")));
    // Nunca sits in HORIZONTAL 3 of system 8, a group that this menu does not show.
    EXPECT_FALSE(menu.contains(QStringLiteral("Nunca")));
    EXPECT_EQ(menu.count(QStringLiteral("#FF0000 !important;")), 2);
    // "Atendimento" is for systems 2 and 33 in PHP; ASP admits 47 too.
    EXPECT_FALSE(utf8(sitePath(QStringLiteral("menu47.php"))).contains(QStringLiteral(">Atendimento<")));
}

TEST_F(MenusTest, SmallProjectsHaveOnlyRegistryAndUtilities)
{
    // Project 10 also has rows in groups 1 to 4 of system 2, yet its menu shows only Cadastro and
    // Utilitários, so the project number decides which groups appear.
    menuProject(10, QStringLiteral("PHP"));
    ASSERT_EQ(gerarMenu(), Outcome::Done);
    EXPECT_EQ(groups(utf8(sitePath(QStringLiteral("menu2.php")))),
              (QStringList{QStringLiteral("Cadastro"), QStringLiteral("Utilitários")}));
}

TEST_F(MenusTest, AspMenu)
{
    // ASP target with TIPOCHARSET ISO-8859-1: the files are read as raw bytes and decoded as
    // Latin-1 rather than through utf8.
    menuProject(33, QStringLiteral("ASP"), {{QStringLiteral("TIPOCHARSET"), QStringLiteral("ISO-8859-1")}});
    ASSERT_EQ(gerarMenu(), Outcome::Done);
    const QByteArray raw = bytes(sitePath(QStringLiteral("menu2.asp")));
    const QString menu = QString::fromLatin1(raw);
    EXPECT_TRUE(raw.contains("Cl\xEDnica")); // windows-1252
    EXPECT_TRUE(menu.startsWith(QStringLiteral("<%\r\n\tIf Session(\"USUARIO\") = \"\" Then\r\n")));
    // The PHP guard text from PROGRAMACAOPHP is copied unchanged inside ASP delimiters, and the
    // submenu guard closes with End If.
    EXPECT_TRUE(menu.contains(QStringLiteral("<%\r\nif ($usuario == 1) { %>")));
    EXPECT_TRUE(menu.contains(QStringLiteral("<% End If %>")));
    EXPECT_FALSE(menu.contains(QStringLiteral("<?php")));
    // ASP menus carry no highlight colour rule, and their links use .asp pages, with
    // selecaosistema.asp where PHP uses principal.php.
    EXPECT_FALSE(menu.contains(QStringLiteral("!important")));
    EXPECT_TRUE(menu.contains(QStringLiteral("href=\"/selecaosistema.asp?banner=S&sistema=2\"")));
    EXPECT_TRUE(menu.contains(QStringLiteral("href=\"/cadastros/empresas/empresas.asp\"")));
    EXPECT_TRUE(menu.contains(QStringLiteral("action=\"/desconectar.asp\"")));
    EXPECT_TRUE(QString::fromLatin1(bytes(sitePath(QStringLiteral("menu47.asp"))))
                    .contains(QStringLiteral(">Atendimento<")));
    EXPECT_TRUE(QString::fromLatin1(bytes(sitePath(QStringLiteral("menu_horizontal1.asp"))))
                    .contains(QStringLiteral("/selecaosistema.asp?banner=N&amp;sistema=2")));
}

// A vertical menu layout: no top menu files, an empty tab bar, and the side
// bar of the current system.
TEST_F(MenusTest, VerticalLayoutWritesOnlyTheSideBar)
{
    // TIPOMENU 2 with MENULATERAL S selects the vertical layout.
    const int projeto = menuProject(24, QStringLiteral("PHP"),
                                    {{QStringLiteral("TIPOMENU"), QStringLiteral("2")},
                                     {QStringLiteral("MENULATERAL"), QStringLiteral("S")}});
    // Three side bar rows for system 8; the middle one is inactive, TEXTOAJUDA becomes the link
    // title and LINK is the lower-cased description.
    for (const auto &row :
         {std::make_tuple(1, "S", "Agenda", "Abre a agenda"), std::make_tuple(2, "N", "Antigo", ""),
          std::make_tuple(3, "S", "Caixa", "Movimento")})
        insert(
            QStringLiteral("MENULATERAL"),
            {{QStringLiteral("PROJETO"), projeto},
             {QStringLiteral("SISTEMA"), 8},
             {QStringLiteral("ITEM"), std::get<0>(row)},
             {QStringLiteral("ATIVO"), QString::fromLatin1(std::get<1>(row))},
             {QStringLiteral("DESCRICAO"), QString::fromLatin1(std::get<2>(row))},
             {QStringLiteral("TEXTOAJUDA"), QString::fromLatin1(std::get<3>(row))},
             {QStringLiteral("LINK"), QStringLiteral("/") + QString::fromLatin1(std::get<2>(row)).toLower()},
             {QStringLiteral("ICONE"), QStringLiteral("bi-star")}});
    // System 8 is made current, and only its side bar file, menu_lateral8.php, is checked.
    ASSERT_TRUE(dados->Sistema().locate(QStringLiteral("INDICE"), 8));
    ASSERT_EQ(gerarMenu(), Outcome::Done);
    // No top menu is written for either system, while the tab bar file exists but is empty.
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("menu2.php"))));
    EXPECT_FALSE(QFile::exists(sitePath(QStringLiteral("menu8.php"))));
    EXPECT_TRUE(QFile::exists(sitePath(QStringLiteral("menu_horizontal1.php"))));
    EXPECT_EQ(bytes(sitePath(QStringLiteral("menu_horizontal1.php"))), QByteArray());
    // Only the two active rows, Agenda and Caixa, appear, in ITEM order; the file ends with a CRLF
    // after </nav>.
    const QString expected =
        QStringList{
            QStringLiteral("<nav id=\"sidebarLat\" class=\"text-white pt-1\">"),
            QStringLiteral("<div class=\"sidebar-header\">"),
            QStringLiteral("<button type=\"button\" id=\"sidebarCollapseLat\" class=\"toggle-btn\" "
                           "title=\"Colapsar Menu\"><i class=\"bi bi-grid\"></i></button>"),
            QStringLiteral("</div>"),
            QStringLiteral("<ul class=\"nav flex-column hidden-sm-down\">"),
            QStringLiteral("<li class=\"nav-item\">"),
            QStringLiteral("<a href=\"/agenda\" class=\"nav-link text-white\" title=\"Abre a agenda\">"),
            QStringLiteral("<i class=\"bi bi-star\"></i>"),
            QStringLiteral("<span class=\"menu-text\">Agenda</span>"),
            QStringLiteral("</a>"),
            QStringLiteral("</li>"),
            QStringLiteral("<li class=\"nav-item\">"),
            QStringLiteral("<a href=\"/caixa\" class=\"nav-link text-white\" title=\"Movimento\">"),
            QStringLiteral("<i class=\"bi bi-star\"></i>"),
            QStringLiteral("<span class=\"menu-text\">Caixa</span>"),
            QStringLiteral("</a>"),
            QStringLiteral("</li>"),
            QStringLiteral("</ul>"),
            QStringLiteral("</nav>"),
            QString()}
            .join(QStringLiteral("\r\n"));
    EXPECT_EQ(utf8(sitePath(QStringLiteral("menu_lateral8.php"))), expected);
    // The menu row set is filtered back to the current system.
    EXPECT_EQ(dados->Menu().selectLines().at(1),
              QStringLiteral("WHERE PROJETO=:PROJETO AND SISTEMA=8 AND ATIVO='S' "));
}

TEST_F(MenusTest, OtherTargetsDispatchToTheirOwnMenus)
{
    // A DELPHI project with no menu rows: the empty registry has no generator for it, the driver
    // reports that in a message and still returns Done, and the search is never cleared.
    const int projeto = addProject(QStringLiteral("DELPHI"));
    openProject(projeto);
    ASSERT_EQ(gerarMenu(), Outcome::Done);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Nenhum gerador registrado para: Menu Delphi ()")});
    EXPECT_EQ(surface.searchCleared, 0);
}

// Fixture for the vertical menu page: an ASP project whose Administração page writes files named
// MenuAdmin and has SEGURANCA S, with three MENUVERTICAL rows.
class VerticalMenuTest : public MenusTest
{
  protected:
    VerticalMenuTest()
    {
        const int projeto = addProject(QStringLiteral("ASP"));
        const int pagina = addPage(projeto, QStringLiteral("Administração"), QStringLiteral("Menu Vertical"),
                                   {{QStringLiteral("NOMEARQUIVO"), QStringLiteral("MenuAdmin")},
                                    {QStringLiteral("SEGURANCA"), QStringLiteral("S")}});
        // A braced list evaluates its elements left to right, so ++vertical runs before
        // arg(vertical) and each row gets the same number for VERTICAL and for its pagina<n>.asp
        // link: Relatórios 1, Antigo 2, Usuários 3.
        int vertical = 0;
        for (const auto &item : {std::make_pair("Relatórios", "S"), std::make_pair("Antigo", "N"),
                                 std::make_pair("Usuários", "S")})
            insert(QStringLiteral("MENUVERTICAL"),
                   {{QStringLiteral("PROJETO"), projeto},
                    {QStringLiteral("PAGINA"), pagina},
                    {QStringLiteral("ITEM"), QString::fromUtf8(item.first)},
                    {QStringLiteral("VERTICAL"), ++vertical},
                    {QStringLiteral("ATIVO"), QString::fromLatin1(item.second)},
                    {QStringLiteral("HTTP"), QStringLiteral("pagina%1.asp").arg(vertical)},
                    {QStringLiteral("DESCRICAO"), QString::fromUtf8(item.first)}});
        openProject(projeto);
        goToPage(QStringLiteral("Administração"));
        // The MenuVert row set is opened after the page is made current; the write-error test
        // moves through it.
        dados->rowSet(QStringLiteral("MenuVert")).open();
    }

    Outcome run()
    {
        GeneratorRegistry registry;
        GenerationDriver driver(*dados, surface, registry, {}, folder.filePath(QStringLiteral("kit")));
        // Runs the vertical menu step on a fresh driver with an empty registry.
        return driver.BitBtn10Click();
    }
};

// Field numbers follow the active items, not VERTICAL: Relatórios is Field1, and Usuários, with
// VERTICAL 3, is Field2 bound to pagina3.asp; the inactive Antigo gets none.
TEST_F(VerticalMenuTest, WritesTheTemplateAndTheScript)
{
    ASSERT_EQ(run(), Outcome::Done);
    const QByteArray html = bytes(sitePath(QStringLiteral("MenuAdmin.html")));
    const QByteArray asp = bytes(sitePath(QStringLiteral("MenuAdmin.asp")));
    ASSERT_FALSE(html.isEmpty());
    ASSERT_FALSE(asp.isEmpty());
    // The template is single-byte encoded, so accented titles are compared as raw bytes.
    EXPECT_TRUE(html.contains(
        "<a href=\"{Field1}\"><font size=\"2\" color=\"#395A6A\" face=\"Tahoma\">Relat\xF3rios</font></a>"));
    EXPECT_TRUE(html.contains(
        "<a href=\"{Field2}\"><font size=\"2\" color=\"#395A6A\" face=\"Tahoma\">Usu\xE1rios</font></a>"));
    EXPECT_FALSE(html.contains("Antigo"));
    // The inner table is half of the 780-wide outer one, the same 390 that halfWidth answers
    // below.
    EXPECT_TRUE(html.contains("<table width=\"390\">"));
    EXPECT_TRUE(html.contains("<table width=\"780\" align=\"center\">"));
    EXPECT_TRUE(html.contains("background=\"figuras/fundo1.gif\" bgproperties=\"fixed\" topmargin=\"0\">"));
    EXPECT_TRUE(html.startsWith("<html>\r\n<head>\r\n    <title>Portal @tarnvell ... {FormTitle}</title>"));
    EXPECT_TRUE(html.contains("<link rel=\"stylesheet\" href=\"css\\MenuAdmin.css\" type=\"text/css\">"));
    EXPECT_TRUE(html.contains(
        "<!--EndFormAdminMenu-->\r\n<!--BeginFormAdminMenuFooter-->\r\n<!--EndFormAdminMenuFooter-->\r\n"
        "{Footer}\r\n</body>\r\n</html>\r\n"));
    const QString script = QString::fromLatin1(asp);
    EXPECT_TRUE(script.contains(QStringLiteral("' Nome do Arquivo: MenuAdmin.asp")));
    // With SEGURANCA S, the script calls CheckSecurity(2) right after naming its template.
    EXPECT_TRUE(
        script.contains(QStringLiteral("sTemplateFileName = \"MenuAdmin.html\"\r\nCheckSecurity(2)\r\n")));
    EXPECT_TRUE(
        script.contains(QStringLiteral("  fldField1 = \"pagina1.asp\"\r\n  fldField2 = \"pagina3.asp\"\r\n"
                                       "  SetVar \"Field1\", fldField1\r\n  SetVar \"Field2\", fldField2\r\n"
                                       "  Parse \"FormAdminMenu\", False\r\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("SetVar \"FormTitle\", \"Menu do Administrador\"")));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(VerticalMenuPage::halfWidth(780), QStringLiteral("390"));
}

// A folder at MenuAdmin.asp makes the script write fail; the run stops with one error message, and
// the MenuVert row set stays on the row it was moved to beforehand.
TEST_F(VerticalMenuTest, WriteErrorIsReportedAndTheItemKept)
{
    QDir().mkpath(sitePath(QStringLiteral("MenuAdmin.asp"))); // a folder where the script should go
    RowSet &menuVert = dados->rowSet(QStringLiteral("MenuVert"));
    ASSERT_TRUE(menuVert.moveTo(1));
    const QVariant item = menuVert.value(QStringLiteral("INDICE"));
    EXPECT_EQ(run(), Outcome::Stopped);
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Erro na Tentativa de Escrita dos fontes")});
    EXPECT_EQ(menuVert.value(QStringLiteral("INDICE")), item);
}

TEST_F(VerticalMenuTest, PageWithoutSecurityHasNoSecurityCall)
{
    // The change is made straight in SQL, so refreshCurrentRows is needed before the page row
    // shows SEGURANCA N.
    execute(QStringLiteral("UPDATE PAGINAS SET SEGURANCA = 'N'"));
    refreshCurrentRows();
    EXPECT_EQ(TextoSeguranca(dados->Paginas()), QString());
    ASSERT_EQ(run(), Outcome::Done);
    // Without security, the line after the template name is blank, with no CheckSecurity call.
    EXPECT_TRUE(QString::fromLatin1(bytes(sitePath(QStringLiteral("MenuAdmin.asp"))))
                    .contains(QStringLiteral("sTemplateFileName = \"MenuAdmin.html\"\r\n\r\nsAction")));
}

} // namespace
