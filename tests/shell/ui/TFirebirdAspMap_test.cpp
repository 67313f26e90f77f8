/*
 * Drives the main window through its page map and the commands around it. Each test fills the
 * repository through the fixture, opens the window and usually a project, then acts as the user
 * would: clicking, typing or calling a command. It then checks the map's buttons, the status bar,
 * the window title and the rows written back to the repository. The helper buttonTitled turns a
 * page title into its drawn button, so most checks go from a title to a rectangle, colours or
 * hint. Commands that block on a modal dialog or a question get their answer queued first, either
 * through a zero-delay timer or through the fixture's recorded user interaction.
 */
#include "TFirebirdAspFixture.h"

#include "shell/BrowserPreview.h"
#include "shell/PageMapLayout.h"
#include "shell/ui/MenuTab.h"
#include "shell/ui/PageMapView.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/VerticalMenuTab.h"
#include "shell/ui/VisualMapTab.h"
#include "shell/ui/WorkspaceToolBar.h"
#include "support/QtPrinting.h"
#include "wizards/ui/TListaProjetos.h"

#include <QApplication>
#include <QFile>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using Colour = PageMapLayout::Colour;
using TextColour = PageMapLayout::TextColour;

// A title matches when the button's lines, joined by single spaces, equal it. The first match
// wins. The result points at an element of the list passed in, and is nullptr when no button
// matches.
const PageMapLayout::Button *buttonTitled(const QList<PageMapLayout::Button> &buttons, const QString &title)
{
    for (const PageMapLayout::Button &button : buttons) {
        if (button.lines.join(u' ') == title)
            return &button;
    }
    return nullptr;
}

TEST_F(TFirebirdAspTest, OpeningTheProjectDrawsOneButtonPerPageInItsMenuColumn)
{
    addStandardPages();
    openWindow();
    openProject();

    // The buttons are copied once, so every check below sees the map as it was just after opening.
    const QList<PageMapLayout::Button> buttons = window->map()->buttons();
    // The sheet page is left out of the normal view.
    ASSERT_EQ(buttons.size(), 5);
    // The status count agrees with the five buttons, so the sheet page is not counted either.
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("Páginas: 5"));

    // One row per page: its title, the left edge of its button, its fill colour, its text colour
    // and whether it is drawn as a login page.
    struct Expected
    {
        const char *title;
        int left;
        Colour colour;
        TextColour text;
        bool login;
    };
    const Expected cases[] = {
        {"Cadastro de Clientes", 10, Colour::Blue, TextColour::Black, false},
        {"Cidades", 220, Colour::Green, TextColour::Red, false},
        {"Relatório de Clientes", 430, Colour::Yellow, TextColour::Navy, false},
        // A login page is found by its file name in the item's link.
        {"Entrada", 640, Colour::Red, TextColour::Black, true},
        // No item names it while the menu has items: a column of its own.
        {"Sem Menu", 1290, Colour::White, TextColour::Black, false},
    };
    // SCOPED_TRACE puts the page title into any failure message. The ASSERT_NE ends that case
    // before a missing button could be dereferenced.
    for (const Expected &expected : cases) {
        SCOPED_TRACE(expected.title);
        const PageMapLayout::Button *button = buttonTitled(buttons, QString::fromUtf8(expected.title));
        ASSERT_NE(button, nullptr);
        // Only the left edge differs between pages: every button shares top 10, width 200 and
        // height 32. The first four columns step by 210 (10, 220, 430, 640).
        EXPECT_EQ(button->rect, QRect(expected.left, 10, 200, 32));
        EXPECT_EQ(button->colour, expected.colour);
        EXPECT_EQ(button->textColour, expected.text);
        EXPECT_EQ(button->login, expected.login);
    }
    // The hint is the page title followed by its table name in parentheses.
    EXPECT_EQ(buttonTitled(buttons, QStringLiteral("Cidades"))->hint, QStringLiteral("Cidades(CIDADES)"));

    // After the filter is swapped, the map holds only the sheet page that the normal view left
    // out.
    window->visualMap()->onlySheetsButton()->click();
    ASSERT_EQ(window->map()->buttons().size(), 1);
    EXPECT_EQ(window->map()->buttons().first().lines, QStringList{QStringLiteral("Ficha do Cliente")});
}

TEST_F(TFirebirdAspTest, AbrirProjetoOpensTheProjectChosenInTheProjectList)
{
    addStandardPages();
    openWindow();
    window->setProjectList({});
    TListaProjetos *shown = nullptr;
    // abrirProjeto blocks inside the modal project list, so the choice is queued before the call.
    // The zero-delay timer fires inside the dialog's event loop, finds the dialog as the active
    // modal widget and presses its open button.
    QTimer::singleShot(0, window.get(), [&shown] {
        shown = qobject_cast<TListaProjetos *>(QApplication::activeModalWidget());
        if (shown)
            shown->abrirProjetoClick();
    });

    // Opening also records the project as the user's last one (ULTIMOPROJETO), which later
    // openings read back.
    ASSERT_TRUE(window->abrirProjeto());
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(window->rows().project().toInt(), project);
    EXPECT_EQ(window->map()->buttons().size(), 5);
    EXPECT_EQ(stored(QStringLiteral("SELECT ULTIMOPROJETO FROM USUARIOS WHERE ID = 1")).toInt(), project);
}

TEST_F(TFirebirdAspTest, ClickingAButtonMakesItsPageCurrentAndTitlesTheWindow)
{
    addStandardPages();
    openWindow();
    openProject();
    const PageMapLayout::Button *button = buttonTitled(window->map()->buttons(), QStringLiteral("Cidades"));
    ASSERT_NE(button, nullptr);

    // The click lands on the centre of the button's rectangle, in map coordinates.
    QTest::mouseClick(window->map(), Qt::LeftButton, {}, button->rect.center());

    EXPECT_EQ(dados.Paginas().value(QStringLiteral("INDICE")).toInt(), cidades);
    // The title is project, system and page joined by " -> ". No system is chosen yet, so the
    // middle part is empty and the arrows meet with nothing between them.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Clínica -> ") + QStringLiteral(" -> Cidades"));
}

TEST_F(TFirebirdAspTest, ChoosingASystemOnAnEmptyGridCreatesItFromTheProject)
{
    addStandardPages();
    openWindow();
    openProject();
    // The project starts with no system rows at all.
    ASSERT_TRUE(dados.Sistema().isEmpty());

    RowSetGrid *systems = window->visualMap()->systems();
    // The point (20, 20) is inside the empty grid's viewport but on no row; a double click there
    // still counts as choosing a system.
    QTest::mouseDClick(systems->viewport(), Qt::LeftButton, {}, QPoint(20, 20));

    // The new system takes the project's name as its description, becomes the chosen system and is
    // stored as the user's last system.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM SISTEMA WHERE PROJETO = 1")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT DESCRICAO FROM SISTEMA WHERE INDICE = 1")).toString(),
              QString::fromUtf8("Clínica"));
    EXPECT_EQ(window->rows().chosenSystem().toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT ULTIMOSISTEMA FROM USUARIOS WHERE ID = 1")).toInt(), 1);
    // The pages were filed under no system: the chosen system shows none.
    EXPECT_TRUE(window->map()->buttons().isEmpty());
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("Páginas: 0"));
}

TEST_F(TFirebirdAspTest, TheLastSystemAndPageComeBackWhenTheProjectIsOpenedAgain)
{
    // System 1 holds "Cidades" and the other page is filed under system 2. The map therefore shows
    // one button when system 1 is restored, not two.
    run(QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (1, 1, 'Principal')"));
    const int page = addPage(QStringLiteral("Cidades"), QStringLiteral("Banco de Dados"),
                             QStringLiteral("cidades"), QStringLiteral("CIDADES"), 1);
    addPage(QStringLiteral("Outro sistema"), QStringLiteral("Banco de Dados"), QStringLiteral("outro"),
            QStringLiteral("CIDADES"), 2);
    // The user's last system and page are written before the window opens, so opening the project
    // has to restore both of them.
    run(QStringLiteral("UPDATE USUARIOS SET ULTIMOSISTEMA = 1, ULTIMAPAGINA = :P WHERE ID = 1"),
        {{QStringLiteral("P"), page}});
    openWindow();
    openProject();

    EXPECT_EQ(window->rows().chosenSystem().toInt(), 1);
    EXPECT_EQ(window->map()->buttons().size(), 1);
    EXPECT_EQ(dados.Paginas().value(QStringLiteral("INDICE")).toInt(), page);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Clínica -> Principal -> Cidades"));
}

TEST_F(TFirebirdAspTest, ThePageSearchRunsOnceAfterTypingStops)
{
    addStandardPages();
    openWindow();
    openProject();
    // The spy counts each run of the search, and its first argument is the text that was searched.
    QSignalSpy searches(window.get(), &TFirebirdAsp::pageSearchRan);

    // Faster than the search's patience: nothing runs while typing goes on.
    for (const QChar letter : QStringLiteral("client")) {
        QTest::keyClick(window->pageSearch(), letter.toLatin1());
        QTest::qWait(40);
    }
    EXPECT_EQ(searches.count(), 0);

    // This waits up to 5 s for exactly one run, then a further second to show that no second run
    // follows.
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 1, 5000);
    QTest::qWait(1000);
    EXPECT_EQ(searches.count(), 1);
    EXPECT_EQ(searches.first().first().toString(), QStringLiteral("client"));
    // "Cadastro de Clientes" and "Relatório de Clientes", case ignored.
    EXPECT_EQ(window->map()->buttons().size(), 2);

    // A double click empties the box, and the next search lists all again.
    QTest::mouseDClick(window->pageSearch(), Qt::LeftButton);
    // The double click clears the box, and the cleared text is searched like typed text.
    EXPECT_TRUE(window->pageSearch()->text().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(searches.count(), 2, 5000);
    EXPECT_EQ(window->map()->buttons().size(), 5);
}

TEST_F(TFirebirdAspTest, ThePageSearchIgnoresAccentsAndCase)
{
    addStandardPages();
    openWindow();
    openProject();
    QSignalSpy searches(window.get(), &TFirebirdAsp::pageSearchRan);
    struct Case
    {
        const char *typed;
        QStringList found;
    };
    // Accents and case are folded on both sides: "cádastro" still finds "Cadastro". "relatorios"
    // finds nothing, so the typed text has to occur whole in the title.
    const Case cases[] = {
        {"relatorio", {QStringLiteral("Relatório de Clientes")}},
        {"RELATÓRIO DE", {QStringLiteral("Relatório de Clientes")}},
        {"cádastro", {QStringLiteral("Cadastro de Clientes")}},
        {"relatorios", {}},
    };
    for (const Case &c : cases) {
        // The count is taken before each case, so each case waits for its own run. setText starts
        // a search just as typing does.
        const int before = searches.count();
        window->pageSearch()->setText(QString::fromUtf8(c.typed));
        QTRY_COMPARE_WITH_TIMEOUT(searches.count(), before + 1, 5000);
        QStringList titles;
        for (const PageMapLayout::Button &button : window->map()->buttons())
            titles << button.lines.join(u' ');
        // The typed text names the failing case in the report.
        EXPECT_EQ(titles, c.found) << c.typed;
    }
}

TEST_F(TFirebirdAspTest, IncluirNoMenuShowsTheMenuTabOnlyWhenAnItemWasAdded)
{
    addStandardPages();
    // The key of the page without a menu item is read before the window opens.
    const QVariant semMenu =
        stored(QStringLiteral("SELECT INDICE FROM PAGINAS WHERE NOMEARQUIVO = 'semmenu'"));
    openWindow();
    openProject();
    ASSERT_TRUE(window->rows().moveToPage(semMenu));

    window->incluirNoMenu();
    EXPECT_EQ(window->pageTabs()->currentWidget(), window->menuTab());
    // Switching to the menu tab leaves the same page current.
    EXPECT_EQ(dados.Paginas().value(QStringLiteral("INDICE")), semMenu);

    // The page already has its item from the first call. A second call adds none and leaves the
    // visual map in front, and the count of 1 shows no duplicate row was written.
    window->pageTabs()->setCurrentWidget(window->visualMap());
    window->incluirNoMenu();
    EXPECT_EQ(window->pageTabs()->currentWidget(), window->visualMap());
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE PAGINA = :P"),
                     {{QStringLiteral("P"), semMenu}})
                  .toInt(),
              1);
}

TEST_F(TFirebirdAspTest, ExcluirPaginaAsksFirstAndLeavesALockedPageAlone)
{
    addStandardPages();
    openWindow();
    openProject();
    ASSERT_TRUE(window->rows().moveToPage(cidades));
    // The count is read again on every call, so each step compares against the repository as it is
    // now.
    const auto pagesLeft = [this] { return stored(QStringLiteral("SELECT COUNT(*) FROM PAGINAS")).toInt(); };
    const int before = pagesLeft();

    // The lock does not stop the question: the user is asked first and refused after answering
    // yes.
    ASSERT_EQ(dados.lockPage(), RowSet::Outcome::Done);
    ui.clear();
    ui.answerYes();
    window->excluirPagina();
    // The question joins the prompt and the page title with a carriage return.
    EXPECT_EQ(ui.texts(RecordingUserInteraction::Kind::Question),
              QStringList{QString::fromUtf8("Deseja Realmente Excluir a Página?\rCidades")});
    EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8("Página Travada. Impossivel Excluir Página")});
    EXPECT_EQ(pagesLeft(), before);

    ASSERT_EQ(dados.unlockPage(), RowSet::Outcome::Done);
    // With the lock gone, answering no still deletes nothing.
    ui.answerNo();
    window->excluirPagina();
    EXPECT_EQ(pagesLeft(), before);

    ui.answerYes();
    window->excluirPagina();
    // Only this yes deletes. The map is then rebuilt without "Cidades" and the status bar counts
    // four.
    EXPECT_EQ(pagesLeft(), before - 1);
    EXPECT_EQ(buttonTitled(window->map()->buttons(), QStringLiteral("Cidades")), nullptr);
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("Páginas: 4"));
    // All three queued answers were used, so each call asked exactly once.
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(TFirebirdAspTest, AVerticalMenuPageShowsItsOwnTabInsteadOfThePageTab)
{
    addStandardPages();
    // A page of kind "Menu Vertical" with no table.
    const int vertical = addPage(QStringLiteral("Menu Lateral"), QStringLiteral("Menu Vertical"),
                                 QStringLiteral("menuv"), QString());
    openWindow();
    openProject();
    QTabWidget *tabs = window->pageTabs();
    // isTabVisible works by index, and a tab that is hidden still has an index in the widget.
    const auto shown = [tabs](QWidget *tab) { return tabs->isTabVisible(tabs->indexOf(tab)); };

    ASSERT_TRUE(window->rows().moveToPage(vertical));
    EXPECT_TRUE(shown(window->verticalMenuTab()));
    EXPECT_FALSE(shown(window->pageTab()));

    ASSERT_TRUE(window->rows().moveToPage(cidades));
    EXPECT_FALSE(shown(window->verticalMenuTab()));
    EXPECT_TRUE(shown(window->pageTab()));
}

TEST_F(TFirebirdAspTest, TheNewPageWizardsOkRebuildsTheMapAndWithoutOneTheCommandSaysSo)
{
    addStandardPages();
    openWindow();
    openProject();
    // With no wizard set, the command reports this in a message and returns false.
    window->setNewPageWizard({});
    ui.clear();
    EXPECT_FALSE(window->criarNovaPagina());
    EXPECT_EQ(ui.messages(),
              QStringList{QString::fromUtf8("\"Criar Nova Página\": nenhum assistente está ligado a este comando.")});

    // The wizard writes its page and says "OK"; a cancelled one writes nothing.
    window->setNewPageWizard([this](QWidget *parent) {
        EXPECT_EQ(parent, window.get());
        addPage(QStringLiteral("Agenda"), QStringLiteral("Banco de Dados"), QStringLiteral("agenda"),
                QStringLiteral("CIDADES"));
        return true;
    });
    window->pageTabs()->setCurrentWidget(window->menuTab());
    EXPECT_TRUE(window->criarNovaPagina());
    EXPECT_NE(buttonTitled(window->map()->buttons(), QStringLiteral("Agenda")), nullptr);
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("Páginas: 6"));
    // After a confirmed wizard the main tabs show the page-creation tab, even though the menu tab
    // was in front before the call.
    EXPECT_EQ(window->mainTabs()->currentWidget(), window->criarPagina());

    // A wizard that returns false leaves the map at six buttons.
    window->setNewPageWizard([](QWidget *) { return false; });
    EXPECT_FALSE(window->criarNovaPagina());
    EXPECT_EQ(window->map()->buttons().size(), 6);
}

TEST_F(TFirebirdAspTest, TheBrowserButtonsStartTheConfiguredBrowserOnTheSiteOrOnThePage)
{
    addStandardPages();
    // A "browser" that notes the address it was started with.
    const QString noted = scratch.filePath(QStringLiteral("enderecos.txt"));
    // The script appends its first argument to the notes file, so each start of the "browser"
    // leaves one line there.
    const QString browser = scratch.filePath(QStringLiteral("navegador.sh"));
    QFile script(browser);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(noted).toUtf8());
    script.close();
    // Without owner execute permission the script could not be started as a program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The Firefox path has leading blanks and still enables its button. The Chrome value is blanks
    // only and leaves its button disabled.
    run(QStringLiteral("INSERT INTO CONFIGURACAO (INDICE, FIREFOX, CHROME) VALUES (1, :FIREFOX, '   ')"),
        {{QStringLiteral("FIREFOX"), QStringLiteral("  ") + browser}});
    openWindow();
    openProject();
    WorkspaceToolBar *bar = window->toolBar();
    EXPECT_TRUE(bar->browser(BrowserPreview::Browser::Firefox)->isEnabled());
    // A path of blanks is no path.
    EXPECT_FALSE(bar->browser(BrowserPreview::Browser::Chrome)->isEnabled());
    EXPECT_FALSE(bar->browser(BrowserPreview::Browser::Opera)->isEnabled());

    // The lines are sorted so the check does not depend on which start finished first. A missing
    // file reads as no addresses.
    const auto addresses = [&noted] {
        QFile file(noted);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    };
    // On the map the site; elsewhere the current page of it.
    bar->browser(BrowserPreview::Browser::Firefox)->click();
    // The browser runs as a separate process, so the test waits for its line to appear.
    QTRY_COMPARE_WITH_TIMEOUT(addresses().size(), 1, 5000);
    ASSERT_TRUE(window->rows().moveToPage(cidades));
    // With a page current and a tab other than the map in front, the same button opens that page's
    // own file instead of the site.
    window->pageTabs()->setCurrentWidget(window->menuTab());
    bar->browser(BrowserPreview::Browser::Firefox)->click();
    QTRY_COMPARE_WITH_TIMEOUT(addresses().size(), 2, 5000);
    EXPECT_EQ(addresses(), (QStringList{QStringLiteral("http://localhost"),
                                        QStringLiteral("http://localhost/cidades.php")}));
}

} // namespace
