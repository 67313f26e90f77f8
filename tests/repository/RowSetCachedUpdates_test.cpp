/*
 * Tests the cached-updates write mode of RowSet on the ITEM rows that RowSetFixture provides.
 * Edits, appends and deletes show in the row set at once, but they are held until applyUpdates
 * writes them all together. cancelUpdates drops them, and changes to the same row merge.
 * openCached gives an open row set in that mode, and rename and add each run one full edit or
 * append, setValue and post cycle. Tests compare namesOf, read from the row set, with
 * committedNames, the fixture's view of stored rows, often after commitRetaining, to show that
 * held changes had not been written.
 */
#include "RowSetFixture.h"

#include "platform/FirebirdError.h"

namespace {

using Outcome = RowSet::Outcome;

// Reads NOME row by row through valueAt, so the list reflects held changes and the row set's own
// order.
QStringList namesOf(const RowSet &rowSet)
{
    QStringList names;
    for (int r = 0; r < rowSet.rowCount(); ++r)
        names << rowSet.valueAt(r, QStringLiteral("NOME")).toString();
    return names;
}

// The five ITEM names the fixture starts with, in the order both views list them.
const QStringList stored{"Banana", "Maçã", "Uva", "Cenoura", "Abóbora"};

class RowSetCachedUpdates : public RowSetFixture
{
  protected:
    // Returns an opened row set whose writes are held until applyUpdates.
    std::unique_ptr<RowSet> openCached()
    {
        auto items = makeItems();
        items->setWriteMode(RowSet::WriteMode::CachedUpdates);
        items->open();
        return items;
    }

    // A failing ASSERT inside this void helper returns only from the helper; the calling test
    // carries on.
    static void rename(RowSet &items, int row, const QString &name)
    {
        ASSERT_TRUE(items.moveTo(row));
        ASSERT_EQ(items.edit(), Outcome::Done);
        ASSERT_EQ(items.setValue(QStringLiteral("NOME"), name), Outcome::Done);
        ASSERT_EQ(items.post(), Outcome::Done);
    }

    static void add(RowSet &items, const QString &name)
    {
        ASSERT_EQ(items.append(), Outcome::Done);
        ASSERT_EQ(items.setValue(QStringLiteral("NOME"), name), Outcome::Done);
        ASSERT_EQ(items.post(), Outcome::Done);
    }
};

TEST_F(RowSetCachedUpdates, ChangesShowAtOnceAndReachTheDatabaseOnApply)
{
    auto items = openCached();
    rename(*items, 0, QStringLiteral("Banana Prata"));
    add(*items, QStringLiteral("Kiwi"));
    // Row 3 is Cenoura; deleting it moves Abóbora up and leaves Kiwi last.
    ASSERT_TRUE(items->moveTo(3));
    ASSERT_EQ(items->deleteRow(), Outcome::Done);

    EXPECT_EQ(namesOf(*items), (QStringList{"Banana Prata", "Maçã", "Uva", "Abóbora", "Kiwi"}));
    EXPECT_TRUE(items->hasPendingUpdates());
    // Committing the fixture's transaction writes none of the held changes, as the unchanged
    // committedNames shows.
    transaction.commitRetaining();
    EXPECT_EQ(committedNames(), stored);

    // Places the cursor on the new row before applying, so the checks below show the position
    // survives the apply.
    ASSERT_TRUE(items->last());
    ASSERT_EQ(items->applyUpdates(), Outcome::Done);
    EXPECT_FALSE(items->hasPendingUpdates());
    EXPECT_EQ(committedNames(), (QStringList{"Banana Prata", "Maçã", "Uva", "Abóbora", "Kiwi"}));
    // back on the new row, which now holds the key the database gave it
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Kiwi");
    // The five stored rows hold the keys before it, so the database hands Kiwi 6, which the row
    // now carries in place of any placeholder.
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), 6);
}

TEST_F(RowSetCachedUpdates, ApplyIsAllOrNothing)
{
    auto items = openCached();
    rename(*items, 0, QStringLiteral("Banana Prata"));
    add(*items, QStringLiteral("Uva")); // NOME is unique: fails when applied
    EXPECT_THROW((void)items->applyUpdates(), FirebirdError);

    transaction.commitRetaining(); // even committing now writes nothing of it
    EXPECT_EQ(committedNames(), stored);
    EXPECT_TRUE(items->hasPendingUpdates());
    // After the failure the cache still holds both changes, the duplicate included as row 5.
    EXPECT_EQ(namesOf(*items), (QStringList{"Banana Prata", "Maçã", "Uva", "Cenoura", "Abóbora", "Uva"}));

    // Renaming the held duplicate clears the clash, and a second apply writes both changes.
    rename(*items, 5, QStringLiteral("Pera"));
    ASSERT_EQ(items->applyUpdates(), Outcome::Done);
    EXPECT_EQ(committedNames(), (QStringList{"Banana Prata", "Maçã", "Uva", "Cenoura", "Abóbora", "Pera"}));
}

TEST_F(RowSetCachedUpdates, CancelDropsEveryHeldChange)
{
    auto items = openCached();
    rename(*items, 1, QStringLiteral("Maçã Verde"));
    add(*items, QStringLiteral("Kiwi"));
    ASSERT_TRUE(items->first());
    ASSERT_EQ(items->deleteRow(), Outcome::Done);
    // Restores the renamed and the deleted rows and removes Kiwi, leaving exactly the stored five.
    items->cancelUpdates();
    EXPECT_FALSE(items->hasPendingUpdates());
    EXPECT_EQ(namesOf(*items), stored);
    // With nothing held, applyUpdates still answers Done and writes nothing.
    ASSERT_EQ(items->applyUpdates(), Outcome::Done);
    EXPECT_EQ(committedNames(), stored);
}

TEST_F(RowSetCachedUpdates, ChangesOfTheSameRowMerge)
{
    auto items = openCached();
    // a new row edited and deleted again leaves nothing to write
    add(*items, QStringLiteral("Kiwi"));
    // Row 5 is the new Kiwi; appending, editing and deleting it collapse to no pending change.
    rename(*items, 5, QStringLiteral("Kiwi Dourado"));
    ASSERT_EQ(items->deleteRow(), Outcome::Done);
    EXPECT_FALSE(items->hasPendingUpdates());

    // an edited row deleted is deleted by its stored key
    rename(*items, 2, QStringLiteral("Uva Passa"));
    ASSERT_EQ(items->deleteRow(), Outcome::Done);
    ASSERT_EQ(items->applyUpdates(), Outcome::Done);
    EXPECT_EQ(committedNames(), (QStringList{"Banana", "Maçã", "Cenoura", "Abóbora"}));
}

TEST_F(RowSetCachedUpdates, HeldChangesOutliveTheDetailReopening)
{
    RowSet groups(transaction, ui);
    groups.setSelectLines({QStringLiteral("SELECT ID, NOME FROM GRUPO ORDER BY ID")});
    groups.setKeyColumn(QStringLiteral("ID"));
    auto items = makeItems();
    items->setWriteMode(RowSet::WriteMode::CachedUpdates);
    items->setSelectLine(2, QStringLiteral("WHERE GRUPO = :GRUPO"));
    items->setMaster(&groups, {{QStringLiteral("GRUPO"), QStringLiteral("ID")}});
    // New detail rows take the current group's ID, so Kiwi is written with GRUPO 1.
    items->hooks().onNewRecord = [&groups](RowSet &rs) {
        (void)rs.setValue(QStringLiteral("GRUPO"), groups.value(QStringLiteral("ID")));
    };
    groups.open();
    items->open();

    rename(*items, 0, QStringLiteral("Banana Prata"));
    add(*items, QStringLiteral("Kiwi"));
    // Moving to group 2 reopens items on Cenoura and Abóbora, and the delete below removes
    // Cenoura, the current row.
    ASSERT_TRUE(groups.next());
    EXPECT_EQ(namesOf(*items), (QStringList{"Cenoura", "Abóbora"}));
    ASSERT_EQ(items->deleteRow(), Outcome::Done);

    ASSERT_TRUE(groups.first());
    // Back on group 1 the held rename and the new Kiwi still show, so held changes are kept across
    // reopening.
    EXPECT_EQ(namesOf(*items), (QStringList{"Banana Prata", "Maçã", "Uva", "Kiwi"}));
    ASSERT_TRUE(groups.next());
    EXPECT_EQ(namesOf(*items), QStringList{"Abóbora"});

    ASSERT_EQ(items->applyUpdates(), Outcome::Done);
    EXPECT_EQ(committedNames(), (QStringList{"Banana Prata", "Maçã", "Uva", "Abóbora", "Kiwi"}));
    // GRUPO 1 on the stored Kiwi shows that the hook's value was written on apply.
    EXPECT_EQ(committed(QStringLiteral("SELECT GRUPO FROM ITEM WHERE NOME = 'Kiwi'")).value(0).toInt(), 1);
}

TEST_F(RowSetCachedUpdates, ModeChangesOnlyWithNothingHeld)
{
    auto items = openCached();
    rename(*items, 0, QStringLiteral("Banana Prata"));
    // Switching mode while a change is held throws std::logic_error; after applyUpdates it is
    // allowed.
    EXPECT_THROW(items->setWriteMode(RowSet::WriteMode::CommitAtOnce), std::logic_error);
    ASSERT_EQ(items->applyUpdates(), Outcome::Done);
    items->setWriteMode(RowSet::WriteMode::CommitAtOnce);
    EXPECT_EQ(items->writeMode(), RowSet::WriteMode::CommitAtOnce);
}

} // namespace
