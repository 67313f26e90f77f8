/*
 * Checks the pure layout helpers that turn field rows into control placements, dragged places and
 * sizes into column updates, and a block's fields into SQL statements. Each test builds Field
 * values through one helper with shared defaults, changes only what its case needs, and compares
 * the returned controls or statements with fixed numbers. Label widths come from a measuring
 * callback that returns 60 for every text, so every expected label position can be worked out by
 * hand.
 */
#include "support/QtPrinting.h"
#include "tools/VisualRecordLayout.h"

#include <gtest/gtest.h>

namespace {

using VisualRecordLayout::Field;
using VisualRecordLayout::Kind;

// Defaults make a field marked for the form ("S" in marcado1) with one dropdown line and an edit
// width of 120, titled with its own name; tests override single members after the call.
Field field(const char *campo, int linha)
{
    Field f;
    f.campo = QString::fromLatin1(campo);
    f.titulo = f.campo;
    f.linha = linha;
    f.marcado1 = QStringLiteral("S");
    f.dropDownCount = 1;
    f.comprimentoEdit = 120;
    return f;
}

// Passed to controls() as the label measurer; a constant width keeps label positions independent
// of the title text.
const auto fixedWidth = [](const QString &) { return 60; };

TEST(VisualRecordLayout, RowsFollowLineChangesNotLineNumbers)
{
    // A and B share linha 3 and C has linha 5, yet C lands on the second row (y 48, one step of 24
    // below 24), so a row advances once per change of linha, not per line number. B sits 300 right
    // of A (140 to 440), and each label starts 130 left of its box (10 and 310).
    const QList<VisualRecordLayout::Control> made =
        VisualRecordLayout::controls({field("A", 3), field("B", 3), field("C", 5)}, fixedWidth);
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(made.at(0).geometry.topLeft(), QPoint(140, 24));
    EXPECT_EQ(made.at(1).geometry.topLeft(), QPoint(440, 24));
    EXPECT_EQ(made.at(2).geometry.topLeft(), QPoint(140, 48));
    EXPECT_EQ(made.at(0).labelPosition, QPoint(10, 24));
    EXPECT_EQ(made.at(1).labelPosition, QPoint(310, 24));
}

TEST(VisualRecordLayout, PlacedByHandAndKindsOfControl)
{
    Field top0 = field("TOPO0", 1);
    top0.topo = 0;
    top0.esquerda = 200;
    Field check = field("ATIVO", 2);
    check.titulo = QStringLiteral(" Ativo ");
    check.checkbox = QStringLiteral("S");
    Field radio = field("SEXO", 3);
    radio.valorPopup = QStringLiteral("M\nF");
    radio.tipoCampo = QStringLiteral("R");
    Field lookup = field("CIDADE", 4);
    lookup.tabelaOrigem = QStringLiteral("CIDADES");
    Field unmarked = field("OCULTO", 5);
    unmarked.marcado1 = QStringLiteral("N");
    // The unmarked field (marcado1 "N") yields no control, so five fields give four.
    const QList<VisualRecordLayout::Control> made =
        VisualRecordLayout::controls({top0, check, radio, lookup, unmarked}, fixedWidth);
    ASSERT_EQ(made.size(), 4);
    // TOPO 0 counts as set; the label goes left of the hand-placed box.
    EXPECT_EQ(made.at(0).name, QStringLiteral("vsDbEditTOPO0"));
    // The width 120 comes from comprimentoEdit and the height 18 from one dropdown line; the box
    // keeps the hand-set esquerda 200 and topo 0.
    EXPECT_EQ(made.at(0).geometry, QRect(200, 0, 120, 18));
    EXPECT_EQ(made.at(0).labelPosition, QPoint(200 - 64, 0));
    EXPECT_EQ(made.at(1).name, QStringLiteral("vsDbCheckBoxATIVO"));
    // A checkbox gets a fixed 50 by 17 whatever comprimentoEdit says, and carries its title itself
    // instead of a separate label.
    EXPECT_EQ(made.at(1).geometry.size(), QSize(50, 17));
    EXPECT_FALSE(made.at(1).hasLabel);
    EXPECT_EQ(made.at(2).kind, Kind::RadioGroup);
    // A field with popup values and tipoCampo "R" becomes a radio group that cannot be dragged,
    // while a field with a source table becomes a draggable lookup combo.
    EXPECT_FALSE(made.at(2).draggable);
    EXPECT_EQ(made.at(3).name, QStringLiteral("vsDBLookupComboBoxCIDADE"));
    EXPECT_TRUE(made.at(3).draggable);
}

TEST(VisualRecordLayout, DraggedPlacesAndSizesBecomeFieldColumns)
{
    // moved() takes only the new left and top; the expected LINHA 2 for a top of 50 is derived
    // from the top alone, and the order of the pairs is part of the result.
    EXPECT_EQ(VisualRecordLayout::moved(300, 50),
              (QList<QPair<QString, QVariant>>{{QStringLiteral("ESQUERDA"), 300},
                                               {QStringLiteral("TOPO"), 50},
                                               {QStringLiteral("LINHA"), 2}}));
    // A height of 40 gives DROPDOWNCOUNT 2; the editor test shows 2 read back as 36 high, that is
    // 18 a line.
    EXPECT_EQ(VisualRecordLayout::resized(180, 40),
              (QList<QPair<QString, QVariant>>{{QStringLiteral("COMPRIMENTOEDIT"), 180},
                                               {QStringLiteral("DROPDOWNCOUNT"), 2}}));
}

TEST(VisualRecordLayout, StatementsOverTheMarkedFieldsAndTheLastKey)
{
    // ID is the only key field; OBS is unmarked and so must not appear in any generated statement.
    Field id = field("ID", 1);
    id.chavePrimaria = QStringLiteral("S");
    Field nome = field("NOME", 1);
    Field obs = field("OBS", 2);
    obs.marcado1 = QStringLiteral("N");
    const VisualRecordLayout::Statements s =
        VisualRecordLayout::statements(QStringLiteral("CLIENTES"), QStringLiteral("SELECT * FROM CLIENTES"),
                                       {id, nome, obs});
    EXPECT_EQ(s.select, QStringLiteral("SELECT * FROM CLIENTES"));
    // The select text is passed through unchanged, while refresh, insert, update and remove are
    // built only from the marked fields ID and NOME, with the key as the :ID parameter in each
    // WHERE.
    EXPECT_EQ(s.refresh, QStringLiteral("SELECT ID, NOME FROM CLIENTES WHERE ID = :ID"));
    EXPECT_EQ(s.insert, QStringLiteral("insert into CLIENTES (ID, NOME) values (:ID, :NOME)"));
    EXPECT_EQ(s.update, QStringLiteral("update CLIENTES set ID=:ID, NOME=:NOME where ID=:ID"));
    EXPECT_EQ(s.remove, QStringLiteral("DELETE FROM CLIENTES WHERE ID = :ID"));
    // With no key field and no select text, the update statement comes out empty.
    EXPECT_TRUE(VisualRecordLayout::statements(QStringLiteral("CLIENTES"), QString(), {nome}).update.isEmpty());
}

} // namespace
