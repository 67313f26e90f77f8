/*
 * Checks the page-lock rules on the repository's row sets. A page whose TRAVADO is "S" or "T"
 * refuses edits, inserts and deletes on the page, its blocks and its fields, and shows one fixed
 * message for each kind of action. While session.buildingAll is set, edits and inserts go through
 * but deletes are still refused. The fixture writes the lock straight into PAGINAS and reads back
 * the committed value, so tests can compare what is stored with what the open row shows. The lock
 * commands are then driven through TDados one after another, each starting from the lock the
 * previous one left.
 */
#include "RulesFixture.h"

#include "repository/PageLock.h"

#include <functional>

namespace {

using Outcome = RowSet::Outcome;

class RulesPageLockTest : public RulesFixture
{
  protected:
    // Sets TRAVADO by SQL, bypassing the row-set rules under test; callers open the page
    // afterwards so the row sets load the new value.
    void lockInRepository(int page, const char *travado)
    {
        run(QStringLiteral("UPDATE PAGINAS SET TRAVADO = :T WHERE INDICE = :P"),
            {{QStringLiteral("T"), QString::fromLatin1(travado)}, {QStringLiteral("P"), page}});
    }

    // Reads TRAVADO through committed; the lock test compares this stored value with the open
    // Paginas row, so it checks both what is saved and what is shown.
    QString committedLock(int page)
    {
        return committed(QStringLiteral("SELECT TRAVADO FROM PAGINAS WHERE INDICE = :P"),
                         {{QStringLiteral("P"), page}})
            .toString();
    }
};

TEST_F(RulesPageLockTest, LockedPagesRefuseEditingAddingAndDeletingExceptWhatTheBuildMayDo)
{
    using Action = std::function<Outcome(TDados &)>;
    // Each action is paired with the message expected when it is refused; refusedWhileBuilding is
    // true only for the three deletes, the actions still refused during a whole-project build.
    const struct
    {
        const char *name;
        Action action;
        QString whenLocked; // refusal outside the build of the whole project
        bool refusedWhileBuilding;
    } actions[] = {
        {"edit the page", [](TDados &d) { return d.Paginas().edit(); }, PageLock::editRefused, false},
        {"edit a block", [](TDados &d) { return d.Tabelas().edit(); }, PageLock::editRefused, false},
        {"edit a field", [](TDados &d) { return d.Campos().edit(); }, PageLock::editRefused, false},
        {"add a field", [](TDados &d) { return d.Campos().append(); }, PageLock::insertRefused, false},
        {"delete a field", [](TDados &d) { return d.Campos().deleteRow(); }, PageLock::deleteRefused, true},
        {"delete a block", [](TDados &d) { return d.Tabelas().deleteRow(); }, PageLock::deleteRefused, true},
        {"delete the page", [](TDados &d) { return d.Paginas().deleteRow(); }, PageLock::deleteRefused, true},
    };
    // Both lock values are tried, each with building off and on, giving 2 × 2 × 7 = 28
    // single-action runs against the same page.
    for (const char *travado : {"S", "T"}) {
        lockInRepository(pacientes, travado);
        for (const bool building : {false, true}) {
            session.buildingAll = building;
            for (const auto &a : actions) {
                SCOPED_TRACE(std::string(a.name) + ", TRAVADO " + travado + (building ? ", building" : ""));
                // Closing and reopening before every action means each run starts from a freshly
                // loaded page, whatever the previous action left open.
                dados->Paginas().close();
                openPage(pacientes, paciente);
                ui.clear();
                // Worked case: TRAVADO "T", building, "edit a field" gives refused = false, so
                // Done and no message; "delete a field" in the same pass gives refused = true, so
                // Aborted with deleteRefused.
                const bool refused = !building || a.refusedWhileBuilding;
                EXPECT_EQ(a.action(*dados), refused ? Outcome::Aborted : Outcome::Done);
                EXPECT_EQ(ui.messages(), refused ? QStringList{a.whenLocked} : QStringList());
                // Cancels whatever a Done action left in edit or insert on all three row sets, so
                // nothing is posted between runs.
                for (const char *name : {"Paginas", "Tabelas", "Campos"})
                    dados->rowSet(QString::fromLatin1(name)).cancel();
            }
        }
    }
    // Clears the flag the loop left set.
    session.buildingAll = false;
    // The field and block counts match the fixture's rows, showing that no run, refused or
    // cancelled, removed anything from the repository.
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS")).toInt(), 5) << "nothing was deleted";
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM TABELAS")).toInt(), 4);
}

// Checks that the field rule takes the lock of the page the fields belong to, not that of the
// current Paginas row.
TEST_F(RulesPageLockTest, FieldsFollowTheLockOfTheirOwnPage)
{
    lockInRepository(pacientes, "S");
    openPage(pacientes, paciente);
    // The page list moved on while the field grid still shows the locked page.
    ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), formulario));
    // The field grid still belongs to the locked page even though Paginas now stands on
    // formulario, so the edit is refused.
    EXPECT_EQ(dados->Campos().edit(), Outcome::Aborted);
    EXPECT_EQ(ui.messages(), QStringList{PageLock::editRefused});
}

// With no lock, append, post, delete and edit on the fields all return Done, and no message is
// shown at any step.
TEST_F(RulesPageLockTest, UnlockedPagesAreEditedAndDeletedFreely)
{
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    ASSERT_EQ(campos.append(), Outcome::Done);
    ASSERT_EQ(campos.post(), Outcome::Done);
    ASSERT_EQ(campos.deleteRow(), Outcome::Done);
    ASSERT_EQ(campos.edit(), Outcome::Done);
    campos.cancel();
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RulesPageLockTest, LockingNeedsAnUnlockedPageAndUnlockingAlwaysWorks)
{
    openPage(pacientes);
    // The steps run in order on one open page, each starting from the lock the step before left.
    // lockPage and lockPageTotally succeed only from "N" and leave the value unchanged when
    // refused. unlockPage sets "N" from any value, including "N".
    const struct
    {
        const char *command;
        std::function<Outcome(TDados &)> run;
        Outcome outcome;
        const char *travado;
        bool refusedMessage;
    } steps[] = {
        {"Bloquear", &TDados::lockPage, Outcome::Done, "S", false},
        {"Bloquear again", &TDados::lockPage, Outcome::Aborted, "S", true},
        {"Bloquear Total on a locked page", &TDados::lockPageTotally, Outcome::Aborted, "S", true},
        {"Desbloquear", &TDados::unlockPage, Outcome::Done, "N", false},
        {"Bloquear Total", &TDados::lockPageTotally, Outcome::Done, "T", false},
        {"Bloquear on a totally locked page", &TDados::lockPage, Outcome::Aborted, "T", true},
        {"Desbloquear a totally locked page", &TDados::unlockPage, Outcome::Done, "N", false},
        {"Bloquear once more", &TDados::lockPage, Outcome::Done, "S", false},
        {"Desbloquear an unlocked page too", &TDados::unlockPage, Outcome::Done, "N", false},
        {"Desbloquear twice", &TDados::unlockPage, Outcome::Done, "N", false},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.command);
        ui.clear();
        EXPECT_EQ(s.run(*dados), s.outcome);
        EXPECT_EQ(committedLock(pacientes), QString::fromLatin1(s.travado));
        EXPECT_EQ(dados->Paginas().value(QStringLiteral("TRAVADO")).toString(),
                  QString::fromLatin1(s.travado));
        EXPECT_EQ(ui.messages(), s.refusedMessage ? QStringList{PageLock::editRefused} : QStringList());
        // Whether a command succeeded or was refused, Paginas is back in Browse, so no edit is
        // left open.
        EXPECT_EQ(dados->Paginas().state(), RowSet::State::Browse);
    }
    // The unlock lets only its own edit through.
    ASSERT_EQ(dados->lockPage(), Outcome::Done);
    // The page row just saved with "S" now refuses a direct edit like any locked page.
    EXPECT_EQ(dados->Paginas().edit(), Outcome::Aborted);
}

} // namespace
