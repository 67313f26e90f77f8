/*
 * Tests how WorkspaceRows filters and orders the field grid of one block. SetUp opens the project,
 * moves to the clientes page, appends a CLIENTES block and inserts five CAMPOS rows with chosen
 * flags and groups. Each check then sets the page kind with setPageKind, which updates PAGINAS and
 * refreshes Paginas. It sets the marked-only box, the group filter or the listing-only mode on
 * rows. Finally shown() reloads Campos through fieldsFollowBlock and reads back the CAMPO column.
 */
#include "shell/WorkspaceTestProject.h"

#include "shell/FieldGridFilter.h"
#include "shell/ProjectOpening.h"
#include "shell/RowSetWrite.h"
#include "shell/WorkspaceRows.h"
#include "support/QtPrinting.h"

#include <functional>

namespace {

// Five fields of one block with every mix of the listing (MARCADO, with a
// group code "1"), insert (INCLUIR) and edit (MARCADO1) flags, in two
// groups and none.
class FieldGridFilterTest : public WorkspaceTestProject
{
  protected:
    void SetUp() override
    {
        WorkspaceTestProject::SetUp();
        addStandardPages();
        // The project list is read first, and locate must find PROJETO before open(false) runs,
        // since open acts on the located row.
        ProjectOpening opening(dados);
        opening.openList();
        ASSERT_TRUE(dados.Projeto().locate(QStringLiteral("PROJETO"), project));
        opening.open(false);
        // rows is told the project is open before it can move to the clientes page, and
        // blocksFollowPage makes Tabelas hold that page's blocks.
        rows.projectOpened();
        ASSERT_TRUE(rows.moveToPage(clientes));
        rows.blocksFollowPage();
        // Appending the block leaves it as the current Tabelas row, so the INDICE read next is the
        // block all five fields are inserted under.
        ASSERT_TRUE(
            RowSetWrite::append(dados.Tabelas(), {{QStringLiteral("NOME"), QStringLiteral("CLIENTES")}}));
        const QVariant block = dados.Tabelas().value(QStringLiteral("INDICE"));
        for (const auto &[campo, marcado, incluir, marcado1, grupo] :
             {std::tuple{"CPF", "N", "S", "N", "A"}, std::tuple{"DATANASC", "1", "", "S", ""},
              std::tuple{"ID", "S", "N", "S", ""}, std::tuple{"NOME", "N", "S", "S", "B"},
              std::tuple{"OBS", "N", "N", "N", "B"}}) {
            // An empty string in the tuples becomes a null QVariant, so the column is stored as
            // NULL; the empty-group case relies on DATANASC and ID having a NULL GRUPO.
            const auto text = [](const char *value) {
                return *value ? QVariant(QString::fromLatin1(value)) : QVariant();
            };
            // Every row gets LINHA 1 and NUMERO 1, so the standard order cannot tell most of them
            // apart; this is why the results are sorted before comparing.
            run(QStringLiteral(
                    "INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, MARCADO, INCLUIR, MARCADO1, GRUPO, "
                    "LINHA, NUMERO) VALUES (1, :P, :T, :C, :M, :I, :E, :G, 1, 1)"),
                {{QStringLiteral("P"), clientes},
                 {QStringLiteral("T"), block},
                 {QStringLiteral("C"), QString::fromLatin1(campo)},
                 {QStringLiteral("M"), text(marcado)},
                 {QStringLiteral("I"), text(incluir)},
                 {QStringLiteral("E"), text(marcado1)},
                 {QStringLiteral("G"), text(grupo)}});
        }
    }

    void setPageKind(const QString &kind)
    {
        run(QStringLiteral("UPDATE PAGINAS SET TIPO = :TIPO WHERE INDICE = :P"),
            {{QStringLiteral("TIPO"), kind}, {QStringLiteral("P"), clientes}});
        dados.Paginas().refresh();
    }

    // The fields the grid shows, in its order.
    QStringList shown()
    {
        // fieldsFollowBlock reloads Campos for the current block and filters; fetchAll then loads
        // every row so rowCount covers the whole result.
        EXPECT_TRUE(rows.fieldsFollowBlock());
        RowSet &campos = dados.Campos();
        campos.fetchAll();
        QStringList list;
        for (int row = 0; row < campos.rowCount(); ++row)
            list << campos.valueAt(row, QStringLiteral("CAMPO")).toString();
        return list;
    }

    // Built on the fixture's dados, so rows sees the same database that run() writes to.
    WorkspaceRows rows{dados};
};

struct FilterCase
{
    const char *name;
    const char *kind;
    std::function<void(WorkspaceRows &)> set;
    // The expected list is compared sorted, except in listing-only mode, where the filter's own
    // order is the one checked.
    QStringList expected; // sorted unless the filter orders
};

TEST_F(FieldGridFilterTest, TheGridShowsWhatTheBoxesAndTheGroupFilterAskForPageKindByPageKind)
{
    const auto selected = [](WorkspaceRows &r) { r.setOnlyMarkedFields(true); };
    // The group setter also sets the marked box, so each group case states both controls.
    const auto group = [](const char *grupo, bool ticked) {
        return [grupo, ticked](WorkspaceRows &r) {
            r.setOnlyMarkedFields(ticked);
            r.setGroupFilter(QString::fromLatin1(grupo));
        };
    };
    // Traced on the SetUp rows: on a Relatório page, "selected" keeps DATANASC (MARCADO "1") and
    // ID (MARCADO "S"), the only rows whose MARCADO is not "N". On a form page, OBS alone is
    // dropped, since it is the only row with all three flags "N". The quoted group text matches no
    // row, so it is treated as a value and not as SQL.
    const QList<FilterCase> cases{
        {"EverythingUnticked",
         "Banco de Dados",
         [](WorkspaceRows &) {},
         {"CPF", "DATANASC", "ID", "NOME", "OBS"}},
        {"SelectedOnAFormPageIsOnAnyOfTheThreeForms",
         "Banco de Dados",
         selected,
         {"CPF", "DATANASC", "ID", "NOME"}},
        {"SelectedOnAReportIsTheListing", "Relatório", selected, {"DATANASC", "ID"}},
        {"SelectedOnAChartIsTheListing", "Grafico", selected, {"DATANASC", "ID"}},
        {"GroupUnticked", "Banco de Dados", group("B", false), {"NOME", "OBS"}},
        {"GroupTickedOnAFormPageKeepsTheEditForm", "Banco de Dados", group("B", true), {"NOME"}},
        {"GroupTickedOnAReportKeepsTheListing", "Relatório", group("B", true), {}},
        {"AFieldWithoutAGroupFiltersTheOnesWithout", "Banco de Dados", group("", false), {"DATANASC", "ID"}},
        {"AQuoteInTheGroupIsText", "Banco de Dados", group("' OR ''='", false), {}},
        {"ListingOnlyInListingOrder",
         "Banco de Dados",
         [](WorkspaceRows &r) { r.setListingOnly(true); },
         {"DATANASC", "ID"}},
    };
    for (const FilterCase &test : cases) {
        SCOPED_TRACE(test.name);
        setPageKind(QString::fromUtf8(test.kind));
        // Both boxes are reset before each case, because rows keeps its settings from the previous
        // case.
        rows.setOnlyMarkedFields(false);
        rows.setListingOnly(false);
        test.set(rows);
        QStringList got = shown();
        // Only listing-only results keep their order; others are sorted to remove the LINHA/NUMERO
        // ties.
        if (!rows.listingOnly())
            got.sort();
        EXPECT_EQ(got, test.expected);
    }
}

TEST_F(FieldGridFilterTest, CancellingKeepsTheSelectedBoxAndListingOnlyRestoresTheStandardOrder)
{
    rows.setOnlyMarkedFields(true);
    rows.setGroupFilter(QStringLiteral("B"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("NOME")});
    // Clearing the group leaves the marked box ticked, so the four fields that have a form flag
    // remain: CPF, DATANASC, ID and NOME.
    rows.clearGroupFilter();
    EXPECT_EQ(shown().size(), 4);

    rows.setListingOnly(true);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("DATANASC"), QStringLiteral("ID")}));
    // The last select line is the ORDER BY clause: listing-only swaps in listingOrder, and
    // unticking it puts back the standard order checked below.
    EXPECT_EQ(dados.Campos().selectLines().last(), FieldGridFilter::listingOrder());
    rows.setListingOnly(false);
    EXPECT_EQ(shown().size(), 4);
    EXPECT_EQ(dados.Campos().selectLines().last(),
              QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO, POSICAOLEFT"));
}

} // namespace
