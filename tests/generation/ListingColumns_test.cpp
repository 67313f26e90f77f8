// The header builder of the listing grid: which fields make which cells, in
// which order, and which cells hold groups.

#include "generation/ListingColumns.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

// Builds one field row as a visible, marked (MARCADO S) plain TEXTO field on LINHA 1, which the
// tests below show is listed; the entries of more are set afterwards, so each test states only how
// its field differs, for example MARCADO 1 to put it in group 1.
RepositoryRow field(const QString &campo, const QString &titulo, const QVariantMap &more = {})
{
    RepositoryRow row;
    row.set(QStringLiteral("CAMPO"), campo);
    row.set(QStringLiteral("TITULO"), titulo);
    row.set(QStringLiteral("TIPO"), QStringLiteral("TEXTO"));
    row.set(QStringLiteral("MARCADO"), QStringLiteral("S"));
    row.set(QStringLiteral("VISIVEL"), QStringLiteral("S"));
    row.set(QStringLiteral("LINHA"), 1);
    for (auto it = more.begin(); it != more.end(); ++it)
        row.set(it.key(), it.value());
    return row;
}

// Thin wrapper so each expectation reads as the list of header cells, one string per cell in
// display order.
QStringList headers(const ListingColumns &columns)
{
    return columns.headerLines();
}

} // namespace

// The width attribute appears only from a DROPDOWNCOUNT of 2 upward: a null value, "0" and "1" all
// give a bare cell, while "2", "9" and "10" give width=2, width=9 and width=10, so the whole text
// is used, not just its first digit.
TEST(ListingColumnsTest, HeaderWidthComesFromTheTextOfDropDownCount)
{
    struct Case
    {
        QVariant width;
        QString header;
    };
    const QList<Case> cases{
        {QVariant(), QStringLiteral("<th>Nome</th>")},
        {QStringLiteral("0"), QStringLiteral("<th>Nome</th>")},
        {QStringLiteral("1"), QStringLiteral("<th>Nome</th>")},
        {QStringLiteral("2"), QStringLiteral("<th width=2>Nome</th>")},
        {QStringLiteral("9"), QStringLiteral("<th width=9>Nome</th>")},
        {QStringLiteral("10"), QStringLiteral("<th width=10>Nome</th>")},
    };
    // Each case builds a one-field, ungrouped, non-fixed grid, so the single header line depends
    // only on the width value.
    for (const Case &c : cases) {
        const ListingColumns columns({field(QStringLiteral("NOME"), QStringLiteral("Nome"),
                                            {{QStringLiteral("DROPDOWNCOUNT"), c.width}})},
                                     false, false);
        // The width text is streamed into the failure message so a failing case names itself.
        EXPECT_EQ(headers(columns), QStringList{c.header}) << c.width.toString().toStdString();
    }
}

// With grouping on, NOME and CPF share MARCADO 1 and merge into one cell whose header joins their
// titles with a hyphen, while ID and EMAIL keep cells of their own.
TEST(ListingColumnsTest, TwoOwnColumnsAndAGroupOfTwo)
{
    // Grouped pages order by MARCADO, LINHA, NUMERO: the group code "1" sorts
    // before "S", so the group comes first.
    const QList<RepositoryRow> fields{
        field(QStringLiteral("ID"), QStringLiteral("Código"), {{QStringLiteral("NUMERO"), 1}}),
        field(QStringLiteral("NOME"), QStringLiteral("Nome"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")}, {QStringLiteral("NUMERO"), 2}}),
        field(QStringLiteral("CPF"), QStringLiteral("CPF"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")}, {QStringLiteral("NUMERO"), 3}}),
        field(QStringLiteral("EMAIL"), QStringLiteral("E-mail"), {{QStringLiteral("NUMERO"), 4}}),
    };
    // The second argument turns grouping on and the third leaves fixed columns off, the mode the
    // fixed-column test below switches on.
    const ListingColumns columns(fields, true, false);
    EXPECT_EQ(headers(columns),
              (QStringList{QStringLiteral("<th>Nome-CPF</th>"), QStringLiteral("<th>Código</th>"),
                           QStringLiteral("<th>E-mail</th>")}));
    // The group is the first cell yet is reported as 1, so groupedColumns counts cells from one;
    // largestGroup is the member count of the biggest group, here 2.
    EXPECT_EQ(columns.groupedColumns(), QList<int>{1});
    EXPECT_EQ(columns.largestGroup(), 2);
    // Members keep their NUMERO order inside the cell: NOME (2) first, CPF (3) second.
    ASSERT_EQ(columns.cells().first().items.size(), 2);
    EXPECT_EQ(columns.cells().first().items.at(1).field.text(QStringLiteral("CAMPO")), QStringLiteral("CPF"));
}

// Lookup types LISTA and SELECTPICKER add a description cell: the visible CONVENIO gives its own
// cell plus a description cell, both titled Convênio, and the hidden PROFISSIONAL gives only the
// description cell.
TEST(ListingColumnsTest, LookupsGetADescriptionCellEvenWhenHidden)
{
    const QList<RepositoryRow> fields{
        field(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"),
              {{QStringLiteral("TIPO"), QStringLiteral("LISTA")}}),
        field(QStringLiteral("PROFISSIONAL"), QStringLiteral("Profissional"),
              {{QStringLiteral("TIPO"), QStringLiteral("SELECTPICKER")},
               {QStringLiteral("VISIVEL"), QStringLiteral("N")}}),
        field(QStringLiteral("OBS"), QStringLiteral("Obs"),
              {{QStringLiteral("VISIVEL"), QStringLiteral("N")}}),
    };
    const ListingColumns columns(fields, false, false);
    EXPECT_EQ(headers(columns),
              (QStringList{QStringLiteral("<th>Convênio</th>"), QStringLiteral("<th>Convênio</th>"),
                           QStringLiteral("<th>Profissional</th>")}));
    // Only the first cell holds the field's own value; cells 1 and 2 are flagged as descriptions.
    EXPECT_FALSE(columns.cells().at(0).items.first().description);
    EXPECT_TRUE(columns.cells().at(1).items.first().description);
    EXPECT_TRUE(columns.cells().at(2).items.first().description);
    // Grouping is off here, so no cell is reported as grouped.
    EXPECT_TRUE(columns.groupedColumns().isEmpty());
    // A hidden plain field opens no cell but is still a listed field.
    EXPECT_EQ(columns.listedFields().size(), 3);
}

// When CPF is hidden, group 1 keeps only NOME: the header carries no hyphen, and a cell with one
// member is not reported as grouped.
TEST(ListingColumnsTest, HiddenGroupMemberNeitherOpensNorJoins)
{
    const QList<RepositoryRow> fields{
        field(QStringLiteral("NOME"), QStringLiteral("Nome"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")}, {QStringLiteral("NUMERO"), 1}}),
        field(QStringLiteral("CPF"), QStringLiteral("CPF"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")},
               {QStringLiteral("NUMERO"), 2},
               {QStringLiteral("VISIVEL"), QStringLiteral("N")}}),
    };
    const ListingColumns columns(fields, true, false);
    EXPECT_EQ(headers(columns), QStringList{QStringLiteral("<th>Nome</th>")});
    EXPECT_TRUE(columns.groupedColumns().isEmpty());
}

// Fixed columns give each field its own cell in NUMERO order even with grouping on, keep the
// hidden CPF, and still add the description cell for the LISTAPAC lookup, giving four headers.
TEST(ListingColumnsTest, FixedColumnsIgnoreGroupsAndListHiddenFields)
{
    const QList<RepositoryRow> fields{
        field(QStringLiteral("NOME"), QStringLiteral("Nome"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")}, {QStringLiteral("NUMERO"), 1}}),
        field(QStringLiteral("CPF"), QStringLiteral("CPF"),
              {{QStringLiteral("MARCADO"), QStringLiteral("1")},
               {QStringLiteral("NUMERO"), 2},
               {QStringLiteral("VISIVEL"), QStringLiteral("N")}}),
        field(QStringLiteral("CONVENIO"), QStringLiteral("Convênio"),
              {{QStringLiteral("TIPO"), QStringLiteral("LISTAPAC")}, {QStringLiteral("NUMERO"), 3}}),
    };
    const ListingColumns columns(fields, true, true);
    EXPECT_EQ(headers(columns),
              (QStringList{QStringLiteral("<th>Nome</th>"), QStringLiteral("<th>CPF</th>"),
                           QStringLiteral("<th>Convênio</th>"), QStringLiteral("<th>Convênio</th>")}));
    EXPECT_TRUE(columns.groupedColumns().isEmpty());
}

// Each excluded field differs from NOME in one respect: LINHA 999, the name CAMPOHASH, the type
// VIRTUAL or INCLUDE, or MARCADO N; the loop checks that fixed mode drops them too.
TEST(ListingColumnsTest, FieldsThatAreNeverListed)
{
    const QList<RepositoryRow> fields{
        field(QStringLiteral("NOME"), QStringLiteral("Nome")),
        field(QStringLiteral("LONGE"), QStringLiteral("Longe"), {{QStringLiteral("LINHA"), 999}}),
        field(QStringLiteral("CAMPOHASH"), QStringLiteral("Hash")),
        field(QStringLiteral("CALCULO"), QStringLiteral("Cálculo"),
              {{QStringLiteral("TIPO"), QStringLiteral("VIRTUAL")}}),
        field(QStringLiteral("TRECHO"), QStringLiteral("Trecho"),
              {{QStringLiteral("TIPO"), QStringLiteral("INCLUDE")}}),
        field(QStringLiteral("FORA"), QStringLiteral("Fora"),
              {{QStringLiteral("MARCADO"), QStringLiteral("N")}}),
    };
    for (bool fixed : {false, true}) {
        const ListingColumns columns(fields, false, fixed);
        EXPECT_EQ(headers(columns), QStringList{QStringLiteral("<th>Nome</th>")}) << fixed;
    }
}

TEST(ListingColumnsTest, DateFlagComesFromAnyCandidateEvenUnlisted)
{
    const ListingColumns unlisted({field(QStringLiteral("NOME"), QStringLiteral("Nome")),
                                   field(QStringLiteral("DATA"), QStringLiteral("Data"),
                                         {{QStringLiteral("MARCADO"), QStringLiteral("N")},
                                          {QStringLiteral("PESQUISA"), QStringLiteral("D")}})},
                                  false, false);
    EXPECT_TRUE(unlisted.dateFilter());
    const ListingColumns farAway(
        {field(QStringLiteral("NOME"), QStringLiteral("Nome")),
         field(QStringLiteral("DATA"), QStringLiteral("Data"),
               {{QStringLiteral("LINHA"), 999}, {QStringLiteral("PESQUISA"), QStringLiteral("I")}})},
        false, false);
    EXPECT_FALSE(farAway.dateFilter());
}

// Input order is C, A, B; sorting by TABULACAO puts A and B before C, and within tab A the field
// with GRUPO G comes before the one whose GRUPO is null, giving B, A, C.
TEST(ListingColumnsTest, UngroupedPagesOrderByTabGroupAndMark)
{
    const QList<RepositoryRow> fields{
        field(QStringLiteral("C"), QStringLiteral("C"), {{QStringLiteral("TABULACAO"), QStringLiteral("B")}}),
        field(QStringLiteral("A"), QStringLiteral("A"),
              {{QStringLiteral("TABULACAO"), QStringLiteral("A")}, {QStringLiteral("GRUPO"), QVariant()}}),
        field(QStringLiteral("B"), QStringLiteral("B"),
              {{QStringLiteral("TABULACAO"), QStringLiteral("A")},
               {QStringLiteral("GRUPO"), QStringLiteral("G")}}),
    };
    const ListingColumns columns(fields, false, false);
    EXPECT_EQ(headers(columns), (QStringList{QStringLiteral("<th>B</th>"), QStringLiteral("<th>A</th>"),
                                             QStringLiteral("<th>C</th>")}));
}
