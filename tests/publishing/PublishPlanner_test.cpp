/*
 * Checks PublishPlanner's upload lists for each target (PHP, ASP, WAP), page kind and shown tab,
 * and the local paths paired with them. It also checks how FtpSettings joins a remote path to the
 * destination folder, and what EnviaFigura returns. Plans are flattened to remote paths with an
 * optional marker, so one list comparison checks order, duplicates and the optional flag together.
 */
#include "publishing/EnviaFigura.h"
#include "publishing/FtpSettings.h"
#include "publishing/PublishPlanner.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// Folder and table are given in mixed and upper case, and the expected paths show them lowercased,
// as in /cadastro/clientes/.
PublishRequest phpPage(const char *kind)
{
    PublishRequest request;
    request.target = QStringLiteral("PHP");
    request.projectFolder = QStringLiteral("/sites/Clinica");
    request.fileName = QStringLiteral("Clientes");
    request.pageFolder = QStringLiteral("Cadastro");
    request.pageTable = QStringLiteral("CLIENTES");
    request.pageKind = QString::fromUtf8(kind);
    // System 3 gives menu3.php and menu_lateral3.php; menu_horizontal1.php keeps its 1 whatever
    // the system.
    request.system = QStringLiteral("3");
    return request;
}

// An ASP page with no folder or table, whose expected remote paths have no leading slash.
PublishRequest aspPage(const char *kind, PublishRequest::ShownTab tab = PublishRequest::ShownTab::Page)
{
    PublishRequest request;
    request.target = QStringLiteral("ASP");
    request.projectFolder = QStringLiteral("/sites/asp");
    request.fileName = QStringLiteral("cli");
    request.pageKind = QString::fromUtf8(kind);
    request.shownTab = tab;
    return request;
}

QStringList remotes(const PublishPlan &plan)
{
    QStringList paths;
    for (const PublishItem &item : plan)
        paths << item.remotePath + (item.optional ? QStringLiteral(" (opcional)") : QString());
    return paths;
}

struct PlanCase
{
    const char *name;
    PublishRequest request;
    QStringList expected;
};

class PublishPlannerCases : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PublishPlannerCases, SendsTheFilesOfTheTargetAndPageKind)
{
    EXPECT_EQ(remotes(PublishPlanner::pagina(GetParam().request)), GetParam().expected);
}

PublishRequest withLookups(PublishRequest request)
{
    // Each lookup field adds one cli_Busca_<field>.asp, in field order.
    request.lookupFields = {QStringLiteral("CIDADE"), QStringLiteral("UF")};
    return request;
}

PublishRequest wap(const char *kind)
{
    PublishRequest request = aspPage(kind);
    request.target = QStringLiteral("WAP");
    // Adds a logo, which every WAP plan here sends as optional.
    request.logo = QStringLiteral("logo.gif");
    return request;
}

// Notable rules in these cases: a PHP report adds its filter page as optional, and a PHP Ficha
// sends nothing. The ASP report lists its pair twice, because plans are not deduplicated. The Menu
// tab sends only header.html. WAP names its list files in lower case and marks them optional,
// while WAP login uses fixed login files. Each case's name becomes the test name, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PublishPlannerCases,
    ::testing::Values(
        PlanCase{"PhpBancoDeDados",
                 phpPage("Banco de Dados"),
                 {QStringLiteral("/cadastro/clientes/clientes.php"), QStringLiteral("/cadastro/clientes/clientes_tela.php"),
                  QStringLiteral("/cadastro/clientes/clientes_serv.php"),
                  QStringLiteral("/cadastro/clientes/clientes_dados.php"), QStringLiteral("/menu3.php"),
                  QStringLiteral("/menu_horizontal1.php"), QStringLiteral("/menu_lateral3.php")}},
        PlanCase{"PhpRelatorioComFiltroOpcional",
                 phpPage("Relatório"),
                 {QStringLiteral("/cadastro/clientes/clientes.php"),
                  QStringLiteral("/cadastro/clientes/filtro_clientes.php (opcional)")}},
        PlanCase{"PhpFichaNadaEnvia", phpPage("Ficha (Banco de Dados)"), {}},
        PlanCase{"AspLoginSemListagem",
                 withLookups(aspPage("Login")),
                 {QStringLiteral("cli.asp"), QStringLiteral("cli.html"), QStringLiteral("cli_Busca_CIDADE.asp"),
                  QStringLiteral("cli_Busca_UF.asp")}},
        PlanCase{"AspCadastroSemBusca",
                 aspPage("Banco de Dados"),
                 {QStringLiteral("cli.asp"), QStringLiteral("cli.html"), QStringLiteral("cliList.asp"),
                  QStringLiteral("cliList.html")}},
        PlanCase{"AspRelatorioRepeteOPar",
                 aspPage("Relatório"),
                 {QStringLiteral("cli.asp"), QStringLiteral("cli.html"), QStringLiteral("cli.asp"),
                  QStringLiteral("cli.html")}},
        PlanCase{"AspAbaMenu", aspPage("Banco de Dados", PublishRequest::ShownTab::Menu),
                 {QStringLiteral("header.html")}},
        PlanCase{"WapLista",
                 wap("Banco de Dados"),
                 {QStringLiteral("index.wml"), QStringLiteral("clilist.asp (opcional)"),
                  QStringLiteral("clilist.wml (opcional)"), QStringLiteral("logo.gif (opcional)")}},
        PlanCase{"WapLogin",
                 wap("Login"),
                 {QStringLiteral("index.wml"), QStringLiteral("login.asp"), QStringLiteral("login.wml"),
                  QStringLiteral("logo.gif (opcional)")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PublishPlanner, LocalPathsFollowTheOutputTreeAndRemotePathsTheDestinationFolder)
{
    const PublishPlan plan = PublishPlanner::pagina(phpPage("Banco de Dados"));
    // The local path is the project folder followed by the remote path.
    EXPECT_EQ(plan.first().localPath, QStringLiteral("/sites/Clinica/cadastro/clientes/clientes.php"));
    FtpSettings settings;
    settings.remoteBase = QStringLiteral(" public_html ");
    // The base is trimmed and joined with a slash, so a remote path that already starts with one
    // gives a double slash.
    EXPECT_EQ(settings.remotePath(plan.first().remotePath),
              QStringLiteral("public_html//cadastro/clientes/clientes.php"));
    settings.remoteBase = QStringLiteral("  ");
    // A blank base leaves the remote path unchanged.
    EXPECT_EQ(settings.remotePath(plan.first().remotePath), QStringLiteral("/cadastro/clientes/clientes.php"));
}

TEST(PublishPlanner, MenuCommandSendsTheThreeMenuFiles)
{
    // The same three menu files that end the PHP database-page plan, in the same order.
    EXPECT_EQ(remotes(PublishPlanner::menu(phpPage("Banco de Dados"))),
              (QStringList{QStringLiteral("/menu3.php"), QStringLiteral("/menu_horizontal1.php"),
                           QStringLiteral("/menu_lateral3.php")}));
}

TEST(PublishPlanner, SendEverythingAddsTheSharedFilesAndTheStandardFigures)
{
    PublishRequest request = aspPage("Banco de Dados");
    request.sendEverything = true;
    request.installationFolder = QStringLiteral("/opt/palomir");
    request.menuKind = QStringLiteral("2");
    request.projectBackground = QStringLiteral("fundo_projeto.jpg");
    request.logo = QStringLiteral("cliente.png");
    // sendEverything adds shared files. TemplateObj.asp is required, while the figures and the
    // stylesheet chosen by menuKind (2 gives css/pagina2.css) are optional.
    const PublishPlan plan = PublishPlanner::pagina(request);
    const QStringList paths = remotes(plan);
    EXPECT_TRUE(paths.contains(QStringLiteral("TemplateObj.asp")));
    EXPECT_TRUE(paths.contains(QStringLiteral("figuras/fundo_projeto.jpg (opcional)")));
    EXPECT_TRUE(paths.contains(QStringLiteral("css/pagina2.css (opcional)")));
    EXPECT_EQ(paths.last(), QStringLiteral("figuras/cliente.png (opcional)"));
    // The logo is read from figuras/usuarios under the installation folder, not the project
    // folder.
    EXPECT_EQ(plan.last().localPath, QStringLiteral("/opt/palomir/figuras/usuarios/cliente.png"));
    // EnviaFigura maps a figure name to <installation>/figuras/<name> locally and <remote
    // folder>/<name> remotely, marked as required.
    EXPECT_EQ(EnviaFigura(QStringLiteral("/opt/palomir"), QStringLiteral("casa.jpg"), QString(), QStringLiteral("img")),
              (PublishItem{QStringLiteral("/opt/palomir/figuras/casa.jpg"), QStringLiteral("img/casa.jpg"), false}));
}

} // namespace
