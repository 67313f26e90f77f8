#include "TFirebirdAspFixture.h"

#include "platform/FirebirdConnection.h"

#include "shell/PageMapLayout.h"
#include "shell/cli/DemoCatalogue.h"
#include "shell/cli/DemoPanelPages.h"
#include "shell/cli/DemoProjectBuilder.h"
#include "shell/ui/PageListPanel.h"
#include "shell/ui/PageMapView.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/VisualMapTab.h"
#include "support/QtPrinting.h"

#include <QLabel>
#include <QMap>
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

    DemoProjectBuilder::Outcome demo;
};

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
            if (button.hint == page.title + u'(' + page.table + u')')
                found = &button;
        }
        ASSERT_NE(found, nullptr);
        const Column column = expectedColumn(page.menu);
        EXPECT_EQ(found->rect.left(), column.left);
        EXPECT_EQ(found->colour, column.colour);
        EXPECT_EQ(found->rect.size(), QSize(200, 32));
        EXPECT_LE(found->lines.size(), 2);
    }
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

    window->pageTabs()->setCurrentWidget(window->visualMap());
    saveScreenshot(QStringLiteral("TFirebirdAspDemo.png"));
}

TEST_F(TFirebirdAspDemoTest, ChoosingTheDemosSystemKeepsItsPagesAndRemembersIt)
{
    const int shown = int(window->map()->buttons().size());
    RowSetGrid *systems = window->visualMap()->systems();
    ASSERT_EQ(dados.Sistema().rowCount(), 1);
    QTest::mouseDClick(systems->viewport(), Qt::LeftButton, {}, QPoint(20, 10));

    EXPECT_EQ(window->rows().chosenSystem().toInt(), demo.system);
    EXPECT_EQ(window->map()->buttons().size(), shown);
    EXPECT_EQ(stored(QStringLiteral("SELECT ULTIMOSISTEMA FROM USUARIOS WHERE ID = 1")).toInt(), demo.system);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
}

TEST_F(TFirebirdAspDemoTest, GerarMenuAcessoGivesEveryPageItsAccessRowOnce)
{
    FirebirdConnection application(
        ConnectionParameters(demo.database, 3, QStringLiteral("SYSDBA"), QString()));
    application.open();
    const QVariantHash system{{QStringLiteral("S"), demo.system}};
    const auto accessRows = [&] {
        return scalar(application, QStringLiteral("SELECT COUNT(*) FROM MENU WHERE SISTEMA = :S"), system)
            .toInt();
    };
    QSignalSpy written(window->pageList(), &PageListPanel::accessMenuWritten);

    window->pageList()->accessMenuButton()->click();
    ASSERT_EQ(written.count(), 1);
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

    window->pageList()->accessMenuButton()->click();
    ASSERT_EQ(written.count(), 2);
    EXPECT_EQ(written.last().first().toInt(), 0);
    EXPECT_EQ(accessRows(), afterFirst);
    EXPECT_EQ(window->statusLabel()->text(), QString::fromUtf8("Menu de acesso: 0 itens incluídos"));
}

} // namespace
