/*
 * Builds the ordered list of local files and remote names that each publishing command sends.
 * pagina() dispatches on the trimmed target to the PHP, WAP or classic builder; menu() uses only
 * the PHP menu files. Builders append to a shared plan through same() and lowered(): the local
 * path is the folder joined to the relative name, and the remote path is that relative name as
 * given.
 */
#include "publishing/PublishPlanner.h"

#include "publishing/EnviaFigura.h"

namespace PublishPlanner {

namespace {

QString under(const QString &folder, const QString &relative)
{
    // Adds a slash only when relative lacks one: "C:/site" with "a.asp" or with "/a.asp" both give
    // "C:/site/a.asp".
    return relative.startsWith(u'/') ? folder + relative : folder + u'/' + relative;
}

// A file below the project folder sent under the same relative name.
PublishItem same(const QString &projectFolder, const QString &relative, bool optional = false)
{
    return PublishItem{under(projectFolder, relative), relative, optional};
}

// PHP sites are published lower-cased, names and folders alike; the output
// tree wrote them lower-cased below the project folder.
PublishItem lowered(const QString &projectFolder, const QString &relative, bool optional = false)
{
    return same(projectFolder, relative.toLower(), optional);
}

void menuFiles(const PublishRequest &request, PublishPlan &plan)
{
    const QString &r = request.projectFolder;
    // With system "7" this plans /menu7.php, /menu_horizontal1.php and /menu_lateral7.php, all
    // required, so a missing one ends the command.
    plan << lowered(r, QStringLiteral("/menu") + request.system + QStringLiteral(".php"))
         << lowered(r, QStringLiteral("/menu_horizontal1.php"))
         << lowered(r, QStringLiteral("/menu_lateral") + request.system + QStringLiteral(".php"));
}

void php(const PublishRequest &request, PublishPlan &plan)
{
    const QString &r = request.projectFolder;
    // Page folder, table and name form the path: folder "Vendas", table "Pedidos" and name "Lista"
    // give /vendas/pedidos/lista.php after lowering.
    const QString p = u'/' + request.pageFolder + u'/' + request.pageTable + u'/';
    const QString &n = request.fileName;
    const QString &t = request.pageKind;
    // Reports and charts send the page plus an optional filtro_ page, and database pages also send
    // the menu files; any other kind leaves the plan empty.
    if (t == u"Relatório" || t == u"Relatório MD" || t == QLatin1String("Grafico")) {
        plan << lowered(r, p + n + QStringLiteral(".php"))
             << lowered(r, p + QStringLiteral("filtro_") + n + QStringLiteral(".php"), true);
    } else if (t == QLatin1String("Banco de Dados")) {
        for (const char *suffix : {".php", "_tela.php", "_serv.php", "_dados.php"})
            plan << lowered(r, p + n + QString::fromLatin1(suffix));
        menuFiles(request, plan);
    }
}

void wap(const PublishRequest &request, PublishPlan &plan)
{
    // Local files sit in the project's wap folder, but the remote names carry no folder, so they
    // land directly under PASTADESTINO.
    const QString w = request.projectFolder + QStringLiteral("/wap");
    const QString &n = request.fileName;
    plan << same(w, QStringLiteral("index.wml"));
    if (request.pageKind == u"Relatório") {
        plan << same(w, n + QStringLiteral(".asp"));
    } else if (request.pageKind == QLatin1String("Login")) {
        plan << same(w, QStringLiteral("login.asp")) << same(w, QStringLiteral("login.wml"));
    } else {
        // Other kinds send their list pages only when these exist locally.
        plan << same(w, n + QStringLiteral("list.asp"), true) << same(w, n + QStringLiteral("list.wml"), true);
    }
    if (!request.logo.trimmed().isEmpty())
        plan << same(w, request.logo.trimmed(), true);
}

void classicFigures(const PublishRequest &request, PublishPlan &plan)
{
    const QString &kit = request.installationFolder;
    // Figures the installation lacks are skipped and named in the summary:
    // the site can live without them, and the pages already went up.
    auto figure = [&](const QString &name, const QString &folder) {
        // Every figure is made optional, whatever EnviaFigura returned.
        PublishItem item = EnviaFigura(kit, name, QString(), folder);
        item.optional = true;
        plan << item;
    };
    const QString figuras = QStringLiteral("figuras");
    for (const char *name : {"cadeado.jpg", "chave.jpg", "entrar.jpg", "pesquisa.jpg", "copiarde.gif", "incluir.gif",
                             "editar.gif", "editar2.gif", "excluir.gif", "voltar.gif"})
        figure(QString::fromLatin1(name), figuras);
    // The background is the page's, else the project's, else fundo1.gif.
    QString background = request.pageBackground.trimmed();
    if (background.isEmpty())
        background = request.projectBackground.trimmed();
    if (background.isEmpty())
        background = QStringLiteral("fundo1.gif");
    figure(background, figuras);
    for (const char *name : {"grafico.jpg", "cancelarfiltro.jpg", "copiarde.gif", "incluir.gif", "editar.gif",
                             "editar2.gif", "excluir.gif", "voltar.gif", "mov1.gif", "mov2.gif", "mov3.gif",
                             "mov4.gif"})
        figure(QString::fromLatin1(name), figuras);
    for (const char *name : {"bg_06.gif", "bg_20.gif", "fundo_01.jpg", "round10.gif", "round10a.gif", "seta_dir.gif",
                             "topo_100.jpg", "casa.jpg"})
        figure(QString::fromLatin1(name), QStringLiteral("img"));
    figure(QStringLiteral("menu.js"), QStringLiteral("js"));
    figure(QStringLiteral("menu.css"), QStringLiteral("css"));
    figure(QStringLiteral("pagina") + request.menuKind.trimmed() + QStringLiteral(".css"), QStringLiteral("css"));
    if (!request.logo.trimmed().isEmpty()) {
        PublishItem logo =
            EnviaFigura(kit, request.logo.trimmed(), kit + QStringLiteral("/figuras/usuarios"), figuras);
        logo.optional = true;
        plan << logo;
    }
}

void classic(const PublishRequest &request, PublishPlan &plan)
{
    const QString &r = request.projectFolder;
    const QString &n = request.fileName;
    const bool report = request.pageKind == u"Relatório";
    // For a report the listing name equals the page name; otherwise "Cliente" gives ClienteList.
    const QString listing = report ? n : n + QStringLiteral("List");
    // On the page tab this plans the page, one _Busca_ page per lookup field and, except for
    // Login, the listing; on the menu tab, header.html; any other tab adds nothing here.
    if (request.shownTab == PublishRequest::ShownTab::Page) {
        plan << same(r, n + QStringLiteral(".asp")) << same(r, n + QStringLiteral(".html"));
        for (const QString &field : request.lookupFields)
            plan << same(r, n + QStringLiteral("_Busca_") + field + QStringLiteral(".asp"));
        if (request.pageKind != QLatin1String("Login"))
            plan << same(r, listing + QStringLiteral(".asp")) << same(r, listing + QStringLiteral(".html"));
    } else if (request.shownTab == PublishRequest::ShownTab::Menu) {
        plan << same(r, QStringLiteral("header.html"));
    }
    // The shared files and the figures go up only with sendEverything, on any tab.
    if (!request.sendEverything)
        return;
    for (const char *shared : {"header.html", "adovbs.inc", "common.asp", "Footer.asp", "paginabloqueada.asp",
                               "paginabloqueada.html", "inicio.asp", "inicio.html", "TemplateObj.asp"})
        plan << same(r, QString::fromLatin1(shared));
    classicFigures(request, plan);
}

} // namespace

PublishPlan pagina(const PublishRequest &request)
{
    PublishPlan plan;
    // Anything but PHP or WAP, a blank target included, is treated as a classic site.
    const QString target = request.target.trimmed();
    if (target == QLatin1String("PHP"))
        php(request, plan);
    else if (target == QLatin1String("WAP"))
        wap(request, plan);
    else
        classic(request, plan);
    return plan;
}

PublishPlan menu(const PublishRequest &request)
{
    PublishPlan plan;
    // Builds the PHP menu files whatever the project's target.
    menuFiles(request, plan);
    return plan;
}

} // namespace PublishPlanner
