/*
 * Checks that the table model mirrors a RowSet for item views. Rows, columns, headers and per-role
 * data come from the row set. An edit made through setData goes through the row set's conversion,
 * column checks and post. Changes made directly on the row set (append, cancel, post, delete,
 * close, fetching) reach the model as signals. Each test gets the item row set with one calculated
 * column, opened before the model is built over it. A refused edit must record exactly one message
 * and leave the committed rows as they were seeded.
 */
#include "RowSetFixture.h"

#include "repository/RowSetTableModel.h"

namespace {

using Outcome = RowSet::Outcome;
using State = RowSet::State;

// Test base whose SetUp gives every test an open item row set with a calculated column and a model
// already in step with it.
class RowSetTableModelTest : public RowSetFixture
{
  protected:
    void SetUp() override
    {
        items = makeItems();
        // The calculated column must be added before open, because adding one afterwards throws.
        // It becomes model column 5, after the five selected columns.
        items->addCalculatedColumn(QStringLiteral("Dobro"), [](const RowSet &rs, int row) {
            return rs.valueAt(row, QStringLiteral("VALOR")).toDouble() * 2;
        });
        items->open();
        model = std::make_unique<RowSetTableModel>(*items);
    }

    // Turns a column name into a model index through the row set's columnIndex. The model's column
    // numbers are expected to be the row set's own: ID 0, GRUPO 1, NOME 2, VALOR 3, CRIADO 4,
    // Dobro 5.
    QModelIndex cell(int row, const char *column) const
    {
        return model->index(row, items->columnIndex(QString::fromLatin1(column)));
    }

    // The model must always tell the views what the row set holds.
    void expectInStep() const
    {
        // The counts are asserted first so the loop below never reads a row that one side lacks.
        ASSERT_EQ(model->rowCount(), items->rowCount());
        for (int r = 0; r < items->rowCount(); ++r)
            EXPECT_EQ(model->data(cell(r, "NOME")), items->valueAt(r, QStringLiteral("NOME")));
    }

    std::unique_ptr<RowSet> items;
    std::unique_ptr<RowSetTableModel> model;
};

TEST_F(RowSetTableModelTest, ShowsRowsColumnsAndHeaders)
{
    EXPECT_EQ(model->rowCount(), 5);
    // Five selected columns plus the calculated Dobro.
    EXPECT_EQ(model->columnCount(), 6);
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0); // a flat table
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "NOME");
    EXPECT_EQ(model->headerData(5, Qt::Horizontal).toString(), "Dobro");
    EXPECT_EQ(model->data(cell(1, "NOME")).toString(), "Maçã");
    EXPECT_EQ(model->data(cell(1, "NOME"), Qt::EditRole).toString(), "Maçã");
    // Row 2 is Uva with VALOR 7.25, so Dobro gives 7.25 * 2 = 14.5.
    EXPECT_DOUBLE_EQ(model->data(model->index(2, 5)).toDouble(), 14.5);
    EXPECT_FALSE(model->data(cell(1, "NOME"), Qt::DecorationRole).isValid());
    EXPECT_TRUE(model->flags(cell(1, "NOME")).testFlag(Qt::ItemIsEditable));
    // A calculated column has no editable flag, so views will not open an editor on it.
    EXPECT_FALSE(model->flags(model->index(1, 5)).testFlag(Qt::ItemIsEditable));
}

TEST_F(RowSetTableModelTest, EditedCellIsPostedThroughTheRowSet)
{
    int checked = 0;
    items->setColumnCheck(QStringLiteral("VALOR"), [&checked](RowSet &, const QString &, QVariant &) {
        ++checked;
        return RowSetVerdict::allow();
    });
    // Under the default strategy a single setData converts the text "8.5" to the column's type and
    // runs the VALOR check once. It then posts and commits, so another transaction reads 8.5 at
    // once and the row set is back in Browse on the same row.
    ASSERT_TRUE(model->setData(cell(2, "VALOR"), QStringLiteral("8.5")));
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_EQ(items->currentRow(), 2);
    EXPECT_DOUBLE_EQ(committed(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 3")).value(0).toDouble(),
                     8.5);
    EXPECT_DOUBLE_EQ(model->data(cell(2, "VALOR")).toDouble(), 8.5);
    // Dobro is worked out again from the posted value: 8.5 * 2 = 17.
    EXPECT_DOUBLE_EQ(model->data(model->index(2, 5)).toDouble(), 17.0);
    EXPECT_FALSE(model->setData(model->index(2, 5), 1)); // calculated
    EXPECT_TRUE(ui.messages().isEmpty());
}

// One refused cell edit on row 1 (Maçã, ID 2). It holds the test-name suffix, the column typed
// into, the typed value, the expected message (null when the text comes from the database) and the
// row set's state right after.
struct RejectedCell
{
    const char *name;
    const char *column;
    QVariant value;
    const char *message;
    State stateAfter;
};

class RowSetTableModelRejects : public RowSetTableModelTest,
                                public ::testing::WithParamInterface<RejectedCell>
{
};

TEST_P(RowSetTableModelRejects, RejectedCellShowsOneMessageAndWritesNothing)
{
    const RejectedCell &c = GetParam();
    items->setColumnCheck(QStringLiteral("NOME"), [](RowSet &, const QString &, QVariant &value) {
        return value.toString() == u"Proibido"
                   ? RowSetVerdict::refuse(QStringLiteral("Atenção! Só é permitido valores S ou N"))
                   : RowSetVerdict::allow();
    });
    // A refusal makes setData return false, so a view keeps its editor state instead of taking the
    // value.
    EXPECT_FALSE(model->setData(cell(1, c.column), c.value));
    ASSERT_EQ(ui.messages().size(), 1);
    if (c.message) {
        EXPECT_EQ(ui.messages().first(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(items->state(), c.stateAfter);
    // revert drops whatever stayed pending. This lets the commit below write only the seeded rows,
    // which proves the refused edit never reached the table.
    model->revert();
    EXPECT_EQ(items->state(), State::Browse);
    transaction.commit();
    EXPECT_EQ(committedNames(), (QStringList{"Banana", "Maçã", "Uva", "Cenoura", "Abóbora"}));
    EXPECT_EQ(committed(QStringLiteral("SELECT GRUPO FROM ITEM WHERE ID = 2")).value(0).toInt(), 1);
}

// Uva already exists and NOME is unique, so that case fails inside the database. The row is left
// in Edit with the typed text, unlike the two refusals made before any write.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowSetTableModelRejects,
    ::testing::Values(RejectedCell{"RuleRefusal", "NOME", QStringLiteral("Proibido"),
                                   "Atenção! Só é permitido valores S ou N", State::Browse},
                      RejectedCell{"NotANumber", "GRUPO", QStringLiteral("abc"),
                                   "'abc' não é um valor inteiro válido para Grupo", State::Browse},
                      // the database's own text; the row stays in editing with what was typed
                      RejectedCell{"DatabaseError", "NOME", QStringLiteral("Uva"), nullptr, State::Edit}),
    [](const ::testing::TestParamInfo<RejectedCell> &info) { return std::string(info.param.name); });

TEST_F(RowSetTableModelTest, ManualSubmitHoldsTheRowUntilSubmitted)
{
    // OnManualSubmit keeps the row in Edit across several setData calls. Other sessions see the
    // old name until submit posts it.
    model->setEditStrategy(RowSetTableModel::EditStrategy::OnManualSubmit);
    ASSERT_TRUE(model->setData(cell(0, "NOME"), QStringLiteral("Banana Prata")));
    ASSERT_TRUE(model->setData(cell(0, "VALOR"), 3));
    EXPECT_EQ(items->state(), State::Edit);
    EXPECT_EQ(model->data(cell(0, "NOME")).toString(), "Banana Prata");
    EXPECT_EQ(committedNames().first(), "Banana");
    ASSERT_TRUE(model->submit());
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_EQ(committedNames().first(), "Banana Prata");

    // Typing into another row first posts the row being edited.
    ASSERT_TRUE(model->setData(cell(1, "NOME"), QStringLiteral("Maçã Verde")));
    // Typing into row 2 first posts the pending row 1. The new row-2 edit stays pending, so revert
    // can restore Uva.
    ASSERT_TRUE(model->setData(cell(2, "NOME"), QStringLiteral("Uva Passa")));
    EXPECT_EQ(committedNames().at(1), "Maçã Verde");
    model->revert();
    EXPECT_EQ(model->data(cell(2, "NOME")).toString(), "Uva");
}

TEST_F(RowSetTableModelTest, TypingIntoAnotherRowReachesThatRowEvenWhenTheOrderChanges)
{
    // Ordered by NOME the rows read Abóbora, Banana, Cenoura, Maçã, Uva.
    items->setSelectLine(3, QStringLiteral("ORDER BY NOME"));
    items->refresh();
    model->setEditStrategy(RowSetTableModel::EditStrategy::OnManualSubmit);
    ASSERT_EQ(model->data(cell(0, "NOME")).toString(), "Abóbora");
    ASSERT_EQ(model->data(cell(1, "NOME")).toString(), "Banana");
    ASSERT_TRUE(model->setData(cell(0, "NOME"), QStringLiteral("Zimbro")));
    // Posting Zimbro sends it to the end of the order; Banana is still the row typed into.
    ASSERT_TRUE(model->setData(cell(1, "VALOR"), 9));
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Banana");
    ASSERT_TRUE(model->submit());
    EXPECT_DOUBLE_EQ(committed(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 1")).value(0).toDouble(),
                     9.0);
    EXPECT_DOUBLE_EQ(committed(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 5")).value(0).toDouble(),
                     5.0);
}

TEST_F(RowSetTableModelTest, FollowsTheRowSetWhoeverChangesIt)
{
    int resets = 0;
    int inserted = 0;
    int removed = 0;
    // Counts each kind of structural signal so every row-set operation below can be matched to the
    // one notification views expect.
    QObject::connect(model.get(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, [&inserted] { ++inserted; });
    QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved, [&removed] { ++removed; });

    // append adds a single row, which is announced as an insertion. cancel removes that row, which
    // is announced as a removal, with no reset in either case.
    ASSERT_EQ(items->append(), Outcome::Done);
    EXPECT_EQ(inserted, 1);
    expectInStep();
    items->cancel();
    EXPECT_EQ(removed, 1);
    expectInStep();

    ASSERT_EQ(items->edit(), Outcome::Done);
    int changedRow = -1;
    // Only the first argument, topLeft, is taken, to learn which row setValue reported as changed.
    QObject::connect(model.get(), &QAbstractItemModel::dataChanged,
                     [&changedRow](const QModelIndex &topLeft) { changedRow = topLeft.row(); });
    (void)items->setValue(QStringLiteral("NOME"), QStringLiteral("Banana Prata"));
    EXPECT_EQ(changedRow, 0);
    // A post commits and reopens the rows, so the model resets instead of patching single rows.
    ASSERT_EQ(items->post(), Outcome::Done); // commits and reopens
    EXPECT_EQ(resets, 1);
    expectInStep();

    // A delete also commits and reopens, giving the second reset. close leaves the model with no
    // rows.
    ASSERT_EQ(items->deleteRow(), Outcome::Done);
    EXPECT_EQ(resets, 2);
    expectInStep();
    items->close();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(RowSetTableModelTest, RowsArriveAsTheGridAsksForThem)
{
    db.connection().executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
        "INSERT INTO ITEM (GRUPO, NOME, VALOR) VALUES (9, 'Lote ' || :I, 1); I = I + 1; END END"));
    // 3000 extra rows plus the 5 seeded give 3005. With a chunk of 500, the model starts with 500
    // rows and offers more to the view.
    items->setFetchChunk(500);
    items->refresh();
    EXPECT_EQ(model->rowCount(), 500);
    EXPECT_TRUE(model->canFetchMore(QModelIndex()));
    model->fetchMore(QModelIndex());
    EXPECT_EQ(model->rowCount(), 1000);

    // The row set fetching on its own (a search) grows the model too.
    ASSERT_TRUE(items->locate(QStringLiteral("NOME"), QStringLiteral("Lote 1800")));
    EXPECT_EQ(model->rowCount(), 2000);
    EXPECT_EQ(model->data(cell(1805, "NOME")).toString(), "Lote 1800");

    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    EXPECT_EQ(model->rowCount(), 3005);
    expectInStep();
}

} // namespace
