/*
 * Drives the export tab of the main window from start to finish. The fixture opens a seeded source
 * database and a fresh destination database through the database bar. The test then picks a source
 * table and a destination table, lets the tab build its mapping, and runs the insert. The
 * destination's short NOME column and its NOT NULL POPULACAO column are chosen so that one of the
 * two source rows is refused and logged while the other is written.
 */
#include "shell/ui/TFirebirdAspFixture.h"

#include "design/ui/DestinationTableController.h"
#include "design/ui/ExportDataController.h"
#include "shell/ui/DatabaseBar.h"
#include "shell/ui/DestinationTab.h"
#include "shell/ui/ExportTab.h"
#include "shell/ui/ScriptTab.h"
#include "shell/ui/SourceTab.h"
#include "shell/ui/TableListWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The main window with the demo-sized application database as the source
// and an empty database of its own as the destination, both opened from the
// database bar as the user does.
class ExportDataTabTest : public TFirebirdAspTest
{
  protected:
    void SetUp() override
    {
        TFirebirdAspTest::SetUp();
        FirebirdConnection &source = application.connection();
        // Two cities go in: one with a short name, and one with a 23-character name that is longer
        // than the 10 characters CIDADES2.NOME takes.
        source.executeImmediate(QStringLiteral("INSERT INTO CIDADES VALUES (1, 'Recife')"));
        source.executeImmediate(QStringLiteral("INSERT INTO CIDADES VALUES (2, 'Jaboatão dos Guararapes')"));
        // POPULACAO has no source column and is NOT NULL, so the mapping has to give it a default.
        destinationDb.connection().executeImmediate(
            QStringLiteral("CREATE TABLE CIDADES2 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10), "
                           "POPULACAO INTEGER NOT NULL)"));
        openWindow();
        Connections::DatabaseBar bar = window->databaseBar()->source();
        bar.database = application.path();
        bar.dialect = QStringLiteral("3");
        bar.user = QStringLiteral("SYSDBA");
        // The same bar values serve both sides; only the database path changes for the
        // destination.
        window->databaseBar()->setSource(bar);
        bar.database = destinationDb.path();
        window->databaseBar()->setDestination(bar);
        window->databaseBar()->openSourceButton()->click();
        window->databaseBar()->openDestinationButton()->click();
    }

    void choose(TableListWidget *list, const QString &table)
    {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 0) && list->item(row, 0)->text().trimmed() == table) {
                list->setCurrentCell(row, 0);
                return;
            }
        // FAIL() returns only from this helper, so the test goes on after reporting the missing
        // table.
        FAIL() << "no table " << table.toStdString();
    }

    TemporaryDatabase destinationDb{3, QStringLiteral("destino.fdb")};
};

TEST_F(ExportDataTabTest, MapsOpensAndCopiesWithTheRefusedRowInTheLog)
{
    window->sourceTab()->openTable(QStringLiteral("CIDADES"));
    choose(window->destinationTab()->tables(), QStringLiteral("CIDADES2"));
    window->destinationTab()->abrir()->click();
    ExportTab *tab = window->exportTab();
    window->mainTabs()->setCurrentWidget(tab);

    // Showing the tab filled the grids: ID and NOME feed their namesakes,
    // POPULACAO (NOT NULL, no source) takes 0.
    EXPECT_EQ(tab->sourceGrid()->rowCount(), 3);
    // Row 2 is POPULACAO: column 0 reads "0" because it has no source, and column 4 carries the 0
    // it takes.
    EXPECT_EQ(tab->destinationGrid()->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(tab->destinationGrid()->item(2, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(tab->destinationGrid()->item(2, 4)->text(), QStringLiteral("0"));
    EXPECT_TRUE(tab->warning()->isVisibleTo(tab));
    EXPECT_EQ(tab->keyBox()->text(), QStringLiteral("ID"));
    EXPECT_EQ(tab->generatorBox()->text(), QStringLiteral("GEN_CIDADES2"));
    tab->generatorBox()->clear(); // no generator, no trigger in this table

    const QString insert = QStringLiteral("INSERT INTO CIDADES2 (ID, NOME, POPULACAO) VALUES (:ID, :NOME, :POPULACAO)");
    // The text prompt is answered in advance. The check below reads the prompt's initial text, so
    // the tab must propose exactly this statement.
    ui.answerText(insert);
    tab->inserir()->click();

    ASSERT_FALSE(ui.texts(RecordingUserInteraction::Kind::TextPrompt).isEmpty());
    // The prompt is the second-to-last event because the closing message is recorded after it.
    EXPECT_EQ(ui.events().at(ui.events().size() - 2).initialText, insert);
    // Two rows are read: Recife is written and the 23-character name is refused for NOME.
    EXPECT_EQ(ui.messages().last(),
              QStringLiteral("Importação finalizada com erros: 2 registros lidos, 1 gravados, 1 recusados. Veja a aba Log."));
    EXPECT_EQ(tab->pages()->currentWidget(), tab->log());
    EXPECT_TRUE(tab->log()->toPlainText().contains(QStringLiteral("tabela CIDADES2, linha de origem 2")))
        << tab->log()->toPlainText().toStdString();
    EXPECT_TRUE(tab->log()->toPlainText().contains(QStringLiteral("NOME: texto de 23 caracteres não cabe")));
    // Only the row that was written shows in the destination tab's grid.
    EXPECT_EQ(window->destinationTab()->rows()->model()->rowCount(), 1);
    saveScreenshot(QStringLiteral("ExportDataTab.png"));
}

} // namespace
