/*
 * Drives the page tab's field grid on the standard project's clientes page the way a user does: it
 * triggers pop-up menu actions found by caption, clicks the undo button and toggles check boxes.
 * listing() reads the CAMPOS rows straight from the repository, so the checks compare stored flags
 * rather than what the grid shows. SetUp opens the project, moves to the page and asserts that its
 * four fields are loaded before any test body runs.
 */
#include "TFirebirdAspFixture.h"

#include "repository/PageLock.h"
#include "shell/FieldGridFilter.h"
#include "shell/ui/FieldGridCommands.h"
#include "shell/ui/PageTab.h"
#include "shell/ui/RowSetGrid.h"
#include "support/QtPrinting.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The field grid's commands as the user reaches them: its pop-up menu, its
// buttons and boxes, on the "Cadastro de Clientes" page (EMAIL, ID,
// NASCIMENTO, NOME).
class FieldGridCommandsTest : public TFirebirdAspTest
{
  protected:
    void SetUp() override
    {
        TFirebirdAspTest::SetUp();
        openStandardProject();
        // If moveToPage fails, the grid would hold another page's fields, so the setup stops here.
        ASSERT_TRUE(window->rows().moveToPage(clientes));
        // Brings the page tab forward before the tests reach its widgets.
        window->pageTabs()->setCurrentWidget(window->pageTab());
        ASSERT_EQ(dados.Campos().rowCount(), 4);
    }

    PageTab *tab() { return window->pageTab(); }

    // Searches every QMenu under the grid and triggers the first action whose caption matches
    // exactly, accents included; a missing caption records a failure without stopping the test.
    void trigger(const QString &caption)
    {
        for (QMenu *menu : tab()->fieldGrid()->findChildren<QMenu *>()) {
            for (QAction *action : menu->actions()) {
                if (action->text() == caption) {
                    action->trigger();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    }

    QString listing()
    {
        FirebirdTransaction transaction(repo.connection());
        FirebirdStatement query(transaction,
                                QStringLiteral("SELECT CAMPO, MARCADO FROM CAMPOS WHERE PAGINA = :P "
                                               "ORDER BY CAMPO"));
        query.setParameter(QStringLiteral("P"), clientes);
        query.execute();
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString() + u'=' + query.value(1).toString();
        transaction.commit();
        return rows.join(u' ');
    }
};

TEST_F(FieldGridCommandsTest, AFlagItemChangesTheBlockAndDesfazerPutsItBack)
{
    const QString before = listing();
    QToolButton *undo = tab()->gridCommands()->undoButton();
    // Undo starts disabled because nothing has been changed yet.
    EXPECT_FALSE(undo->isEnabled());

    trigger(QStringLiteral("Selecionar Todos Campos como Listagem = N"));
    EXPECT_EQ(listing(), QStringLiteral("EMAIL=N ID=N NASCIMENTO=N NOME=N"));
    // The grid shows the block again, all of it.
    EXPECT_EQ(dados.Campos().rowCount(), 4);
    ASSERT_TRUE(undo->isEnabled());

    // One undo restores every field's flag at once and disables the button again.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(listing(), before);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();

    // On a locked page the item says so and changes nothing.
    ASSERT_EQ(dados.lockPage(), RowSet::Outcome::Done);
    trigger(QStringLiteral("Selecionar Todos Campos como Listagem = N"));
    EXPECT_EQ(ui.messages(), QStringList{PageLock::editRefused});
    EXPECT_EQ(listing(), before);
}

TEST_F(FieldGridCommandsTest, TheBoxesShowTheTabColumnAndTheListingColumns)
{
    RowSetGrid *grid = tab()->fieldGrid();
    QCheckBox *tabPage = tab()->gridCommands()->tabPageBox();
    auto *copyTab = tab()->findChild<QToolButton *>(QStringLiteral("BotaoClone"));
    ASSERT_NE(copyTab, nullptr);
    EXPECT_TRUE(tabPage->isChecked());
    EXPECT_TRUE(grid->isColumnShown(QStringLiteral("TABULACAO")));

    // Unticking hides both the TABULACAO column and the clone button; ticking shows both again.
    tabPage->setChecked(false);
    EXPECT_FALSE(grid->isColumnShown(QStringLiteral("TABULACAO")));
    EXPECT_TRUE(copyTab->isHidden());
    tabPage->setChecked(true);
    EXPECT_TRUE(grid->isColumnShown(QStringLiteral("TABULACAO")));
    EXPECT_FALSE(copyTab->isHidden());

    tab()->gridCommands()->listingOnlyBox()->setChecked(true);
    // The listing-only box works by adding the filter's listing order as the last select line;
    // unticking brings back all four rows.
    EXPECT_EQ(dados.Campos().selectLines().last(), FieldGridFilter::listingOrder());
    tab()->gridCommands()->listingOnlyBox()->setChecked(false);
    EXPECT_EQ(dados.Campos().rowCount(), 4);
}

TEST_F(FieldGridCommandsTest, TheOptimisedQueryIsShownInSaida)
{
    // The query for CLIENTES uses alias A, and showing it also ticks the output box and switches
    // the property tabs to the Saida page.
    trigger(QStringLiteral("Exibir String SQL de Consulta Otimizado"));
    const QString text = tab()->outputText()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("SELECT A."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("FROM CLIENTES A"))) << text.toStdString();
    EXPECT_TRUE(tab()->outputBox()->isChecked());
    EXPECT_EQ(tab()->propertyTabs()->currentWidget()->objectName(), QStringLiteral("Saida"));
}

} // namespace
