#include "TFirebirdAspFixture.h"

#include "shell/HeldChangesGuard.h"
#include "shell/ui/PageMapView.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/SourceTab.h"
#include "shell/ui/StartPage.h"
#include "shell/ui/TableListWidget.h"
#include "shell/ui/WorkspaceToolBar.h"
#include "support/QtPrinting.h"
#include "wizards/NewProject.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

namespace {

using SaveChoice = UserInteraction::SaveChoice;

// The screen shows the project and the page the person is in.
class TFirebirdAspProjectTest : public TFirebirdAspTest
{
  protected:
    void SetUp() override
    {
        TFirebirdAspTest::SetUp();
        openStandardProject();
    }

    QString storedTitle(int page)
    {
        return stored(QStringLiteral("SELECT TITULO FROM PAGINAS WHERE INDICE = :P"),
                      {{QStringLiteral("P"), page}})
            .toString();
    }

    // A page retitled through its row set, as the page grid does.
    void retitle(int page, const QString &titulo)
    {
        ASSERT_TRUE(window->rows().moveToPage(page));
        RowSet &paginas = dados.Paginas();
        ASSERT_EQ(paginas.edit(), RowSet::Outcome::Done);
        ASSERT_EQ(paginas.setValue(QStringLiteral("TITULO"), titulo), RowSet::Outcome::Done);
        ASSERT_EQ(paginas.post(), RowSet::Outcome::Done);
    }
};

// "Criar Novo Projeto" leaves the new project on screen: title, map, status
// bar, the tables of its database, and a message that says so.
TEST_F(TFirebirdAspProjectTest, CreatingAProjectOpensIt)
{
    // The fixture wrote its keys by hand; new rows come from the generators.
    for (const char *generator : {"GEN_PROJETO", "GEN_PROJETO_USUARIO"})
        repo.connection().executeImmediate(
            QStringLiteral("SET GENERATOR %1 TO 100").arg(QLatin1String(generator)));
    window->setNewProjectWizard([this](QWidget *) {
        NewProjectForm form = NewProjectForm::initial();
        form.nome = QStringLiteral("Estoque");
        form.caminho = scratch.path() + QStringLiteral("/estoque");
        form.banco = application.path();
        form.linguagem = QStringLiteral("PHP");
        return NewProject(dados).create(form).has_value();
    });
    ui.clear();
    ASSERT_TRUE(window->criarNovoProjeto());

    EXPECT_EQ(dados.Projeto().value(QStringLiteral("NOME")).toString(), QStringLiteral("Estoque"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Projeto - Estoque"));
    EXPECT_TRUE(window->map()->buttons().isEmpty());
    EXPECT_EQ(window->statusLabel()->text(), QStringLiteral("Páginas: 0"));
    EXPECT_TRUE(window->sourceTab()->tables()->names().contains(QStringLiteral("CLIENTES")));
    EXPECT_EQ(stored(QStringLiteral("SELECT ULTIMOPROJETO FROM USUARIOS WHERE ID = 1")),
              dados.Projeto().value(QStringLiteral("PROJETO")));
    EXPECT_EQ(ui.messages(), QStringList{NewProject::createdMessage(QStringLiteral("Estoque"))});
}

// The page header and the window title follow the current page however it
// became current, and a build of the whole project leaves it current.
TEST_F(TFirebirdAspProjectTest, HeaderTitleAndBuildFollowTheCurrentPage)
{
    ASSERT_TRUE(window->rows().moveToPage(clientes));
    window->pageTabs()->setCurrentWidget(window->pageTab());
    EXPECT_EQ(window->pageTab()->pageGroup()->title(), QStringLiteral("Definição da Página: clientes"));

    ASSERT_TRUE(window->rows().moveToPage(cidades));
    EXPECT_EQ(window->pageTab()->pageGroup()->title(), QStringLiteral("Definição da Página: cidades"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("-> Cidades")))
        << window->windowTitle().toStdString();

    ASSERT_TRUE(QDir().mkpath(siteFolder() + QStringLiteral("/cadastros")));
    window->construirTodoProjeto();
    EXPECT_EQ(window->rows().currentPage().toInt(), cidades);
    EXPECT_EQ(window->pageTab()->pageGroup()->title(), QStringLiteral("Definição da Página: cidades"));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("-> Cidades")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(window->map()->currentKey().toInt(), cidades);
}

// With "Cache" ticked nothing held is lost: closing the window, opening a
// project or closing it asks first, and does what the answer says.
TEST_F(TFirebirdAspProjectTest, HeldChangesAreAskedAboutBeforeTheyCouldBeLost)
{
    window->toolBar()->cache()->click();
    ASSERT_TRUE(dados.cacheEnabled());

    retitle(cidades, QStringLiteral("Cidades do Brasil"));
    ui.clear();
    ui.answerSaveChoice(SaveChoice::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ui.texts(RecordingUserInteraction::Kind::SaveQuestion),
              QStringList{HeldChangesGuard::question});
    EXPECT_TRUE(dados.hasHeldChanges());
    EXPECT_EQ(storedTitle(cidades), QStringLiteral("Cidades"));

    ui.answerSaveChoice(SaveChoice::Discard);
    ASSERT_TRUE(window->abrirProjeto());
    EXPECT_FALSE(dados.hasHeldChanges());
    EXPECT_EQ(storedTitle(cidades), QStringLiteral("Cidades"));
    ASSERT_TRUE(window->rows().moveToPage(cidades));
    EXPECT_EQ(dados.Paginas().value(QStringLiteral("TITULO")).toString(), QStringLiteral("Cidades"));

    retitle(cidades, QStringLiteral("Cidades do Brasil"));
    ui.answerSaveChoice(SaveChoice::Save);
    window->fecharProjeto();
    EXPECT_EQ(storedTitle(cidades), QStringLiteral("Cidades do Brasil"));
    EXPECT_TRUE(ui.allAnswersUsed());

    // Nothing held: nothing asked.
    ui.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(ui.texts(RecordingUserInteraction::Kind::SaveQuestion).isEmpty());
}

// The start page offers the projects opened last, newest first, from the
// program's settings; choosing one opens it, and one the user no longer has
// leaves the list with a message.
TEST_F(TFirebirdAspTest, TheStartPageListsTheRecentProjectsAndOpensThem)
{
    addProject(2, QStringLiteral("Estoque"), QStringLiteral("PHP"));
    addStandardPages();
    openWindow();
    QListWidget *recent = window->startPage()->recentList();
    EXPECT_FALSE(recent->isVisibleTo(window.get()));
    openProject(2);
    openProject(project);
    window->fecharProjeto();
    auto names = [&] {
        QStringList list;
        for (int i = 0; i < window->startPage()->recentList()->count(); ++i)
            list << window->startPage()->recentList()->item(i)->text();
        return list;
    };
    EXPECT_EQ(names(), (QStringList{QString::fromUtf8("Clínica"), QStringLiteral("Estoque")}));
    EXPECT_TRUE(recent->isVisibleTo(window.get()));

    // The next run of the program finds them in its settings.
    window.reset();
    openWindow();
    ASSERT_EQ(names(), (QStringList{QString::fromUtf8("Clínica"), QStringLiteral("Estoque")}));
    recent = window->startPage()->recentList();
    emit recent->itemActivated(recent->item(1));
    ASSERT_TRUE(window->rows().hasProject());
    EXPECT_EQ(dados.Projeto().value(QStringLiteral("PROJETO")).toInt(), 2);
    EXPECT_EQ(window->workArea()->currentWidget(), window->mainTabs());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Estoque"), QString::fromUtf8("Clínica")}));

    window->fecharProjeto();
    run(QStringLiteral("DELETE FROM PROJETO_USUARIO WHERE PROJETO = 2"));
    ui.clear();
    emit recent->itemActivated(recent->item(0));
    EXPECT_FALSE(window->rows().hasProject());
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(names(), QStringList{QString::fromUtf8("Clínica")});
}

} // namespace
