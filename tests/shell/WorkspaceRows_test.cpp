/*
 * Checks the workspace's row handling over a test project with its standard pages: the page and
 * field searches, choosing a system, the page map and the menu commands. Each test opens the
 * project the way the project list does, then lets WorkspaceRows filter the data module's row
 * sets. Results are read back through those row sets or straight from the database.
 * PageSearchTicker, which times the page search, is tested on its own.
 */
#include "shell/WorkspaceTestProject.h"

#include "platform/NumberQuestion.h"
#include "repository/RowSetDefinitions.h"
#include "shell/MenuCommands.h"
#include "shell/MenuTabFiller.h"
#include "shell/PageMapSource.h"
#include "shell/PageSearchTicker.h"
#include "shell/ProjectOpening.h"
#include "shell/RowSetWrite.h"
#include "shell/UserMemory.h"
#include "shell/WorkspaceRows.h"
#include "support/QtPrinting.h"

namespace {

class WorkspaceRowsTest : public WorkspaceTestProject
{
  protected:
    void SetUp() override
    {
        WorkspaceTestProject::SetUp();
        addStandardPages();
    }

    // What the project list does, then the workspace's part.
    void openProject(int key = project)
    {
        // Opens the list, moves its cursor to the key, opens with false, then calls projectOpened
        // last, once the data module is on the project.
        ProjectOpening opening(dados);
        opening.openList();
        ASSERT_TRUE(dados.Projeto().locate(QStringLiteral("PROJETO"), key));
        opening.open(false);
        rows.projectOpened();
    }

    QStringList titles()
    {
        QStringList list;
        RowSet &paginas = dados.Paginas();
        paginas.fetchAll();
        for (int row = 0; row < paginas.rowCount(); ++row)
            list << paginas.valueAt(row, QStringLiteral("TITULO")).toString();
        return list;
    }

    WorkspaceRows rows{dados};
};

TEST(PageSearchTicker, SearchesOnceTheTypingHasPausedForElevenTicks)
{
    PageSearchTicker ticker;
    // With nothing typed a tick does nothing. After textChanged, ten ticks stay quiet and the
    // eleventh fires; another key restarts the count, and once the ticker fires it is no longer
    // pending.
    EXPECT_FALSE(ticker.tick());
    ticker.textChanged();
    for (int tick = 1; tick <= 10; ++tick)
        EXPECT_FALSE(ticker.tick()) << tick;
    // Another key: the count starts again.
    ticker.textChanged();
    for (int tick = 1; tick <= 10; ++tick)
        EXPECT_FALSE(ticker.tick()) << tick;
    EXPECT_TRUE(ticker.tick());
    EXPECT_FALSE(ticker.pending());
    EXPECT_FALSE(ticker.tick());
}

TEST_F(WorkspaceRowsTest, ThePageSearchNarrowsTheListByTitleWithTheTextAsAParameter)
{
    openProject();
    EXPECT_EQ(titles().size(), 6);

    // Surrounding blanks are trimmed and case is ignored, so "CLIENTES" finds both client pages.
    rows.setPageSearch(QStringLiteral("  CLIENTES "));
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Cadastro de Clientes"), QStringLiteral("Relatório de Clientes")}));
    // The second select line is exactly the text pageFilter(false, true) builds, so the search
    // text is bound as a parameter and never placed in the SQL.
    EXPECT_EQ(dados.Paginas().selectLines().at(1), WorkspaceRows::pageFilter(false, true));

    // A quote is text like any other, never SQL.
    rows.setPageSearch(QStringLiteral("' OR 1=1 --"));
    // The quote is searched as plain text, and no title contains it.
    EXPECT_TRUE(titles().isEmpty());

    // An empty search brings back all six pages.
    rows.setPageSearch(QString());
    EXPECT_EQ(titles().size(), 6);
}

TEST_F(WorkspaceRowsTest, ChoosingASystemTakesTheProjectsKeyOrTheNextFreeOne)
{
    // Project 2's first system already took key 1.
    addProject(2, QStringLiteral("Outro"), QStringLiteral("PHP"));
    run(QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (1, 2, 'Do outro')"));
    run(QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (7, 2, 'Também do outro')"));
    openProject();

    // Project 2 holds keys 1 and 7, so the new system takes 8, one past the highest. It is stored
    // under this project and remembered as the user's last system.
    ASSERT_TRUE(rows.chooseSystem());
    EXPECT_EQ(rows.chosenSystem().toInt(), 8);
    EXPECT_EQ(stored(QStringLiteral("SELECT PROJETO FROM SISTEMA WHERE INDICE = 8")).toInt(), project);
    EXPECT_EQ(UserMemory(dados).lastSystem().toInt(), 8);
    // Once a system is chosen, the page and menu lists switch to the filters pageFilter(true,
    // false) and menuFilter(false, true, false).
    EXPECT_EQ(dados.Paginas().selectLines().at(1), WorkspaceRows::pageFilter(true, false));
    EXPECT_EQ(dados.Menu().selectLines().at(1), WorkspaceRows::menuFilter(false, true, false));
}

TEST_F(WorkspaceRowsTest, TheFieldRowsFollowTheBlockTheBoxAndTheSearch)
{
    openProject();
    ASSERT_TRUE(rows.moveToPage(clientes));
    rows.blocksFollowPage();
    ASSERT_TRUE(RowSetWrite::append(dados.Tabelas(), {{QStringLiteral("NOME"), QStringLiteral("CLIENTES")}}));
    // Three fields under the new CLIENTES table: ID and EMAIL marked S, NOME marked N.
    for (const auto &[campo, marcado] : {std::pair{"ID", "S"}, std::pair{"NOME", "N"}, std::pair{"EMAIL", "S"}}) {
        run(QStringLiteral("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, MARCADO) VALUES (1, :P, :T, :C, :M)"),
            {{QStringLiteral("P"), clientes},
             {QStringLiteral("T"), dados.Tabelas().value(QStringLiteral("INDICE"))},
             {QStringLiteral("C"), QString::fromLatin1(campo)},
             {QStringLiteral("M"), QString::fromLatin1(marcado)}});
    }
    // Sorted, so the checks do not depend on row order.
    auto campos = [this] {
        QStringList list;
        for (int row = 0; row < dados.Campos().rowCount(); ++row)
            list << dados.Campos().valueAt(row, QStringLiteral("CAMPO")).toString();
        list.sort();
        return list;
    };
    // After each setting change fieldsFollowBlock runs again before the list is read.
    ASSERT_TRUE(rows.fieldsFollowBlock());
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("EMAIL"), QStringLiteral("ID"), QStringLiteral("NOME")}));
    rows.setOnlyMarkedFields(true);
    ASSERT_TRUE(rows.fieldsFollowBlock());
    EXPECT_EQ(campos(), (QStringList{QStringLiteral("EMAIL"), QStringLiteral("ID")}));
    rows.setOnlyMarkedFields(false);
    // The marked-only switch is off again, and "mai" matches only EMAIL.
    rows.setFieldSearch(QStringLiteral("mai"));
    ASSERT_TRUE(rows.fieldsFollowBlock());
    EXPECT_EQ(campos(), QStringList{QStringLiteral("EMAIL")});
}

TEST_F(WorkspaceRowsTest, TheMapReadsTheActiveItemsOfTheProjectUntilASystemIsChosen)
{
    // Cidades' item is made inactive before opening, and the map then holds five buttons.
    run(QStringLiteral("UPDATE MENU SET ATIVO = 'N' WHERE DESCRICAO = 'Cidades'"));
    openProject();
    // A null system means none is chosen; false means no sheets.
    const QList<PageMapLayout::Button> buttons = PageMapSource::buttons(dados, QVariant(), false);
    ASSERT_EQ(buttons.size(), 5);
    // "Cidades" lost its active item: it joins the pages no item names.
    for (const PageMapLayout::Button &button : buttons) {
        if (button.lines.first() == QLatin1String("Cidades")) {
            // A page that no active item names goes to the unmatched column.
            EXPECT_EQ(button.rect.left(), PageMapLayout::columnLeft(PageMapLayout::unmatchedColumn));
        }
    }
}

TEST_F(WorkspaceRowsTest, IncluirNoMenuAddsThePageOnceAndSaysSoTheSecondTime)
{
    openProject();
    ASSERT_TRUE(rows.moveToPage(cidades));
    // The menu is emptied and refiltered, so the command starts from no items.
    run(QStringLiteral("DELETE FROM MENU"));
    rows.filterMenu();
    MenuCommands commands(dados, rows);

    // The new item links to the page's PHP file and gets the default item text.
    ASSERT_TRUE(commands.incluirNoMenu());
    EXPECT_EQ(stored(QStringLiteral("SELECT HTTP FROM MENU WHERE PAGINA = :P"), {{QStringLiteral("P"), cidades}})
                  .toString(),
              QStringLiteral("/cadastros/CIDADES/cidades.php"));
    EXPECT_EQ(stored(QStringLiteral("SELECT ITEM FROM MENU WHERE PAGINA = :P"), {{QStringLiteral("P"), cidades}})
                  .toString(),
              QString::fromUtf8("Definido pelo usuário"));

    // A second attempt for the same page adds nothing, reports alreadyInMenu and leaves a single
    // row.
    EXPECT_FALSE(commands.incluirNoMenu());
    EXPECT_EQ(ui.messages().last(), MenuCommands::alreadyInMenu);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM MENU")).toInt(), 1);
}

TEST_F(WorkspaceRowsTest, CopiarMenuCopiesAnotherSystemsItemsOnlyIntoAnEmptyMenu)
{
    addProject(2, QStringLiteral("Modelo"), QStringLiteral("PHP"));
    run(QStringLiteral("INSERT INTO MENU (PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, ICONE) "
                       "VALUES (2, 5, 'x', 1, 2, 'S', 'Financeiro', 'bi-cash')"));
    run(QStringLiteral("DELETE FROM MENU WHERE PROJETO = 1"));
    openProject();
    ASSERT_TRUE(rows.chooseSystem());
    MenuCommands commands(dados, rows);

    // Each call asks twice, first for the project and then for the system. Copying from project 2,
    // system 5 brings across its one item along with its icon.
    ui.answerText(QStringLiteral("2"));
    ui.answerText(QStringLiteral("5"));
    EXPECT_EQ(commands.copiarMenu(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT ICONE FROM MENU WHERE PROJETO = 1 AND DESCRICAO = 'Financeiro'")).toString(),
              QStringLiteral("bi-cash"));

    ui.answerText(QStringLiteral("2"));
    ui.answerText(QStringLiteral("5"));
    // The menu now holds an item, so the second copy stops with menuNotEmpty.
    EXPECT_EQ(commands.copiarMenu(), 0);
    EXPECT_EQ(ui.messages().last(), MenuCommands::menuNotEmpty);

    // An empty answer does nothing; a word is not a number.
    ui.answerText(QString());
    EXPECT_EQ(commands.copiarMenu(), 0);
    ui.answerText(QStringLiteral("dois"));
    EXPECT_EQ(commands.copiarMenu(), 0);
    EXPECT_EQ(ui.messages().last(), NumberQuestion::invalidNumber.arg(QStringLiteral("dois")));
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(WorkspaceRowsTest, TheMenuTabCutsLongTitlesToTheItemsWidthAndRecognisesThemNextTime)
{
    const QString longTitle = QStringLiteral("Relatório consolidado de atendimentos por profissional e convênio 2024");
    // The title is longer than itemWidth, so the filler has to cut it.
    ASSERT_GT(longTitle.size(), MenuTabFiller::itemWidth);
    addPage(longTitle, QStringLiteral("Banco de Dados"), QStringLiteral("consolidado"), QStringLiteral("CLIENTES"));
    openProject();
    MenuTabFiller filler(dados, rows);

    // The first enter adds three items, storing the first itemWidth characters of the long title.
    // A second enter adds none, because the cut text is recognised as the same page.
    EXPECT_EQ(filler.enter(), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT ITEM FROM MENU WHERE HTTP LIKE '%consolidado.php'")).toString(),
              longTitle.left(MenuTabFiller::itemWidth));
    EXPECT_EQ(filler.enter(), 0);
}

} // namespace
