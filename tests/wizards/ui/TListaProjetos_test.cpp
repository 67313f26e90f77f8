/*
 * Widget tests of TListaProjetos, the same type as ProjectChooser, built on the fixture's
 * workspace context. SetUp gives user 1 projects 2 and 4 besides the fixture's 1, adds project 3
 * linked to user 2, and makes 2 user 1's last project. The tests cover the listing order and
 * current row, the Avançado toggle of details and columns, saving typed details with
 * gravarAlteracoes and discarding them on reject, and deleting a whole project after confirmation
 * unless one of its pages is locked.
 */
#include "shell/ui/WidgetTestApplication.h"
#include "wizards/WizardFixture.h"

#include "shell/ui/ProjectChooser.h"
#include "shell/ui/RowSetGrid.h"
#include "wizards/ui/TListaProjetos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <type_traits>

namespace {

// User 1 has projects 1, 2 and 4 (4 newest) and last opened 2; project 3
// belongs to someone else.
class TListaProjetosTest : public WizardFixture
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        WizardFixture::SetUp();
        addProject(2, QStringLiteral("Farmácia"), QStringLiteral("ASP"));
        addProject(4, QStringLiteral("Escola"), QStringLiteral("PHP"));
        run(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, ATIVO, CPF, NASCIMENTO, CIDADE, BAIRRO) VALUES "
                           "(2, 'Bia', 'S', '1', CURRENT_DATE, 'Recife', 'Centro')"));
        // Project 3 is linked only to user 2, so user 1's list leaves it out.
        run(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME) VALUES (3, 'Alheio')"));
        run(QStringLiteral("INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO, USER1, DATAUSER1) "
                           "VALUES (3, 3, 2, 1, CURRENT_TIMESTAMP)"));
        // Sets the row the list opens on.
        run(QStringLiteral("UPDATE USUARIOS SET ULTIMOPROJETO = 2 WHERE ID = 1"));
    }

    QList<int> listed()
    {
        QList<int> keys;
        RowSet &projeto = dados.Projeto();
        // Fetches every row so that rowCount covers the whole list.
        projeto.fetchAll();
        for (int row = 0; row < projeto.rowCount(); ++row)
            keys << projeto.valueAt(row, QStringLiteral("PROJETO")).toInt();
        return keys;
    }
};

TEST_F(TListaProjetosTest, ListsTheUsersProjectsNewestFirstOnTheLastOneOpened)
{
    // A compile-time check that both names denote one type.
    static_assert(std::is_same_v<ProjectChooser, TListaProjetos>);
    TListaProjetos list(context);
    // Newest first, and without project 3.
    EXPECT_EQ(listed(), (QList<int>{4, 2, 1}));
    EXPECT_EQ(list.grid()->model()->rowCount(), 3);
    EXPECT_EQ(dados.Projeto().value(QStringLiteral("PROJETO")).toInt(), 2);
    // The grid's current row follows the rowset to project 2, the second row.
    EXPECT_EQ(list.grid()->currentIndex().row(), 1);
    EXPECT_TRUE(list.abrirProjeto()->isEnabled());
    EXPECT_FALSE(list.gravarAlteracoes()->isEnabled());
    EXPECT_EQ(list.abrirProjeto()->text(), QStringLiteral("&Abrir Projeto"));
    EXPECT_EQ(list.grid()->palette().color(QPalette::AlternateBase), QColor(196, 224, 255));

    // Opening the project accepts the dialog.
    list.abrirProjetoClick();
    EXPECT_EQ(list.result(), QDialog::Accepted);
}

TEST_F(TListaProjetosTest, AvancadoShowsTheDetailsAndTheWiderGridAndHidesThemAgain)
{
    TListaProjetos list(context);
    EXPECT_TRUE(list.detalhes()->isHidden());
    // Columns 2 to 6 stay hidden until Avançado is clicked.
    for (int column = 2; column <= 6; ++column)
        EXPECT_TRUE(list.grid()->isColumnHidden(column)) << column;
    list.avancado()->click();
    EXPECT_FALSE(list.detalhes()->isHidden());
    // The widths of columns 2 to 6 in order, read at column - 2.
    const QList<int> widths{251, 195, 74, 78, 88};
    for (int column = 2; column <= 6; ++column) {
        EXPECT_FALSE(list.grid()->isColumnHidden(column)) << column;
        EXPECT_EQ(list.grid()->columnWidth(column), widths.at(column - 2)) << column;
    }
    list.avancado()->click();
    EXPECT_TRUE(list.detalhes()->isHidden());
    EXPECT_TRUE(list.grid()->isColumnHidden(4));
}

TEST_F(TListaProjetosTest, GravarAlteracoesPostsWhatWasTypedInTheDetails)
{
    TListaProjetos list(context);
    QLineEdit *titulo = list.detailEdit(QStringLiteral("TITULO"));
    ASSERT_NE(titulo, nullptr);
    titulo->setFocus();
    titulo->selectAll();
    QTest::keyClicks(titulo, QStringLiteral("Farmacia Central"));
    // Typing puts the rowset into Edit, which enables saving and disables opening until the row is
    // posted.
    EXPECT_EQ(dados.Projeto().state(), RowSet::State::Edit);
    EXPECT_TRUE(list.gravarAlteracoes()->isEnabled());
    EXPECT_FALSE(list.abrirProjeto()->isEnabled());

    list.gravarAlteracoes()->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT TITULO FROM PROJETO WHERE PROJETO = 2")).toString(),
              QStringLiteral("Farmacia Central"));
    EXPECT_FALSE(list.gravarAlteracoes()->isEnabled());
    EXPECT_TRUE(list.abrirProjeto()->isEnabled());

    // What is typed and not saved goes with the list.
    QTest::keyClicks(list.detailEdit(QStringLiteral("SITE")), QStringLiteral("/novo"));
    // Rejecting cancels the pending edit, so the rowset is back in Browse and SITE keeps its
    // stored value.
    list.reject();
    EXPECT_EQ(dados.Projeto().state(), RowSet::State::Browse);
    EXPECT_TRUE(stored(QStringLiteral("SELECT SITE FROM PROJETO WHERE PROJETO = 2"))
                    .toString()
                    .endsWith(QStringLiteral("localhost")));
}

TEST_F(TListaProjetosTest, DeletarUmProjetoRemovesTheWholeProjectOnceConfirmed)
{
    addSystem(7, QStringLiteral("Atendimento"));
    const int page = addPage(QStringLiteral("Clientes"), QStringLiteral("Banco de Dados"),
                             QStringLiteral("clientes"), QStringLiteral("CLIENTES"));
    run(QStringLiteral("INSERT INTO TABELAS (PROJETO, PAGINA, NOME) VALUES (1, :P, 'CLIENTES')"),
        {{QStringLiteral("P"), page}});
    run(QStringLiteral("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO) VALUES (1, :P, 1, 'NOME')"),
        {{QStringLiteral("P"), page}});
    // Rows copied in from another project keep its key but hang on this page.
    run(QStringLiteral("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO) VALUES (2, :P, 1, 'CPF')"),
        {{QStringLiteral("P"), page}});
    // FUNCOES carries project 2 and JAVASCRIPT has no project column here, so the delete can reach
    // these rows only through the page.
    run(QStringLiteral("INSERT INTO FUNCOES (PROJETO, PAGINA, ARQUIVO) VALUES (2, :P, 'f.js')"),
        {{QStringLiteral("P"), page}});
    run(QStringLiteral("INSERT INTO JAVASCRIPT (PAGINA, FUNCAO) VALUES (:P, 1)"),
        {{QStringLiteral("P"), page}});
    addMenuItem(QStringLiteral("Clientes"), 0);
    TListaProjetos list(context);
    ASSERT_TRUE(dados.Projeto().locate(QStringLiteral("PROJETO"), project));

    // A No deletes nothing.
    ui.answerNo();
    list.deletarProjeto()->click();
    EXPECT_EQ(count(QStringLiteral("PROJETO"), QStringLiteral("PROJETO = 1")), 1);

    ui.clear();
    ui.answerYes();
    list.deletarProjeto()->click();
    ASSERT_EQ(ui.events().size(), 1);
    EXPECT_EQ(ui.events().first().text, QStringLiteral("Deseja Realmente Excluir Todo o Projeto?"));
    EXPECT_EQ(ui.events().first().title, QString::fromUtf8("Confirmação"));
    // The question defaults to No.
    EXPECT_EQ(ui.events().first().defaultAnswer, UserInteraction::Answer::No);
    for (const char *table :
         {"PROJETO", "SISTEMA", "PAGINAS", "TABELAS", "CAMPOS", "MENU", "PROJETO_USUARIO"})
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("PROJETO = 1")), 0) << table;
    // Rows hanging on the page go too, even those keyed to project 2.
    for (const char *table : {"CAMPOS", "FUNCOES", "JAVASCRIPT"})
        EXPECT_EQ(
            count(QString::fromLatin1(table), QStringLiteral("PAGINA = :P"), {{QStringLiteral("P"), page}}),
            0)
            << table;
    EXPECT_EQ(listed(), (QList<int>{4, 2}));
    // Projects 2, 3 and 4 remain, so only project 1 was deleted.
    EXPECT_EQ(count(QStringLiteral("PROJETO")), 3);
}

TEST_F(TListaProjetosTest, AProjectWithALockedPageIsNotDeleted)
{
    addPage(QStringLiteral("Clientes"), QStringLiteral("Banco de Dados"), QStringLiteral("clientes"),
            QStringLiteral("CLIENTES"));
    // With any page locked, even a Yes leaves the project, its page and everything else in place.
    run(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'S'"));
    TListaProjetos list(context);
    ASSERT_TRUE(dados.Projeto().locate(QStringLiteral("PROJETO"), project));
    ui.answerYes();
    list.deletarProjeto()->click();
    EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8("Página Travada. Impossivel Excluir Página")});
    EXPECT_EQ(count(QStringLiteral("PROJETO"), QStringLiteral("PROJETO = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("PAGINAS")), 1);
}

} // namespace
