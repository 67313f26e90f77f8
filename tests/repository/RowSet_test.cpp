/*
 * Exercises RowSet against the seeded ITEM table. It covers reading and navigation, column
 * metadata and typed values, locate, and rewriting select lines. It also covers master and detail
 * links, inserting, editing and deleting with an immediate commit or with writes held in the
 * transaction, and rule hooks and column checks that refuse, normalise or warn. Conversion of
 * typed text, calculated columns, database errors and chunked fetching complete it. Messages meant
 * for the user are read back from the recording interaction, and what other sessions see is read
 * through a separate transaction.
 */
#include "RowSetFixture.h"

#include "platform/FieldTypeCode.h"
#include "platform/FirebirdError.h"

#include <QDateTime>

#include <functional>

namespace {

using Outcome = RowSet::Outcome;
using State = RowSet::State;

// Lists NOME for rows 0 to rowCount() - 1 through valueAt, so only rows already fetched appear.
QStringList namesOf(const RowSet &rowSet)
{
    QStringList names;
    for (int r = 0; r < rowSet.rowCount(); ++r)
        names << rowSet.valueAt(r, QStringLiteral("NOME")).toString();
    return names;
}

// --- reading -------------------------------------------------------------------

TEST_F(RowSetFixture, OpensAndNavigatesLikeADataset)
{
    auto items = openItems();
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_EQ(items->rowCount(), 5);
    EXPECT_EQ(items->currentRow(), 0);
    // Right after open the row set is on row 0 and bof is already true.
    EXPECT_TRUE(items->bof());
    EXPECT_FALSE(items->eof());

    QStringList visited;
    // next past the last row sets eof but leaves currentRow on the last index, 4, rather than
    // beyond it.
    for (items->first(); !items->eof(); items->next())
        visited << items->value(QStringLiteral("nome")).toString(); // any case
    EXPECT_EQ(visited, (QStringList{"Banana", "Maçã", "Uva", "Cenoura", "Abóbora"}));
    EXPECT_EQ(items->currentRow(), 4);

    items->prior();
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Cenoura");
    EXPECT_FALSE(items->eof());
    items->first();
    // prior on the first row only sets bof; the row stays 0.
    items->prior();
    EXPECT_TRUE(items->bof());
    EXPECT_EQ(items->currentRow(), 0);
    items->last();
    // last sets eof at once, without the extra step next needs.
    EXPECT_TRUE(items->eof());
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), 5);
}

TEST_F(RowSetFixture, ReportsColumnsAndTypedValues)
{
    auto items = openItems();
    ASSERT_EQ(items->columnCount(), 5);
    EXPECT_EQ(items->columnName(2), "NOME");
    EXPECT_EQ(items->columnIndex(QStringLiteral("valor")), 3);
    EXPECT_EQ(items->columnIndex(QStringLiteral("NADA")), -1);
    // The origin is written as table.column from the column's source. size 40 matches VARCHAR(40).
    EXPECT_EQ(items->columnInfo(2).origin(), "ITEM.NOME");
    EXPECT_EQ(items->columnInfo(2).size, 40);
    EXPECT_EQ(items->columnInfo(0).typeCode, FieldTypeCode::ftInteger);

    EXPECT_EQ(items->value(QStringLiteral("ID")).typeId(), QMetaType::Int);
    EXPECT_DOUBLE_EQ(items->value(QStringLiteral("VALOR")).toDouble(), 2.5);
    // An unknown name makes value throw, while columnIndex answers -1 for the same name.
    EXPECT_THROW(items->value(QStringLiteral("NADA")), std::out_of_range);
}

TEST_F(RowSetFixture, EmptyResultHasNoCurrentRow)
{
    auto items = makeItems();
    // Rewriting the WHERE line before the first open makes the very first query return no rows.
    items->setSelectLine(2, QStringLiteral("WHERE GRUPO = 99"));
    items->open();
    EXPECT_TRUE(items->isEmpty());
    // With no rows there is no current row (-1), both bof and eof hold, and value gives a null
    // instead of throwing. edit throws because there is nothing to edit.
    EXPECT_EQ(items->currentRow(), -1);
    EXPECT_TRUE(items->bof());
    EXPECT_TRUE(items->eof());
    EXPECT_TRUE(items->value(QStringLiteral("NOME")).isNull());
    EXPECT_THROW((void)items->edit(), std::logic_error);
}

struct LocateCase
{
    const char *column;
    QVariant value;
    RowSet::LocateOptions options;
    // ID of the row expected to become current, or 0 when the search must fail.
    int expectedId; // 0: not found
};

class RowSetLocate : public RowSetFixture, public ::testing::WithParamInterface<LocateCase>
{
};

TEST_P(RowSetLocate, FindsTheFirstMatchingRow)
{
    const LocateCase &c = GetParam();
    auto items = openItems();
    // The search starts from row 4 (ID 5), so a failed search can be seen to leave the row set
    // there.
    items->moveTo(4);
    const bool found = items->locate(QString::fromLatin1(c.column), c.value, c.options);
    EXPECT_EQ(found, c.expectedId != 0);
    // A failed search leaves the current row alone.
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), c.expectedId ? c.expectedId : 5);
}

// Without options, matching is exact and case-sensitive. PartialKey matches a prefix, so "Ma"
// finds Maçã (ID 2). Text given for a numeric column is converted first, and "x" for ID cannot
// convert and finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowSetLocate,
    ::testing::Values(LocateCase{"NOME", QStringLiteral("Uva"), {}, 3},
                      LocateCase{"NOME", QStringLiteral("uva"), {}, 0},
                      LocateCase{"NOME", QStringLiteral("uva"), RowSet::CaseInsensitive, 3},
                      LocateCase{"NOME", QStringLiteral("ma"), RowSet::CaseInsensitive | RowSet::PartialKey,
                                 2},
                      LocateCase{"NOME", QStringLiteral("Ma"), RowSet::PartialKey, 2},
                      LocateCase{"NOME", QStringLiteral("Kiwi"), {}, 0},
                      // typed text is compared as the column's type
                      LocateCase{"ID", QStringLiteral("4"), {}, 4}, LocateCase{"VALOR", 7.25, {}, 3},
                      LocateCase{"GRUPO", 2, {}, 4}, LocateCase{"ID", QStringLiteral("x"), {}, 0}));

TEST_F(RowSetFixture, RewrittenSelectLinesFilterAndOrderOnRefresh)
{
    auto items = openItems();
    // setSelectLine and setParameter change only the next query, which is why the row count stays
    // 5 until refresh.
    items->setSelectLine(2, QStringLiteral("WHERE GRUPO = :GRUPO"));
    items->setSelectLine(3, QStringLiteral("ORDER BY NOME DESC"));
    // The parameter is found with or without the leading colon and in any case, as the two calls
    // below show.
    items->setParameter(QStringLiteral(":grupo"), 1);
    EXPECT_EQ(items->rowCount(), 5); // nothing changes before the refresh
    ASSERT_TRUE(items->refresh());
    EXPECT_EQ(namesOf(*items), (QStringList{"Uva", "Maçã", "Banana"}));

    items->setParameter(QStringLiteral("GRUPO"), 2);
    items->refresh();
    EXPECT_EQ(namesOf(*items), (QStringList{"Cenoura", "Abóbora"}));
    EXPECT_THROW(items->setSelectLine(4, QString()), std::out_of_range);
}

TEST_F(RowSetFixture, RefreshReturnsToTheSameRowByKey)
{
    auto items = openItems();
    items->locate(QStringLiteral("NOME"), QStringLiteral("Uva"));
    items->setSelectLine(3, QStringLiteral("ORDER BY NOME"));
    // Reordered by NOME, Uva moves from index 2 to index 4. refresh finds it again by its key, not
    // by its old position.
    items->refresh();
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Uva");
    EXPECT_EQ(items->currentRow(), 4);
}

// --- master and detail ---------------------------------------------------------

class RowSetMasterDetail : public RowSetFixture
{
  protected:
    // The items' WHERE line uses :GRUPO, and setMaster fills it from the groups' current ID, so
    // each move of the group row reopens the items. The counter is zeroed after both opens so that
    // tests count only reopenings caused by the master.
    void SetUp() override
    {
        groups = std::make_unique<RowSet>(transaction, ui);
        groups->setName(QStringLiteral("Grupos"));
        groups->setSelectLines({QStringLiteral("SELECT ID, NOME FROM GRUPO ORDER BY ID")});
        groups->setKeyColumn(QStringLiteral("ID"));
        groups->setInsertSql(QStringLiteral("INSERT INTO GRUPO (ID, NOME) VALUES (:ID, :NOME)"));
        items = makeItems();
        items->setSelectLine(2, QStringLiteral("WHERE GRUPO = :GRUPO"));
        items->setMaster(groups.get(), {{QStringLiteral("GRUPO"), QStringLiteral("ID")}});
        QObject::connect(items.get(), &RowSet::resetDone, [this] { ++detailReopened; });
        groups->open();
        items->open();
        detailReopened = 0;
    }

    std::unique_ptr<RowSet> groups;
    std::unique_ptr<RowSet> items;
    int detailReopened = 0;
};

TEST_F(RowSetMasterDetail, DetailFollowsTheMastersCurrentRow)
{
    EXPECT_EQ(namesOf(*items), (QStringList{"Banana", "Maçã", "Uva"}));
    groups->next();
    EXPECT_EQ(namesOf(*items), (QStringList{"Cenoura", "Abóbora"}));
    EXPECT_EQ(items->currentRow(), 0);
    groups->next();
    EXPECT_TRUE(items->isEmpty());
    groups->first();
    EXPECT_EQ(items->rowCount(), 3);
    // Three reopenings: next, next, then first.
    EXPECT_EQ(detailReopened, 3);

    // Same master row after a refresh: the detail keeps its rows.
    groups->refresh();
    EXPECT_EQ(detailReopened, 3);

    // A new master row has no key yet: no details.
    ASSERT_EQ(groups->append(), Outcome::Done);
    EXPECT_TRUE(items->isEmpty());
    groups->cancel();
    EXPECT_EQ(groups->currentRow(), 0); // back where it was
    EXPECT_EQ(items->rowCount(), 3);
}

TEST_F(RowSetMasterDetail, DetailEditIsPostedBeforeTheMasterMoves)
{
    ASSERT_EQ(items->edit(), Outcome::Done);
    ASSERT_EQ(items->setValue(QStringLiteral("NOME"), QStringLiteral("Banana Prata")), Outcome::Done);
    // Moving the master posts the pending detail edit first, committed, before the detail is
    // reopened for the next group.
    ASSERT_TRUE(groups->next());
    EXPECT_EQ(committedNames().first(), "Banana Prata");
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_EQ(namesOf(*items), (QStringList{"Cenoura", "Abóbora"}));
}

TEST_F(RowSetMasterDetail, MasterStaysWhenTheDetailsPostIsRefused)
{
    items->hooks().beforePost = [](RowSet &) { return RowSetVerdict::refuse(QStringLiteral("Recusado")); };
    ASSERT_EQ(items->edit(), Outcome::Done);
    ASSERT_EQ(items->setValue(QStringLiteral("NOME"), QStringLiteral("Banana Prata")), Outcome::Done);
    // If the detail's post is refused, the master move fails. next returns false, the group row
    // stays 0, and the detail keeps its edit with the message recorded once.
    EXPECT_FALSE(groups->next());
    EXPECT_EQ(groups->currentRow(), 0);
    EXPECT_EQ(items->state(), State::Edit);
    EXPECT_EQ(ui.messages(), QStringList{"Recusado"});
}

// --- writing -------------------------------------------------------------------

TEST_F(RowSetFixture, InsertedRowHoldsTheKeyTheDatabaseGave)
{
    auto items = openItems();
    // The rules give new rows a placeholder key, as the field rows do.
    items->hooks().onNewRecord = [](RowSet &rs) {
        (void)rs.setValue(QStringLiteral("ID"), 999999);
        (void)rs.setValue(QStringLiteral("GRUPO"), 1);
    };
    ASSERT_EQ(items->append(), Outcome::Done);
    EXPECT_EQ(items->state(), State::Insert);
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), 999999);
    // append adds the new row after the last one, at index 5.
    EXPECT_EQ(items->currentRow(), 5);
    ASSERT_EQ(items->setValue(QStringLiteral("NOME"), QStringLiteral("Kiwi")), Outcome::Done);
    ASSERT_EQ(items->post(), Outcome::Done);

    // Five seeded rows used generator values 1 to 5, so Kiwi gets 6. The row set must hold that
    // key and not the placeholder.
    const int generated = db.connection().generatorValue(QStringLiteral("GEN_ITEM"));
    EXPECT_EQ(generated, 6);
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), generated);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Kiwi");
    // CRIADO comes from the column default, so a non-null value shows the row was read back from
    // the database.
    EXPECT_FALSE(items->value(QStringLiteral("CRIADO")).isNull()); // reopened: the database's own values
    EXPECT_EQ(committedNames().last(), "Kiwi");
}

TEST_F(RowSetFixture, InsertPutsTheNewRowBeforeTheCurrentOneAndCancelTakesItAway)
{
    auto items = openItems();
    items->moveTo(2);
    // insert places the new, empty row at the current index 2 and pushes Uva to 3. cancel removes
    // it and leaves Uva current again.
    ASSERT_EQ(items->insert(), Outcome::Done);
    EXPECT_EQ(items->rowCount(), 6);
    EXPECT_EQ(items->currentRow(), 2);
    EXPECT_TRUE(items->value(QStringLiteral("NOME")).isNull());
    items->cancel();
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_EQ(items->rowCount(), 5);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Uva");
}

TEST_F(RowSetFixture, PostCommitsAtOnceAndReturnsToTheSameRow)
{
    auto items = openItems();
    items->setSelectLine(3, QStringLiteral("ORDER BY NOME"));
    items->refresh();
    ASSERT_TRUE(items->locate(QStringLiteral("NOME"), QStringLiteral("Abóbora")));
    // Ordered by NOME, Abóbora (ID 5) is first. Renamed to Zimbro, it moves to index 4, and the
    // row set follows it there by key after the post.
    EXPECT_EQ(items->currentRow(), 0);
    ASSERT_EQ(items->edit(), Outcome::Done);
    EXPECT_EQ(items->setValue(QStringLiteral("NOME"), QStringLiteral("Zimbro")), Outcome::Done);
    // During an edit, oldValue still returns the stored value, which the :OLD_ID-style parameters
    // depend on.
    EXPECT_EQ(items->oldValue(QStringLiteral("NOME")).toString(), "Abóbora");
    ASSERT_EQ(items->post(), Outcome::Done);

    // Committed for everybody, and the row moved to its new place in the order.
    EXPECT_EQ(committedNames().at(4), "Zimbro");
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), 5);
    EXPECT_EQ(items->currentRow(), 4);
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RowSetFixture, DeleteCommitsAndStaysAtThePosition)
{
    auto items = openItems();
    items->moveTo(1);
    // Deleting Maçã at index 1 leaves index 1 current, now holding Uva.
    ASSERT_EQ(items->deleteRow(), Outcome::Done);
    EXPECT_EQ(committedNames(), (QStringList{"Banana", "Uva", "Cenoura", "Abóbora"}));
    EXPECT_EQ(items->rowCount(), 4);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Uva");

    items->last();
    // Deleting the last row (Abóbora) makes the new last row, Cenoura, current.
    ASSERT_EQ(items->deleteRow(), Outcome::Done);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Cenoura");
}

TEST_F(RowSetFixture, MovingAwayPostsWhatWasTypedAndDropsAnUntouchedEdit)
{
    auto items = openItems();
    int stamped = 0;
    // onEdit runs once for each successful edit() call, whether or not anything is typed
    // afterwards.
    items->hooks().onEdit = [&stamped](RowSet &) { ++stamped; };
    ASSERT_EQ(items->edit(), Outcome::Done);
    // An edit with nothing typed is dropped on leaving, with no statement sent.
    ASSERT_TRUE(items->next()); // nothing typed: no write
    EXPECT_EQ(items->state(), State::Browse);
    EXPECT_EQ(stamped, 1);

    ASSERT_EQ(items->edit(), Outcome::Done);
    (void)items->setValue(QStringLiteral("VALOR"), 9);
    // A typed change is posted and committed on leaving: VALOR 9 lands on ID 2, and the move still
    // reaches ID 3.
    ASSERT_TRUE(items->next());
    EXPECT_EQ(committed(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 2")).value(0).toDouble(), 9.0);
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), 3);
}

TEST_F(RowSetFixture, UntouchedNewRowIsDroppedWhenLeft)
{
    auto items = openItems();
    items->hooks().onNewRecord = [](RowSet &rs) {
        (void)rs.setValue(QStringLiteral("NOME"), QStringLiteral("Padrão"));
    };
    ASSERT_EQ(items->append(), Outcome::Done);
    // Values set by onNewRecord do not count as changes, so leaving the new row discards it and
    // the row count stays 5.
    EXPECT_FALSE(items->isModified());
    ASSERT_TRUE(items->first());
    EXPECT_EQ(items->rowCount(), 5);
    EXPECT_EQ(committedNames().size(), 5);
}

// --- rules -------------------------------------------------------------------

struct RefusalCase
{
    // Name, installer of the refusing rule, action under test, expected state after the refusal,
    // and whether the verdict also cancels the edit.
    const char *name;
    // Installs a rule that returns the given verdict.
    std::function<void(RowSet &, const RowSetVerdict &)> install;
    // Runs the operation the rule should refuse.
    std::function<Outcome(RowSet &)> act;
    State stateAfter;
    bool cancels = false; // the check also drops the whole edit
};

class RowSetRefusal : public RowSetFixture, public ::testing::WithParamInterface<RefusalCase>
{
};

// Every case starts on row 1 (Maçã, ID 2). It must end with the message shown once and that row
// still current and unchanged.
TEST_P(RowSetRefusal, ShowsTheMessageOnceAndWritesNothing)
{
    const RefusalCase &c = GetParam();
    auto items = openItems();
    items->moveTo(1);
    const QString message = QStringLiteral("Página Travada. Impossivel alterar Página");
    // refuseAndCancel also drops the whole edit, which is why those cases end in Browse; a plain
    // refuse keeps the edit open.
    c.install(*items, c.cancels ? RowSetVerdict::refuseAndCancel(message) : RowSetVerdict::refuse(message));

    EXPECT_EQ(c.act(*items), Outcome::Aborted);
    EXPECT_EQ(ui.messages(), QStringList{message});
    EXPECT_EQ(items->state(), c.stateAfter);
    EXPECT_EQ(items->rowCount(), 5);
    EXPECT_EQ(items->currentRow(), 1);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Maçã");

    // Whatever is left pending goes; nothing reached the database.
    items->cancel();
    transaction.commit();
    EXPECT_EQ(committedNames(), (QStringList{"Banana", "Maçã", "Uva", "Cenoura", "Abóbora"}));
    // cancel and commit add no second message.
    EXPECT_EQ(ui.messages().size(), 1);
}

// Puts the row in Edit and types Pera into NOME. It returns Aborted at once if edit is refused,
// otherwise the column check's outcome.
Outcome editAndRename(RowSet &rs)
{
    if (rs.edit() != Outcome::Done)
        return Outcome::Aborted;
    return rs.setValue(QStringLiteral("NOME"), QStringLiteral("Pera"));
}

// Adds the post step, so a beforePost rule can be tested after a successful edit.
Outcome renameAndPost(RowSet &rs)
{
    if (editAndRename(rs) != Outcome::Done)
        return Outcome::Aborted;
    return rs.post();
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, RowSetRefusal,
    ::testing::Values(RefusalCase{"BeforeInsert",
                                  [](RowSet &rs, const RowSetVerdict &v) {
                                      rs.hooks().beforeInsert = [v](RowSet &) { return v; };
                                  },
                                  [](RowSet &rs) { return rs.append(); }, State::Browse},
                      RefusalCase{"BeforeEdit",
                                  [](RowSet &rs, const RowSetVerdict &v) {
                                      rs.hooks().beforeEdit = [v](RowSet &) { return v; };
                                  },
                                  [](RowSet &rs) { return rs.edit(); }, State::Browse},
                      RefusalCase{"ColumnCheckKeepsTheOldValue",
                                  [](RowSet &rs, const RowSetVerdict &v) {
                                      // The check is registered under lower-case "nome" to show
                                      // that column names match in any case.
                                      rs.setColumnCheck(
                                          QStringLiteral("nome"),
                                          [v](RowSet &, const QString &, QVariant &) { return v; });
                                  },
                                  editAndRename, State::Edit},
                      RefusalCase{"ColumnCheckCancellingTheEdit",
                                  [](RowSet &rs, const RowSetVerdict &v) {
                                      rs.setColumnCheck(
                                          QStringLiteral("NOME"),
                                          [v](RowSet &, const QString &, QVariant &) { return v; });
                                  },
                                  editAndRename, State::Browse, true},
                      RefusalCase{"BeforePostKeepsTheEdit",
                                  [](RowSet &rs, const RowSetVerdict &v) {
                                      // A refused post keeps the edit and the typed Pera. The
                                      // action puts Maçã back so the shared check on the row's
                                      // NOME can pass.
                                      rs.hooks().beforePost = [v](RowSet &) { return v; };
                                  },
                                  [](RowSet &rs) {
                                      // the typed value stays in the row: put it back to compare
                                      const Outcome outcome = renameAndPost(rs);
                                      (void)rs.setValue(QStringLiteral("NOME"), QStringLiteral("Maçã"));
                                      return outcome;
                                  },
                                  State::Edit},
                      RefusalCase{"BeforeDelete",
                                  [](RowSet &rs, const RowSetVerdict &v) {
                                      rs.hooks().beforeDelete = [v](RowSet &) { return v; };
                                  },
                                  [](RowSet &rs) { return rs.deleteRow(); }, State::Browse}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(RowSetFixture, ChecksMayNormaliseTheValueAndShowANotice)
{
    auto items = openItems();
    // as the field rows keep only the first letter of a code and upper-case it
    items->setColumnCheck(QStringLiteral("NOME"), [](RowSet &rs, const QString &column, QVariant &value) {
        EXPECT_EQ(column, "NOME");
        // The check runs before assignment: the row still holds Banana while the new value is
        // examined.
        EXPECT_EQ(rs.value(QStringLiteral("NOME")).toString(), "Banana"); // not yet assigned
        // The value is passed by reference, so the check can rewrite what gets stored. Here it
        // upper-cases the name.
        value = value.toString().toUpper();
        return RowSetVerdict::allow();
    });
    items->setColumnCheck(QStringLiteral("VALOR"), [](RowSet &rs, const QString &, QVariant &value) {
        (void)rs.setValue(QStringLiteral("GRUPO"), 2); // a check may set other columns
        // Clearing the value stores a null.
        value = QVariant();
        // A notice still lets the value through (Done) but records its message for the user.
        return RowSetVerdict::notice(QStringLiteral("Atenção! Favor colocar como Obrigatório = \"N\""));
    });
    ASSERT_EQ(items->edit(), Outcome::Done);
    EXPECT_EQ(items->setValue(QStringLiteral("NOME"), QStringLiteral("banana prata")), Outcome::Done);
    EXPECT_EQ(items->setValue(QStringLiteral("VALOR"), 3), Outcome::Done);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "BANANA PRATA");
    EXPECT_TRUE(items->value(QStringLiteral("VALOR")).isNull());
    EXPECT_EQ(items->value(QStringLiteral("GRUPO")).toInt(), 2);
    EXPECT_EQ(ui.messages(), QStringList{"Atenção! Favor colocar como Obrigatório = \"N\""});
    ASSERT_EQ(items->post(), Outcome::Done);
    EXPECT_EQ(committedNames().first(), "BANANA PRATA");
}

TEST_F(RowSetFixture, HooksRunInTheirOrderAroundPostAndDelete)
{
    auto items = openItems();
    QStringList calls;
    items->hooks().beforePost = [&calls](RowSet &rs) {
        // beforePost sees the value as typed and may still change the row. Here it trims the name
        // before the write.
        calls << "beforePost:" + rs.value(QStringLiteral("NOME")).toString();
        (void)rs.setValue(QStringLiteral("NOME"), rs.value(QStringLiteral("NOME")).toString().trimmed());
        return RowSetVerdict::allow();
    };
    items->hooks().afterPost = [&calls](RowSet &rs) {
        calls << QStringLiteral("afterPost:%1:%2")
                     .arg(int(rs.state()))
                     .arg(rs.value(QStringLiteral("NOME")).toString());
    };
    // afterDelete runs once the row is gone. The current row is then the next one, Maçã, because
    // Lima was row 0.
    items->hooks().afterDelete = [&calls](RowSet &rs) {
        calls << "afterDelete:" + rs.value(QStringLiteral("NOME")).toString();
    };
    ASSERT_EQ(items->edit(), Outcome::Done);
    (void)items->setValue(QStringLiteral("NOME"), QStringLiteral("  Lima "));
    ASSERT_EQ(items->post(), Outcome::Done);
    ASSERT_EQ(items->deleteRow(), Outcome::Done);
    // The post writes the trimmed "Lima" that afterPost reads back, and the delete reports the row
    // that follows.
    EXPECT_EQ(calls, (QStringList{"beforePost:  Lima ", "afterPost:1:Lima", "afterDelete:Maçã"}));
}

struct ConversionCase
{
    const char *column;
    QVariant typed;
    // Expected stored value when the text is accepted.
    QVariant stored;     // when accepted
    // Expected message when it is refused; null means the value must be accepted.
    const char *refusal; // when refused
};

class RowSetConversion : public RowSetFixture, public ::testing::WithParamInterface<ConversionCase>
{
};

TEST_P(RowSetConversion, TypedValuesTakeTheColumnsType)
{
    const ConversionCase &c = GetParam();
    auto items = openItems();
    ASSERT_EQ(items->edit(), Outcome::Done);
    const QString column = QString::fromLatin1(c.column);
    const QVariant before = items->value(column);
    const Outcome outcome = items->setValue(column, c.typed);
    if (c.refusal) {
        EXPECT_EQ(outcome, Outcome::Aborted);
        EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8(c.refusal)});
        // A refusal leaves the column as it was before setValue.
        EXPECT_EQ(items->value(column), before);
    } else {
        EXPECT_EQ(outcome, Outcome::Done);
        EXPECT_EQ(items->value(column), c.stored);
        // Nullness is checked on its own as well, because the cases that store null rely on it.
        EXPECT_EQ(items->value(column).isNull(), c.stored.isNull());
    }
}

// " 12 " is trimmed to 12 and 42 becomes the text "42". Both a null string and an empty string
// store null. Dates are read as day/month/year and hour:minute and kept in UTC. Each refusal names
// the column by its title, such as Grupo.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowSetConversion,
    ::testing::Values(
        ConversionCase{"GRUPO", QStringLiteral(" 12 "), 12, nullptr},
        ConversionCase{"GRUPO", QStringLiteral("abc"), {}, "'abc' não é um valor inteiro válido para Grupo"},
        ConversionCase{"VALOR", QStringLiteral("7.5"), 7.5, nullptr},
        ConversionCase{"VALOR",
                       QStringLiteral("sete"),
                       {},
                       "'sete' não é um valor de ponto flutuante válido para Valor"},
        ConversionCase{"NOME", 42, QStringLiteral("42"), nullptr},
        ConversionCase{"GRUPO", QString(), QVariant(), nullptr},
        ConversionCase{"NOME", QStringLiteral(""), QVariant(), nullptr},
        ConversionCase{"CRIADO", QStringLiteral("31/12/2023 10:20"),
                       QDateTime(QDate(2023, 12, 31), QTime(10, 20), Qt::UTC), nullptr},
        ConversionCase{
            "CRIADO", QStringLiteral("ontem"), {}, "'ontem' não é uma data e hora válida para Criado"}));

TEST_F(RowSetFixture, CalculatedColumnFollowsTheRow)
{
    auto items = makeItems();
    int calculations = 0;
    items->addCalculatedColumn(QStringLiteral("Rotulo"), [&calculations](const RowSet &rs, int row) {
        ++calculations;
        return QStringLiteral("%1 (%2)").arg(rs.valueAt(row, QStringLiteral("NOME")).toString(),
                                             rs.valueAt(row, QStringLiteral("VALOR")).toString());
    });
    items->open();
    EXPECT_EQ(items->columnCount(), 6);
    EXPECT_TRUE(items->isCalculated(5));
    EXPECT_EQ(items->value(QStringLiteral("ROTULO")).toString(), "Banana (2.5)");
    EXPECT_EQ(items->value(QStringLiteral("rotulo")).toString(), "Banana (2.5)");
    // Two reads, in different case, needed one calculation: the result is kept until the row
    // changes.
    EXPECT_EQ(calculations, 1); // kept until the row changes

    ASSERT_EQ(items->edit(), Outcome::Done);
    (void)items->setValue(QStringLiteral("VALOR"), 3);
    // Editing VALOR to 3 makes the next read recalculate: "Banana (3)".
    EXPECT_EQ(items->value(QStringLiteral("Rotulo")).toString(), "Banana (3)");
    // Calculated columns cannot be assigned.
    EXPECT_THROW(items->setValue(QStringLiteral("Rotulo"), QStringLiteral("x")), std::logic_error);
    items->cancel();
    // cancel restores VALOR 2.5, and the label follows it.
    EXPECT_EQ(items->value(QStringLiteral("Rotulo")).toString(), "Banana (2.5)");

    const int before = calculations;
    // recalculate throws away the kept result, so the next read calculates once more.
    items->recalculate();
    (void)items->value(QStringLiteral("Rotulo"));
    EXPECT_EQ(calculations, before + 1);
    // Calculated columns cannot be added once the row set is open.
    EXPECT_THROW(items->addCalculatedColumn(QStringLiteral("Tarde"), {}), std::logic_error);
}

// --- database errors -------------------------------------------------------------

TEST_F(RowSetFixture, DatabaseErrorOnInsertKeepsTheNewRowAndWritesNothing)
{
    auto items = openItems();
    ASSERT_EQ(items->append(), Outcome::Done);
    (void)items->setValue(QStringLiteral("NOME"), QStringLiteral("Banana")); // NOME is unique
    // The unique NOME makes post throw FirebirdError. The row stays in Insert with the typed
    // values and no ID, and no message is recorded, since the caller shows the error.
    EXPECT_THROW((void)items->post(), FirebirdError);
    EXPECT_EQ(items->state(), State::Insert);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Banana");
    EXPECT_TRUE(items->value(QStringLiteral("ID")).isNull());
    EXPECT_TRUE(ui.messages().isEmpty()); // the caller shows the database's text

    // Put right, the same row goes in, and only it.
    (void)items->setValue(QStringLiteral("NOME"), QStringLiteral("Kiwi"));
    // After the name is put right, the same pending row is inserted once, giving six names.
    ASSERT_EQ(items->post(), Outcome::Done);
    EXPECT_EQ(committedNames(), (QStringList{"Banana", "Maçã", "Uva", "Cenoura", "Abóbora", "Kiwi"}));
}

TEST_F(RowSetFixture, DatabaseErrorOnEditKeepsTheEditAndTheStoredRow)
{
    auto items = openItems();
    ASSERT_EQ(items->edit(), Outcome::Done);
    (void)items->setValue(QStringLiteral("VALOR"), -1); // violates the check
    try {
        (void)items->post();
        FAIL() << "the post should fail";
    } catch (const FirebirdError &error) {
        EXPECT_FALSE(error.message().isEmpty());
    }
    // The edit survives the failure with the typed -1. cancel restores the stored 2.5, and commit
    // shows the table was never changed.
    EXPECT_EQ(items->state(), State::Edit);
    EXPECT_EQ(items->value(QStringLiteral("VALOR")).toDouble(), -1.0);
    items->cancel();
    EXPECT_EQ(items->value(QStringLiteral("VALOR")).toDouble(), 2.5);
    transaction.commit();
    EXPECT_EQ(committed(QStringLiteral("SELECT VALOR FROM ITEM WHERE ID = 1")).value(0).toDouble(), 2.5);
}

// --- writes held in the transaction -------------------------------------------

TEST_F(RowSetFixture, HeldWritesWaitForTheOwnersCommit)
{
    auto items = openItems();
    // HoldInTransaction makes post write without committing. The refresh statement rereads the
    // row, so the ID (6) and CRIADO come from the database.
    items->setWriteMode(RowSet::WriteMode::HoldInTransaction);
    ASSERT_EQ(items->append(), Outcome::Done);
    (void)items->setValue(QStringLiteral("NOME"), QStringLiteral("Kiwi"));
    ASSERT_EQ(items->post(), Outcome::Done);
    // re-read by the refresh statement: the key and what the database filled in
    EXPECT_EQ(items->value(QStringLiteral("ID")).toInt(), 6);
    EXPECT_FALSE(items->value(QStringLiteral("CRIADO")).isNull());
    EXPECT_EQ(items->currentRow(), 5);
    // The committed count is still 5 because the post was not committed.
    EXPECT_EQ(committedNames().size(), 5);

    // A failing write undoes only itself, not what the transaction holds.
    ASSERT_EQ(items->append(), Outcome::Done);
    (void)items->setValue(QStringLiteral("NOME"), QStringLiteral("Uva"));
    // The duplicate Uva fails and is cancelled without undoing Kiwi. commitRetaining then makes
    // exactly Kiwi visible: 6 rows, Kiwi last.
    EXPECT_THROW((void)items->post(), FirebirdError);
    items->cancel();

    transaction.commitRetaining();
    EXPECT_EQ(committedNames().last(), "Kiwi");
    EXPECT_EQ(committedNames().size(), 6);
}

TEST_F(RowSetFixture, HeldInsertIsNotListedTwiceByTheOpenCursor)
{
    auto items = makeItems();
    // With a chunk of 2, only Banana and Maçã are read before the insert, and the cursor stays
    // open.
    items->setFetchChunk(2);
    items->setWriteMode(RowSet::WriteMode::HoldInTransaction);
    items->open();
    ASSERT_EQ(items->rowCount(), 2);
    ASSERT_EQ(items->insert(), Outcome::Done);
    (void)items->setValue(QStringLiteral("NOME"), QStringLiteral("Kiwi"));
    ASSERT_EQ(items->post(), Outcome::Done);
    // Fetching resumes on the cursor opened before the held insert, in the same transaction. The
    // result must be the 5 seeded rows plus Kiwi, with Kiwi listed once.
    items->fetchAll();
    EXPECT_EQ(items->rowCount(), 6);
    EXPECT_EQ(namesOf(*items).count(QStringLiteral("Kiwi")), 1);
}

TEST_F(RowSetFixture, CursorClosedByAHardCommitIsReportedNotTakenForTheEnd)
{
    auto items = makeItems();
    items->setFetchChunk(2);
    items->open();
    // A hard commit closes the open cursor after two rows. The next fetch must throw rather than
    // treat the closed cursor as the end of the data.
    transaction.commit();
    EXPECT_THROW(items->fetchAll(), FirebirdError);
    EXPECT_EQ(items->rowCount(), 2);
    // refresh opens a new cursor, and fetchAll then reaches all 5 rows.
    items->refresh();
    items->fetchAll();
    EXPECT_EQ(items->rowCount(), 5);
}

// --- lazy fetching --------------------------------------------------------------

TEST_F(RowSetFixture, LargeResultsAreFetchedInChunksAsNeeded)
{
    // 3000 rows in group 9 named Lote 0 to Lote 2999 in ID order. The filter keeps only them, so
    // Lote n sits at index n.
    db.connection().executeImmediate(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN "
        "INSERT INTO ITEM (GRUPO, NOME, VALOR) VALUES (9, 'Lote ' || :I, 1); I = I + 1; END END"));
    auto items = makeItems();
    items->setSelectLine(2, QStringLiteral("WHERE GRUPO = 9"));
    items->open();
    // open reads a single chunk, and allFetched stays false.
    EXPECT_EQ(items->rowCount(), RowSet::defaultFetchChunk);
    EXPECT_FALSE(items->allFetched());

    // locate fetches chunk after chunk until it reaches the match at index 700. It stops there,
    // with three chunks loaded.
    ASSERT_TRUE(items->locate(QStringLiteral("NOME"), QStringLiteral("Lote 700")));
    EXPECT_EQ(items->currentRow(), 700);
    EXPECT_EQ(items->rowCount(), 3 * RowSet::defaultFetchChunk);

    // moveTo fetches whatever rows are needed to reach index 2500.
    items->moveTo(2500);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Lote 2500");
    // last fetches everything, so all 3000 rows are in and allFetched turns true.
    items->last();
    EXPECT_TRUE(items->allFetched());
    EXPECT_EQ(items->rowCount(), 3000);
    EXPECT_EQ(items->value(QStringLiteral("NOME")).toString(), "Lote 2999");
}

} // namespace
