/*
 * Opens the main window over the demo project that DemoProjectBuilder builds in the scratch folder
 * and checks it end to end. The checks cover the visual map's buttons per menu column, choosing
 * the system, writing the access menu into the application database, and F6 preview with automatic
 * sign-in through the PHP preview server. SetUp does not call the base SetUp, so the standard
 * tables, project and pages are never created; only the user row exists before the demo is built.
 * TearDown closes the data module's source and Firebird connections after the base TearDown has
 * dropped the window.
 */
#include "TFirebirdAspFixture.h"

#include "platform/FirebirdConnection.h"

#include "shell/CliProcess.h"
#include "shell/PhpPreview.h"
#include "shell/PreviewSignIn.h"

#include "shell/PageMapLayout.h"
#include "shell/cli/DemoCatalogue.h"
#include "shell/cli/DemoPanelPages.h"
#include "shell/cli/DemoProjectBuilder.h"
#include "shell/ui/PageListPanel.h"
#include "shell/ui/PageMapView.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/VisualMapTab.h"
#include "shell/ui/WelcomeBrowser.h"
#include "support/QtPrinting.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QUrlQuery>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Any stored form PHP's password_verify() accepts will do for the site's users.
const QString kSitePasswordHash =
    QStringLiteral("$2y$10$V.ujV3uLsvcuRfqqWRLmrOuSUptQ8MT3t4rEUzLzKrY98AHjoEkD2");

// The main window over the clinic's demo project, made the way `palomir-cli
// demo` makes it, for user 1.
class TFirebirdAspDemoTest : public TFirebirdAspTest
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        qputenv("PALOMIR_NO_WEBENGINE", "1");
        addUser();
        session.codusuario = QStringLiteral("1");
        // build gets the demo folder under scratch and the site users' password hash; its outcome
        // gives the project, system, database and site folder the tests use.
        demo =
            DemoProjectBuilder(dados, 1).build(scratch.filePath(QStringLiteral("demo")), {kSitePasswordHash});
        openWindow();
        openProject(demo.project);
    }

    void TearDown() override
    {
        TFirebirdAspTest::TearDown();
        dados.BancoOrigem().close();
        dados.BancoFirebird().close();
    }

    // Filled by SetUp with the built demo's project key, system key, database path and site
    // folder.
    DemoProjectBuilder::Outcome demo;
};

// Expected left edge and colour of a map button.
struct Column
{
    int left;
    PageMapLayout::Colour colour;
};

// Where the demo's menu puts each page: "Cadastro" and its sub-menu are the
// first item of the bar, "Utilitários" the fifth; pages reached through no
// item go to a column of their own.
Column expectedColumn(DemoMenuPlace place)
{
    using C = PageMapLayout::Colour;
    // The three menu places under Cadastro share the column at x=10 in blue, and Utilitarios sits
    // at 850 in light blue. None breaks out of the switch to the column at 1290 in white.
    switch (place) {
    case DemoMenuPlace::Cadastro:
    case DemoMenuPlace::Auxiliares:
    case DemoMenuPlace::Relatorios:
        return {10, C::Blue};
    case DemoMenuPlace::Utilitarios:
        return {850, C::LightBlue};
    case DemoMenuPlace::None:
        break;
    }
    return {1290, C::White};
}

TEST_F(TFirebirdAspDemoTest, OpeningTheDemoDrawsEveryPageInTheColumnOfItsMenuItem)
{
    // The map leaves the record sheets to "Exibir Somente Fichas".
    QList<DemoPage> pages = DemoCatalogue::pages() + DemoCatalogue::reportPages();
    // Sheets are matched by their kind string, so a renamed kind would bring them back into the
    // count.
    pages.removeIf([](const DemoPage &page) { return page.kind == QStringLiteral("Ficha (Banco de Dados)"); });
    const QList<PageMapLayout::Button> buttons = window->map()->buttons();
    // The table pages, then the dashboard and the form sheet.
    ASSERT_EQ(buttons.size(), pages.size() + DemoPanelPages::pageCount);
    EXPECT_EQ(window->statusLabel()->text(),
              QStringLiteral("Páginas: %1").arg(pages.size() + DemoPanelPages::pageCount));

    QMap<int, QList<int>> topsByColumn;
    for (const DemoPage &page : pages) {
        SCOPED_TRACE(page.title.toStdString());
        const PageMapLayout::Button *found = nullptr;
        for (const PageMapLayout::Button &button : buttons) {
            // A button is matched by its hint, the title followed by the table in parentheses,
            // e.g. for table CLIENTES the title then (CLIENTES); if two buttons match, the last
            // one is kept.
            if (button.hint == page.title + u'(' + page.table + u')')
                found = &button;
        }
        ASSERT_NE(found, nullptr);
        const Column column = expectedColumn(page.menu);
        EXPECT_EQ(found->rect.left(), column.left);
        EXPECT_EQ(found->colour, column.colour);
        // Every page button is 200 by 32 and has at most two caption lines.
        EXPECT_EQ(found->rect.size(), QSize(200, 32));
        EXPECT_LE(found->lines.size(), 2);
    }
    // Tops are grouped by left edge, so the dashboard and form-sheet buttons are checked here too,
    // though no page above matched them.
    for (const PageMapLayout::Button &button : buttons)
        topsByColumn[button.rect.left()].append(button.rect.top());
    // The buttons of a column stack from the top, 38 pixels apart, none hidden
    // under another.
    for (auto it = topsByColumn.begin(); it != topsByColumn.end(); ++it) {
        QList<int> tops = it.value();
        std::sort(tops.begin(), tops.end());
        for (int i = 0; i < tops.size(); ++i)
            EXPECT_EQ(tops.at(i), 10 + 38 * i) << "column at " << it.key();
    }

    // Shows the map tab so the saved picture is of the map.
    window->pageTabs()->setCurrentWidget(window->visualMap());
    saveScreenshot(QStringLiteral("TFirebirdAspDemo.png"));
}

TEST_F(TFirebirdAspDemoTest, ChoosingTheDemosSystemKeepsItsPagesAndRemembersIt)
{
    const int shown = int(window->map()->buttons().size());
    RowSetGrid *systems = window->visualMap()->systems();
    ASSERT_EQ(dados.Sistema().rowCount(), 1);
    // Double-clicking at (20, 10) in the viewport lands on the first row of the systems grid,
    // which the assert above proves is the only one.
    QTest::mouseDClick(systems->viewport(), Qt::LeftButton, {}, QPoint(20, 10));

    EXPECT_EQ(window->rows().chosenSystem().toInt(), demo.system);
    EXPECT_EQ(window->map()->buttons().size(), shown);
    // The choice is also stored in ULTIMOSISTEMA on user 1's row.
    EXPECT_EQ(stored(QStringLiteral("SELECT ULTIMOSISTEMA FROM USUARIOS WHERE ID = 1")).toInt(), demo.system);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(TFirebirdAspDemoTest, GerarMenuAcessoGivesEveryPageItsAccessRowOnce)
{
    // A separate connection to the demo's application database reads the MENU rows the window
    // wrote.
    FirebirdConnection application(
        ConnectionParameters(demo.database, 3, QStringLiteral("SYSDBA"), QString()));
    application.open();
    const QVariantHash system{{QStringLiteral("S"), demo.system}};
    const auto accessRows = [&] {
        return scalar(application, QStringLiteral("SELECT COUNT(*) FROM MENU WHERE SISTEMA = :S"), system)
            .toInt();
    };
    // The spy records each write together with its first argument, which the second click expects
    // to be 0.
    QSignalSpy written(window->pageList(), &PageListPanel::accessMenuWritten);

    window->pageList()->accessMenuButton()->click();
    ASSERT_EQ(written.count(), 1);
    // Each page file of the demo project must appear exactly once as ITEM for the system.
    for (const QVariant &file :
         firstColumn(repo.connection(), QStringLiteral("SELECT NOMEARQUIVO FROM PAGINAS WHERE PROJETO = :P"),
                     {{QStringLiteral("P"), demo.project}})) {
        SCOPED_TRACE(file.toString().toStdString());
        EXPECT_EQ(scalar(application,
                         QStringLiteral("SELECT COUNT(*) FROM MENU WHERE SISTEMA = :S AND ITEM = :I"),
                         {{QStringLiteral("S"), demo.system}, {QStringLiteral("I"), file}})
                      .toInt(),
                  1);
    }
    const int afterFirst = accessRows();

    // A second click adds nothing: the signal carries 0, the row count is unchanged and the status
    // line reports zero items.
    window->pageList()->accessMenuButton()->click();
    ASSERT_EQ(written.count(), 2);
    EXPECT_EQ(written.last().first().toInt(), 0);
    EXPECT_EQ(accessRows(), afterFirst);
    EXPECT_EQ(window->statusLabel()->text(), QString::fromUtf8("Menu de acesso: 0 itens incluídos"));
}

// The whole demo built, F6 on the patients' listing: the embedded browser
// opens the page itself, signed in once by the preview server, as the
// developer's chosen site user or by default the first with every right.
TEST_F(TFirebirdAspDemoTest, F6OpensTheCurrentPageSignedInAsThePreviewUser)
{
    // Builds every page, so the site folder has conexao.php before the preview is tried.
    window->construirTodoProjeto();
    ASSERT_TRUE(QFileInfo::exists(demo.siteFolder + QStringLiteral("/conexao.php")))
        << ui.messages().join(u'\n').toStdString();
    // The patients page's key, found by its file name within the demo project.
    const int paciente = stored(QStringLiteral("SELECT INDICE FROM PAGINAS WHERE PROJETO = :P AND "
                                               "NOMEARQUIVO = 'paciente'"),
                                {{QStringLiteral("P"), demo.project}})
                             .toInt();
    ASSERT_TRUE(window->rows().moveToPage(paciente));
    QAction *f6 = nullptr;
    // F6 is found by its shortcut; if several actions share it, the last one wins.
    for (QAction *action : window->findChildren<QAction *>())
        if (action->shortcut() == QKeySequence(Qt::Key_F6))
            f6 = action;
    ASSERT_NE(f6, nullptr);
    const QString pagePath = QStringLiteral("/cadastros/paciente/paciente.php");
    const QString parameter = QString::fromLatin1(PreviewSignIn::tokenParameter);
    const char *userVariable = PreviewSignIn::userVariable;

    struct Case
    {
        const char *name;
        QByteArray chosenUser; // PALOMIR_PREVIEW_USER; empty: not set
        QString signedInAs;    // empty: the page asks for the sign-in
        // Part of the status text that must explain why no automatic sign-in happened.
        QString whyNot;
    };
    const Case cases[] = {
        {"the first user with every right", {}, QStringLiteral("Administrador do Sistema"), {}},
        {"a user the developer chose", "Recepcao@VidaPlena.example", QStringLiteral("Marina Costa Ribeiro"), {}},
        {"an inactive user", "inativo@vidaplena.example", {}, QStringLiteral("nenhum usuário ativo com o e-mail")},
        {"an unknown user", "ninguem@vidaplena.example", {}, QStringLiteral("nenhum usuário ativo com o e-mail")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty chosenUser unsets the variable, so the default pick applies.
        if (c.chosenUser.isEmpty())
            qunsetenv(userVariable);
        else
            qputenv(userVariable, c.chosenUser);
        // The preview user is read when the server starts.
        window->phpPreview().stop();
        // Clears earlier messages so a failed start reports only its own.
        ui.clear();
        f6->trigger();
        ASSERT_TRUE(window->phpPreview().isServing()) << ui.messages().join(u'\n').toStdString();
        const QUrl shown = window->welcome()->address();
        EXPECT_EQ(shown.path(), pagePath);
        const QString token = QUrlQuery(shown).queryItemValue(parameter);
        const QString note = window->statusLabel()->text();
        SiteClient browser;
        SiteClient::Response answer = browser.get(shown.toString());
        // With no sign-in, the URL carries no token, the status gives the reason, and the page
        // redirects with 302 to the site's index.html.
        if (c.signedInAs.isEmpty()) {
            EXPECT_TRUE(token.isEmpty());
            EXPECT_TRUE(note.contains(QStringLiteral("sem entrada automática"))) << note.toStdString();
            EXPECT_TRUE(note.contains(c.whyNot)) << note.toStdString();
            EXPECT_EQ(answer.status, 302);
            EXPECT_TRUE(answer.location.endsWith(QStringLiteral("/index.html")))
                << answer.location.toStdString();
            continue;
        }
        // A sign-in token is 64 characters long.
        EXPECT_EQ(token.size(), 64);
        EXPECT_EQ(note, QStringLiteral("Visualização local: entrada automática como %1.").arg(c.signedInAs));
        // The first answer signs in and sends the browser on to the page
        // without the token; the page then shows itself, not the sign-in.
        ASSERT_EQ(answer.status, 303) << answer.body.toStdString();
        const QUrl next(answer.location);
        EXPECT_EQ(next.path(), pagePath);
        EXPECT_FALSE(next.hasQuery()) << answer.location.toStdString();
        // Following the redirect loads the page's own content, which refers to its server script
        // and not the login script.
        answer = browser.get(answer.location);
        EXPECT_EQ(answer.status, 200) << answer.location.toStdString();
        EXPECT_TRUE(answer.body.contains("paciente_serv.php")) << answer.body.left(400).toStdString();
        EXPECT_FALSE(answer.body.contains("loginx.php"));

        // Another token opens nothing: the page asks for the sign-in.
        SiteClient stranger;
        QUrl forged = shown;
        // Sixty-four zeros have the length of a real token but are not the one issued, so the page
        // treats the request as not signed in.
        forged.setQuery(parameter + u'=' + QString(64, u'0'));
        answer = stranger.get(forged.toString());
        EXPECT_EQ(answer.status, 302);
        EXPECT_TRUE(answer.location.endsWith(QStringLiteral("/index.html"))) << answer.location.toStdString();
    }
    // Restores the environment for later tests.
    qunsetenv(userVariable);

    // Nothing of the preview's sign-in is in the site that gets published:
    // the server loads it from the designer's own temporary folder.
    const QString prepended = window->phpPreview().signIn().prependFile();
    // The prepend file must exist and lie outside the site folder, checked both for the path as
    // given and for the path with symlinks resolved.
    ASSERT_TRUE(QFileInfo(prepended).isFile());
    EXPECT_FALSE(prepended.startsWith(QFileInfo(demo.siteFolder).absoluteFilePath()));
    EXPECT_FALSE(prepended.startsWith(QFileInfo(demo.siteFolder).canonicalFilePath()));
    // Every php, ini, htaccess or html file of the built site, hidden ones included, is searched
    // for the preview's token variable, folder marker and auto_prepend_file.
    QDirIterator it(demo.siteFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString suffix = it.fileInfo().suffix().toLower();
        if (suffix != QLatin1String("php") && suffix != QLatin1String("ini") &&
            suffix != QLatin1String("htaccess") && suffix != QLatin1String("html"))
            continue;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray text = f.readAll();
        EXPECT_FALSE(text.contains("PALOMIR_PREVIEW_TOKEN") || text.contains("palomir_previa") ||
                     text.contains("auto_prepend_file"))
            << file.toStdString();
        ++checked;
    }
    // More than 100 files must have been read, so the check cannot pass on an empty or misplaced
    // site.
    EXPECT_GT(checked, 100);
}

} // namespace
