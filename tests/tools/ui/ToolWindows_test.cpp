/*
 * Exercises the tool windows over the repository database the fixture prepares: the domain
 * register, the standard-function register, the option-list and event memo editors, the language
 * converter, the report-to-page converter and the project field list. Each test seeds rows with
 * run(), builds the window over the shared dados and ui objects, drives it through its accessors,
 * and checks both the widgets and the values read back through committed(). SetUp makes sure the
 * widget application exists before any window is built.
 */
#include "repository/RulesFixture.h"
#include "shell/ui/WidgetTestApplication.h"
#include "support/QtPrinting.h"

#include "shell/ui/GridColumnsModel.h"
#include "shell/ui/RowSetGrid.h"
#include "tools/ui/TCad_Dominio.h"
#include "tools/ui/TCad_FuncoesPadroes.h"
#include "tools/ui/TConversorLG.h"
#include "tools/ui/TEditorMemoEventos.h"
#include "tools/ui/TEditorMemoTab.h"
#include "tools/ui/TListaCampoProjeto.h"
#include "tools/ui/TQRP_PHP.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

class ToolWindowsTest : public RulesFixture
{
  protected:
    void SetUp() override { widgetTestApplication(); }

    // Reads one value through the fixture's committed(), used to check what a window wrote to the
    // database rather than what its widgets show.
    QVariant stored(const QString &sql, const QVariantHash &values = {}) { return committed(sql, values); }

    // Maps the column name to its model index with columnOf() and tests the model's editable flag,
    // which is how the tests see per-row lock rules in a grid.
    bool editable(RowSetGrid *grid, int row, const QString &column)
    {
        const QModelIndex cell = grid->model()->index(row, grid->columnOf(column));
        return grid->model()->flags(cell).testFlag(Qt::ItemIsEditable);
    }
};

TEST_F(ToolWindowsTest, DomainSearchMovesTheGridToTheExactName)
{
    TCad_Dominio window(*dados, ui);
    RowSet &dominio = window.grid()->rowSet();
    // Typing UF moves the row set's current row to the field named UF, and the grid's current
    // index follows that row. Typing the prefix U afterwards leaves the row on UF.
    window.search()->setText(QStringLiteral("UF"));
    EXPECT_EQ(dominio.value(QStringLiteral("CAMPO")).toString(), QStringLiteral("UF"));
    EXPECT_EQ(window.grid()->currentIndex().row(), dominio.currentRow());
    window.search()->setText(QStringLiteral("U"));
    EXPECT_EQ(dominio.value(QStringLiteral("CAMPO")).toString(), QStringLiteral("UF"));
}

TEST_F(ToolWindowsTest, ALockedFunctionKeepsItsCodeAndNameButNotItsLock)
{
    // One open and one locked function (TRAVADO 'N' and 'S') let the test compare the two rows'
    // rules.
    run(QStringLiteral("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO, FUNCAO, TRAVADO) VALUES "
                       "('Aberta', 'a.js', 'function a(){}', 'N')"));
    run(QStringLiteral("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO, FUNCAO, TRAVADO) VALUES "
                       "('Travada', 't.js', 'function t(){}', 'S')"));
    TCad_FuncoesPadroes window(*dados, ui);
    RowSet &library = window.grid()->rowSet();
    ASSERT_TRUE(library.locate(QStringLiteral("NOME"), QStringLiteral("Travada")));
    // On the locked row the code memo is read-only and NOME cannot be edited, but TRAVADO stays
    // editable so the lock itself can still be lifted.
    EXPECT_TRUE(window.codeMemo()->isReadOnly());
    const int locked = library.currentRow();
    EXPECT_FALSE(editable(window.grid(), locked, QStringLiteral("NOME")));
    EXPECT_TRUE(editable(window.grid(), locked, QStringLiteral("TRAVADO")));
    ASSERT_TRUE(library.locate(QStringLiteral("NOME"), QStringLiteral("Aberta")));
    // Moving back to the open row makes the memo writable again, so read-only follows the current
    // row rather than being set once.
    EXPECT_FALSE(window.codeMemo()->isReadOnly());
    EXPECT_TRUE(editable(window.grid(), library.currentRow(), QStringLiteral("NOME")));
}

TEST_F(ToolWindowsTest, TheFunctionSearchIsUndoneWhenTheWindowCloses)
{
    run(QStringLiteral("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO) VALUES ('ValidaCPF', 'a.js')"));
    run(QStringLiteral("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO) VALUES ('Soma', 'b.js')"));
    // Taken from dados, this row set outlives the window built in the inner scope.
    RowSet &library = dados->rowSet(QStringLiteral("FuncoesPadroes"));
    {
        TCad_FuncoesPadroes window(*dados, ui);
        // CPF sits inside ValidaCPF, so the search matches inside names and filters the shared set
        // down to one row.
        window.search()->setText(QStringLiteral("CPF"));
        library.fetchAll();
        EXPECT_EQ(library.rowCount(), 1);
    }
    // After the window is destroyed the filter is gone and both rows come back.
    library.fetchAll();
    EXPECT_EQ(library.rowCount(), 2);
}

TEST_F(ToolWindowsTest, OptionListPresetIsStoredByOkAndDroppedByCancel)
{
    // Opening the page and locating NOME makes NOME the current field row that the memo editor
    // works on.
    openPage(pacientes, paciente);
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("NOME")));
    {
        TEditorMemoTab editor(*dados, ui);
        // The preset fills the memo with its list; cancelar must leave the field rows in Browse
        // and VALORPOPUP still null.
        ASSERT_TRUE(editor.applyPreset(QStringLiteral("Estado Civil")));
        EXPECT_TRUE(editor.memo()->toPlainText().startsWith(QStringLiteral("Solteiro(a)\nCasado(a)")));
        editor.cancelar();
    }
    EXPECT_EQ(dados->Campos().state(), RowSet::State::Browse);
    EXPECT_TRUE(stored(QStringLiteral("SELECT VALORPOPUP FROM CAMPOS WHERE INDICE = :I"),
                       {{QStringLiteral("I"), campoNome}})
                    .isNull());
    {
        TEditorMemoTab editor(*dados, ui);
        editor.memo()->setPlainText(QStringLiteral("Sim\nNão"));
        // A new editor on the same current row; ok() stores the memo text, accented letters
        // included.
        EXPECT_TRUE(editor.ok());
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT VALORPOPUP FROM CAMPOS WHERE INDICE = :I"),
                     {{QStringLiteral("I"), campoNome}})
                  .toString(),
              QStringLiteral("Sim\nNão"));
}

TEST_F(ToolWindowsTest, TheEventEditorStoresTheColourChangeOfItsColumn)
{
    openPage(pacientes, paciente);
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("CPF")));
    TEditorMemoEventos editor(*dados, ui);
    // setColumn() picks the CAMPOS column the memo edits and shows its name as the title.
    editor.setColumn(QStringLiteral("ONFOCUS"));
    EXPECT_EQ(editor.title()->text(), QStringLiteral("ONFOCUS"));
    // On ONFOCUS the colour change writes the mudacor call; on ONCLICK it leaves the memo empty.
    // Only the ONFOCUS text is confirmed with ok(), and COALESCE turns a null ONCLICK into an
    // empty string so the concatenation keeps its shape.
    editor.mudancaDeCor();
    EXPECT_EQ(editor.memo()->toPlainText(), QStringLiteral("mudacor(this,'yellow')"));
    ASSERT_TRUE(editor.ok());
    editor.setColumn(QStringLiteral("ONCLICK"));
    editor.mudancaDeCor();
    EXPECT_EQ(editor.memo()->toPlainText(), QString());
    EXPECT_EQ(stored(QStringLiteral("SELECT COALESCE(ONFOCUS, '') || '|' || COALESCE(ONCLICK, '') FROM CAMPOS "
                                    "WHERE INDICE = :I"),
                     {{QStringLiteral("I"), campoCpf}})
                  .toString(),
              QStringLiteral("mudacor(this,'yellow')|"));
}

TEST_F(ToolWindowsTest, ConverterAppliesTheChosenLanguagesRulesAndKeepsTheSource)
{
    // RETURNING INDICE gives the keys of the two new languages, used as source and target of the
    // rules below.
    const int vb = run(QStringLiteral("INSERT INTO LINGUAGEM (DESCRICAO) VALUES ('VBScript') RETURNING INDICE")).toInt();
    const int php = run(QStringLiteral("INSERT INTO LINGUAGEM (DESCRICAO) VALUES ('PHP') RETURNING INDICE")).toInt();
    // Two VBScript-to-PHP rules: Response.Write becomes echo, and "Dim " becomes "$".
    for (const auto &[de, para] : {std::pair{"Response.Write", "echo"}, std::pair{"Dim ", "$"}})
        run(QStringLiteral("INSERT INTO DEFLINGUAGEM (LINGUAGEMO, LINGUAGEMD, PALAVRAO, PALAVRAD) "
                           "VALUES (:O, :D, :DE, :PARA)"),
            {{QStringLiteral("O"), vb},
             {QStringLiteral("D"), php},
             {QStringLiteral("DE"), QString::fromLatin1(de)},
             {QStringLiteral("PARA"), QString::fromLatin1(para)}});
    openProject();
    TConversorLG window(*dados, ui);
    window.sourceLanguage()->setCurrentIndex(window.sourceLanguage()->findText(QStringLiteral("VBScript")));
    // The source writes response.write in lower case, yet the expected output replaces it, and
    // every line ends with a semicolon: "Dim nome" becomes "$nome;".
    window.memoOrigem()->setPlainText(QStringLiteral("Dim nome\nresponse.write nome"));
    window.converter();
    EXPECT_EQ(window.memoDestino()->toPlainText(), QStringLiteral("$nome;\necho nome;"));

    // Saving stores the description, file name and both texts as a source row; the memos are then
    // cleared so that loading must restore everything from that row.
    window.descricao()->setText(QStringLiteral("Saudação"));
    window.arquivo()->setText(QStringLiteral("saudacao.php"));
    ASSERT_TRUE(window.salvarFonte());
    window.memoOrigem()->clear();
    window.memoDestino()->clear();
    RowSet &fontes = dados->rowSet(QStringLiteral("Fontes"));
    ASSERT_TRUE(fontes.locate(QStringLiteral("DESCRICAO"), QStringLiteral("Saudação")));
    // Starting on tab 2 shows that loading switches the window back to tab 0.
    window.tabs()->setCurrentIndex(2);
    window.carregarFonte();
    EXPECT_EQ(window.tabs()->currentIndex(), 0);
    EXPECT_EQ(window.memoOrigem()->toPlainText(), QStringLiteral("Dim nome\nresponse.write nome"));
    EXPECT_EQ(window.memoDestino()->toPlainText(), QStringLiteral("$nome;\necho nome;"));
    EXPECT_EQ(window.arquivo()->text(), QStringLiteral("saudacao.php"));
}

TEST_F(ToolWindowsTest, ReportConverterShowsTheLayoutAndItsPageOrKeepsBothOnAMissingFile)
{
    // The layout file lives in a temporary folder that is removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("relatorio.dfm"));
    {
        QFile layout(path);
        ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
        // A minimal layout: one report object with a title line and one band.
        layout.write("object QuickRep1: TQuickRep\n  ReportTitle = 'Pacientes'\n"
                     "  object DetailBand1: TQRBand\n  end\nend\n");
    }
    TQRP_PHP window(*dados, ui);
    window.arquivo()->setText(path);
    ASSERT_TRUE(window.gerar());
    EXPECT_TRUE(window.memoQrp()->toPlainText().contains(QStringLiteral("DetailBand1")));
    const QString page = window.memoPhp()->toPlainText();
    // The page title takes the whole ReportTitle line as written, and the band becomes a div with
    // its name as class, indented four spaces.
    EXPECT_TRUE(page.contains(QStringLiteral("<title>ReportTitle = 'Pacientes'</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("    <div class=\"DetailBand1\">")));

    // On a missing file gerar() returns false and posts a message, while the page built before is
    // kept as it was.
    window.arquivo()->setText(folder.filePath(QStringLiteral("nao-existe.dfm")));
    EXPECT_FALSE(window.gerar());
    EXPECT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(window.memoPhp()->toPlainText(), page);
}

TEST_F(ToolWindowsTest, ProjectFieldListSearchesOrdersAndStoresTitles)
{
    // Giving OBS a source table gives the source-table search exactly one match.
    run(QStringLiteral("UPDATE CAMPOS SET TABELAORIGEM = 'CIDADES' WHERE INDICE = :I"), {{QStringLiteral("I"), campoObs}});
    openProject();
    TListaCampoProjeto list(*dados, ui);
    RowSet &rows = list.rows();
    // Fetches every row before reading CAMPO, so each check covers the whole result, not just the
    // first batch.
    const auto names = [&rows] {
        rows.fetchAll();
        QStringList found;
        for (int row = 0; row < rows.rowCount(); ++row)
            found << rows.valueAt(row, QStringLiteral("CAMPO")).toString();
        return found;
    };
    // The list starts in ascending field-name order.
    const QStringList all{QStringLiteral("CPF"), QStringLiteral("ID"), QStringLiteral("IP2"), QStringLiteral("NOME"),
                          QStringLiteral("OBS")};
    EXPECT_EQ(names(), all);
    EXPECT_EQ(rows.value(QStringLiteral("NOMEPAGINA")).toString(), QStringLiteral("Pacientes"));
    // The text is used as a LIKE pattern as given: % matches all, N alone matches no name while N%
    // matches NOME. A quote in the text gives an empty list instead of a failing query, and empty
    // text brings every row back.
    list.buscarPeloCampo(QStringLiteral("%"));
    EXPECT_EQ(names(), all);
    list.buscarPeloCampo(QStringLiteral("N"));
    EXPECT_EQ(names(), QStringList());
    list.buscarPeloCampo(QStringLiteral("N%"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("NOME")});
    list.buscarPelaTabelaOrigem(QStringLiteral("CID%"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("OBS")});
    list.buscarPelaTabelaOrigem(QStringLiteral("d'Ávila"));
    EXPECT_EQ(names(), QStringList());
    list.buscarPeloCampo(QString());
    EXPECT_EQ(names(), all);

    // Ordering again by the current column reverses it, so OBS comes first. A new column starts
    // ascending, as the last select lines show.
    list.ordenarPor(QStringLiteral("CAMPO"));
    EXPECT_EQ(names().first(), QStringLiteral("OBS"));
    list.ordenarPor(QStringLiteral("NOMEPAGINA"));
    EXPECT_EQ(rows.selectLines().mid(8), (QStringList{QStringLiteral("ORDER BY NOMEPAGINA"), QStringLiteral("ASC")}));

    // Editing and posting in the list writes TITULO back to CAMPOS. NOMEPAGINA and HTML are
    // read-only cells while TITULO stays editable.
    ASSERT_TRUE(rows.locate(QStringLiteral("CAMPO"), QStringLiteral("NOME")));
    ASSERT_EQ(rows.edit(), RowSet::Outcome::Done);
    rows.setValue(QStringLiteral("TITULO"), QStringLiteral("Nome do Paciente"));
    ASSERT_EQ(rows.post(), RowSet::Outcome::Done);
    EXPECT_EQ(stored(QStringLiteral("SELECT TITULO FROM CAMPOS WHERE INDICE = :I"), {{QStringLiteral("I"), campoNome}})
                  .toString(),
              QStringLiteral("Nome do Paciente"));
    EXPECT_FALSE(editable(list.grid(), rows.currentRow(), QStringLiteral("NOMEPAGINA")));
    EXPECT_FALSE(editable(list.grid(), rows.currentRow(), QStringLiteral("HTML")));
    EXPECT_TRUE(editable(list.grid(), rows.currentRow(), QStringLiteral("TITULO")));
}

} // namespace
