/*
 * Exercises the page tab and the commands around it, against the standard project that SetUp opens
 * before every test. TFirebirdAspPageTest adds helpers that make a page current with its tab in
 * front, reach a line editor of the field property panel by column name, move the field rows to a
 * named field and count the project's menu items. Tests act on the window as the user would. They
 * then check the field rows' state, the panel's widgets, repository rows, generated files, the PHP
 * preview and the memory file written on close.
 */
#include "TFirebirdAspFixture.h"
#include "SourcePaths.h"
#include "generation/InstallationFolder.h"

#include "repository/PageLock.h"
#include "shell/CliProcess.h"
#include "shell/PhpPreview.h"
#include "shell/ui/FieldPropertyPanel.h"
#include "shell/ui/MenuTab.h"
#include "shell/ui/PageMapView.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/RowSetGrid.h"
#include "shell/ui/StartPage.h"
#include "shell/ui/VisualMapTab.h"
#include "shell/ui/WelcomeBrowser.h"
#include "shell/ui/WorkspaceToolBar.h"
#include "support/QtPrinting.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class TFirebirdAspPageTest : public TFirebirdAspTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp runs first, since the standard project is opened into what it prepared.
        TFirebirdAspTest::SetUp();
        openStandardProject();
    }

    // The page becomes current and the page tab is selected: its fields are
    // built from the application table.
    void openPage(int page)
    {
        // An ASSERT here returns only from this helper; the test itself carries on.
        ASSERT_TRUE(window->rows().moveToPage(page));
        window->pageTabs()->setCurrentWidget(window->pageTab());
    }

    QLineEdit *panelLine(const char *column)
    {
        // The result is nullptr when the column's editor is missing or is not a QLineEdit; the
        // test at 464 checks for this.
        return qobject_cast<QLineEdit *>(
            window->pageTab()->propertyPanel()->editor(QString::fromLatin1(column)));
    }

    bool locateField(const char *campo)
    {
        // Returns whether a field row with that CAMPO value was found.
        return dados.Campos().locate(QStringLiteral("CAMPO"), QString::fromLatin1(campo));
    }

    int menuItems() { return stored(QStringLiteral("SELECT COUNT(*) FROM MENU WHERE PROJETO = 1")).toInt(); }
};

TEST_F(TFirebirdAspPageTest, SelectingThePageTabBuildsItsFieldsAndFollowsThePageKind)
{
    openPage(clientes);
    PageTab *tab = window->pageTab();

    EXPECT_EQ(tab->pageGroup()->title(), QStringLiteral("Definição da Página: clientes"));
    // The tooltip is the page's folder under the site, joined with backslashes.
    EXPECT_EQ(tab->pageGroup()->toolTip(), siteFolder() + QStringLiteral("\\cadastros\\CLIENTES"));
    EXPECT_EQ(dados.Tabelas().rowCount(), 1);
    // The page has one table and four fields.
    EXPECT_EQ(dados.Campos().rowCount(), 4);
    // A "PHP" page of kind "Banco de Dados".
    EXPECT_EQ(tab->mainButton()->text(), QStringLiteral("Gerar Página PHP"));
    EXPECT_FALSE(tab->recordFormButton()->isHidden());
    EXPECT_FALSE(tab->dataButton()->isHidden());
    EXPECT_TRUE(tab->fieldGrid()->isColumnShown(QStringLiteral("TITULO")));
    EXPECT_FALSE(tab->blockGrid()->isColumnShown(QStringLiteral("BOTAOIMPRIME")));
}

TEST_F(TFirebirdAspPageTest, ClickingAGridTitleOrdersTheFieldsByThatColumnFirst)
{
    openPage(clientes);
    RowSetGrid *grid = window->pageTab()->fieldGrid();
    QHeaderView *header = grid->horizontalHeader();
    const int campo = grid->columnOf(QStringLiteral("CAMPO"));
    // The click lands 5 pixels into the CAMPO section, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(campo) + 5, header->height() / 2));

    // The clicked column goes first, ahead of the usual ordering keys.
    EXPECT_EQ(dados.Campos().selectLines().last(),
              QStringLiteral("ORDER BY CAMPO, TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO, POSICAOLEFT"));
    QStringList names;
    for (int row = 0; row < dados.Campos().rowCount(); ++row)
        names << dados.Campos().valueAt(row, QStringLiteral("CAMPO")).toString();
    // The four field names now come back in alphabetical order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("EMAIL"), QStringLiteral("ID"), QStringLiteral("NASCIMENTO"),
                                  QStringLiteral("NOME")}));
}

TEST_F(TFirebirdAspPageTest, AFieldEditedInThePropertyPanelIsStampedAndRefusedOnALockedPage)
{
    openPage(clientes);
    FieldPropertyPanel *panel = window->pageTab()->propertyPanel();
    ASSERT_TRUE(locateField("NOME"));
    QLineEdit *titulo = panelLine("TITULO");
    ASSERT_NE(titulo, nullptr);
    // Saving stays disabled until something is edited.
    EXPECT_FALSE(panel->gravarButton()->isEnabled());

    titulo->selectAll();
    // Typing into the editor puts the field rows into Edit and enables saving.
    QTest::keyClicks(titulo, QStringLiteral("Nome do cliente"));
    EXPECT_EQ(dados.Campos().state(), RowSet::State::Edit);
    EXPECT_TRUE(panel->gravarButton()->isEnabled());
    QTest::mouseClick(panel->gravarButton(), Qt::LeftButton);

    const QVariantHash nome{{QStringLiteral("P"), clientes}};
    EXPECT_EQ(stored(QStringLiteral("SELECT TITULO FROM CAMPOS WHERE PAGINA = :P AND CAMPO = 'NOME'"), nome)
                  .toString(),
              QStringLiteral("Nome do cliente"));
    // Saving stamps the row with who changed it: user 1 in USER2 and the address in IP2.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT USER2 FROM CAMPOS WHERE PAGINA = :P AND CAMPO = 'NOME'"), nome).toInt(),
        1);
    EXPECT_EQ(stored(QStringLiteral("SELECT IP2 FROM CAMPOS WHERE PAGINA = :P AND CAMPO = 'NOME'"), nome)
                  .toString(),
              QStringLiteral("10.0.0.7"));
    EXPECT_EQ(dados.Campos().state(), RowSet::State::Browse);

    ASSERT_EQ(dados.lockPage(), RowSet::Outcome::Done);
    ASSERT_TRUE(locateField("NOME"));
    ui.clear();
    titulo->selectAll();
    // Under the lock the first keystroke is refused. A message is shown, the rows stay in Browse,
    // the editor shows the saved title again and saving stays disabled.
    QTest::keyClicks(titulo, QStringLiteral("X"));

    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Página Travada. Impossivel alterar Página")});
    EXPECT_EQ(dados.Campos().state(), RowSet::State::Browse);
    EXPECT_EQ(titulo->text(), QStringLiteral("Nome do cliente"));
    EXPECT_FALSE(panel->gravarButton()->isEnabled());

    // Deleting under the lock is refused as well, and asks nothing first.
    ui.clear();
    EXPECT_FALSE(window->pageTab()->apagarCampo(false));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Página Travada. Impossivel Excluir Página")});
    // All four fields of the page are still stored.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE PAGINA = :P"), nome).toInt(), 4);
}

TEST_F(TFirebirdAspPageTest, ThePanelFollowsTheFieldsKindAndTurnsALookupIntoAList)
{
    openPage(clientes);
    FieldPropertyPanel *panel = window->pageTab()->propertyPanel();
    ASSERT_TRUE(locateField("EMAIL"));
    QLineEdit *tipo = panelLine("TIPO");
    tipo->selectAll();
    // DINHEIRO relabels the CAMPOCHAVE editor as a maximum value and shows the summary group.
    QTest::keyClicks(tipo, QStringLiteral("DINHEIRO"));
    EXPECT_EQ(panel->label(QStringLiteral("CAMPOCHAVE"))->text(), QStringLiteral("Valor Máximo"));
    EXPECT_FALSE(panel->summaryGroup()->isHidden());

    tipo->selectAll();
    QTest::keyClicks(tipo, QStringLiteral("TEXTO"));
    QLineEdit *origem = panelLine("TABELAORIGEM");
    // A text field given an origin table enables the button that lists that table's fields.
    QTest::keyClicks(origem, QStringLiteral("CIDADES"));
    EXPECT_TRUE(panel->listSourceFieldsButton()->isEnabled());
    ASSERT_TRUE(panel->gravar());

    const QVariantHash page{{QStringLiteral("P"), clientes}};
    EXPECT_EQ(stored(QStringLiteral("SELECT TIPO FROM CAMPOS WHERE PAGINA = :P AND CAMPO = 'EMAIL'"), page)
                  .toString(),
              QStringLiteral("LISTA"));
    // The rules gave the lookup its columns.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT MOSTRARCAMPO FROM CAMPOS WHERE PAGINA = :P AND CAMPO = 'EMAIL'"), page)
            .toString(),
        QStringLiteral("NOME"));
}

TEST_F(TFirebirdAspPageTest, TheLineTotalTurnsRedAboveTwelveColumns)
{
    openPage(clientes);
    run(QStringLiteral("UPDATE CAMPOS SET LINHA = 1, COMPRIMENTO = 5, MARCADO1 = 'S' WHERE PAGINA = :P"),
        {{QStringLiteral("P"), clientes}});
    // The field rows are read again so that the total sees the direct update.
    window->pageTab()->fieldsFollowBlock();
    ASSERT_TRUE(locateField("NOME"));
    QLabel *total = window->pageTab()->lineTotal();
    EXPECT_FALSE(total->isHidden());
    EXPECT_EQ(total->text(), QStringLiteral("Comp. Total Linha (Manipulação=S): 20"));
    EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(Qt::red));

    // At width 3 the total is 4 × 3 = 12. That is not above twelve, so the text turns navy (0, 0,
    // 128) rather than red.
    run(QStringLiteral("UPDATE CAMPOS SET COMPRIMENTO = 3 WHERE PAGINA = :P"),
        {{QStringLiteral("P"), clientes}});
    window->pageTab()->fieldsFollowBlock();
    ASSERT_TRUE(locateField("NOME"));
    EXPECT_EQ(total->text(), QStringLiteral("Comp. Total Linha (Manipulação=S): 12"));
    EXPECT_EQ(total->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
}

TEST_F(TFirebirdAspPageTest, EnteringTheMenuTabTwiceAddsNoDuplicates)
{
    const int before = menuItems();
    window->pageTabs()->setCurrentWidget(window->menuTab());
    const int afterFirst = menuItems();
    // Every page but the sheet and those an item already names by title:
    // the login page and "Sem Menu".
    EXPECT_EQ(afterFirst, before + 2);
    // The item's address is built from the pages' folder, the table and the file name.
    EXPECT_EQ(stored(QStringLiteral("SELECT HTTP FROM MENU WHERE ITEM = 'Sem Menu'")).toString(),
              QStringLiteral("/cadastros/CIDADES/semmenu.php"));

    // Leaving the tab and entering it again runs the same additions; the count shows none of them
    // is repeated.
    window->pageTabs()->setCurrentWidget(window->visualMap());
    window->pageTabs()->setCurrentWidget(window->menuTab());
    EXPECT_EQ(menuItems(), afterFirst);
}

TEST_F(TFirebirdAspPageTest, TudoWritesThePagesFilesAndShowsTheMainOneInSaida)
{
    openPage(clientes);
    // The generators make the page's own folder, one level only: the pages'
    // folder ("cadastros") is the project's.
    ASSERT_TRUE(QDir().mkpath(siteFolder() + QStringLiteral("/cadastros")));
    // With the output box ticked, the main generated file's text is shown in the output area.
    window->pageTab()->outputBox()->setChecked(true);
    QTest::mouseClick(window->pageTab()->tudoButton(), Qt::LeftButton);

    const QString folder = siteFolder() + QStringLiteral("/cadastros/clientes/");
    // Generating a page writes three files: the page itself, a _tela file and a _dados file.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("clientes.php")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("clientes_tela.php")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("clientes_dados.php")));
    const QString shown = window->pageTab()->outputText()->toPlainText();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.contains(QStringLiteral("<?php")));
    EXPECT_TRUE(window->pageTab()->tudoButton()->isEnabled());
    // The field rows are the grid's again once the generators are done.
    EXPECT_EQ(dados.Campos().selectLines().at(1), WorkspaceRows::fieldFilter(false, false));

    saveScreenshot(QStringLiteral("TFirebirdAsp.png"));
}

TEST_F(TFirebirdAspPageTest, VisualizarServesTheGeneratedPageWithPhpInTheEmbeddedBrowser)
{
    openPage(clientes);
    // Before anything is generated there is no folder to serve.
    ui.clear();
    // Nothing has been generated yet, so the command names the missing site folder and starts no
    // server.
    window->visualizarPhp();
    EXPECT_EQ(ui.messages(), QStringList{PhpPreview::missingFolder.arg(siteFolder())});
    EXPECT_FALSE(window->phpPreview().isServing());

    ASSERT_TRUE(QDir().mkpath(siteFolder() + QStringLiteral("/cadastros")));
    // The page's session guard is the site library's: a site has it from its
    // first whole build.
    QString error;
    // The kit's files are copied into the site. On failure the error text is filled in and printed
    // with the assertion.
    ASSERT_TRUE(InstallationFolder::assemble(QStringLiteral(PALOMIR_TEST_SOURCE_DIR "/kit"), siteFolder(), false,
                                             &error))
        << error.toStdString();
    QTest::mouseClick(window->pageTab()->tudoButton(), Qt::LeftButton);
    // Generate first, then preview: the server serves the files the first click wrote.
    QTest::mouseClick(window->toolBar()->phpPreview(), Qt::LeftButton);

    ASSERT_TRUE(window->phpPreview().isServing());
    const QUrl shown = window->welcome()->address();
    // The page is served locally at the same path it has under the site folder.
    EXPECT_EQ(shown.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(shown.path(), QStringLiteral("/cadastros/clientes/clientes.php"));
    EXPECT_EQ(window->workArea()->currentWidget(), window->startPage());
    // The page alone, without the site's connection: no preview user to
    // sign in as, and the status bar says why.
    EXPECT_EQ(window->statusLabel()->text(),
              QStringLiteral("Visualização local sem entrada automática: o site não tem a biblioteca de páginas "
                             "ou a conexão (construa o projeto todo). A página pede a entrada do site."));
    // PHP ran the generated page: without a signed-in session its guard
    // sends the visitor to the site's entry.
    SiteClient site;
    const SiteClient::Response answer = site.get(shown.toString());
    // The guard answers a visitor without a session with a redirect (302). The body is printed
    // only if the status differs.
    EXPECT_EQ(answer.status, 302) << answer.body.toStdString();

    // Closing the project stops the local server.
    window->fecharProjeto();
    EXPECT_FALSE(window->phpPreview().isServing());
}

// F6 shows the page the person is on, whichever of the page tabs is in front.
TEST_F(TFirebirdAspPageTest, F6PreviewsTheCurrentPageFromEveryPageTab)
{
    // Only the site folder is made, so F6 has somewhere to point at.
    ASSERT_TRUE(QDir().mkpath(siteFolder()));
    QAction *f6 = nullptr;
    // The action is found by its shortcut among the window's children; if several carry F6, the
    // last one found is used.
    for (QAction *action : window->findChildren<QAction *>())
        if (action->shortcut() == QKeySequence(Qt::Key_F6))
            f6 = action;
    ASSERT_NE(f6, nullptr);
    // The casts give the initializer list a single element type.
    for (QWidget *tab : {static_cast<QWidget *>(window->visualMap()), static_cast<QWidget *>(window->pageTab()),
                         static_cast<QWidget *>(window->menuTab())}) {
        window->pageTabs()->setCurrentWidget(tab);
        // The page is made current after the tab switch, so each tab starts from the same page.
        ASSERT_TRUE(window->rows().moveToPage(cidades));
        f6->trigger();
        // The tab's object name identifies which tab failed.
        EXPECT_EQ(window->welcome()->address().path(), QStringLiteral("/cadastros/cidades/cidades.php"))
            << tab->objectName().toStdString();
        EXPECT_EQ(window->workArea()->currentWidget(), window->startPage());
    }
}

TEST_F(TFirebirdAspPageTest, ALostRepositoryConnectionShowsTheDatabasesTextAndKeepsTheWork)
{
    openPage(clientes);
    FieldPropertyPanel *panel = window->pageTab()->propertyPanel();
    ASSERT_TRUE(locateField("NOME"));
    QLineEdit *titulo = panelLine("TITULO");
    titulo->selectAll();
    QTest::keyClicks(titulo, QStringLiteral("Nome completo"));
    // Every other attachment to the repository, the designer's among them,
    // is cut off by the server.
    run(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    ui.clear();

    QTest::mouseClick(panel->gravarButton(), Qt::LeftButton);
    // The save fails with exactly one message, which carries the server's own text. The edit, the
    // Edit state, the enabled save button and the map all stay as they were.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("shutdown"), Qt::CaseInsensitive))
        << ui.messages().first().toStdString();
    EXPECT_EQ(titulo->text(), QStringLiteral("Nome completo"));
    EXPECT_NE(dados.Campos().state(), RowSet::State::Browse);
    EXPECT_TRUE(panel->gravarButton()->isEnabled());
    EXPECT_EQ(window->map()->buttons().size(), 5);

    // The window stays usable: each later command (the map read again on
    // its tab, the page search) says the same and changes nothing.
    ui.clear();
    // Bringing the map tab to the front reads the map again. That read and the search give the two
    // identical messages, and the five buttons drawn before remain.
    window->pageTabs()->setCurrentWidget(window->visualMap());
    window->runPageSearch();
    EXPECT_EQ(ui.messages(), QStringList(2, QStringLiteral("connection shutdown")));
    EXPECT_EQ(window->map()->buttons().size(), 5);

    // "Cancelar" drops the edit: the editors show the row as it was read.
    QTest::mouseClick(panel->cancelarButton(), Qt::LeftButton);
    // Cancel needs no connection: the editor shows the title as it was read.
    EXPECT_EQ(titulo->text(), QStringLiteral("Nome"));
    EXPECT_EQ(dados.Campos().state(), RowSet::State::Browse);
}

TEST_F(TFirebirdAspPageTest, ClosingTheWindowWritesTheWorkspaceMemoryAndTheLastPage)
{
    ASSERT_TRUE(window->rows().moveToPage(cidades));
    // Closing writes the current page as the user's last page, and writes the memory file into the
    // scratch folder.
    window->close();

    EXPECT_EQ(stored(QStringLiteral("SELECT ULTIMAPAGINA FROM USUARIOS WHERE ID = 1")).toInt(), cidades);
    QFile memory(scratch.path() + QStringLiteral("/ULTIMAENTRADA.TXT"));
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    // Lines may end in either "\r\n" or "\n".
    const QStringList lines =
        QString::fromUtf8(memory.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    ASSERT_GE(lines.size(), 11);
    // The source box was filled from the project when it was opened.
    EXPECT_EQ(lines.at(0), application.path());
    EXPECT_EQ(lines.at(4), QString::fromUtf8("Não Existe mais - Esta no Arquivo de Configuração"));
}

} // namespace
