/*
 * Checks that RepositoryBatch makes the writes of the Projeto and Sistema row sets all-or-nothing.
 * The fixture writes a project and its system through TDados, then counts rows with a query on the
 * test database's own connection, which sees only committed rows. One test drops the batch with
 * and without commit; the other makes the system row fail and checks that the project row before
 * it is undone too and that the row sets work as usual afterwards.
 */
#include <gtest/gtest.h>

#include "repository/RepositoryTestDatabase.h"
#include "support/QtPrinting.h"
#include "support/RecordingUserInteraction.h"

#include "platform/FirebirdError.h"
#include "repository/TDados.h"
#include "shell/Session.h"
#include "shell/cli/RepositoryBatch.h"

namespace {

// The demo's all-or-nothing writes: a project and its system in one batch.
class CliRepositoryBatch : public ::testing::Test
{
  protected:
    // dados is declared after db, session and ui, so all three exist when it is built from them.
    CliRepositoryBatch() : dados(db.parameters(), session, ui)
    {
        session.codusuario = QStringLiteral("1");
        RowSet &projeto = dados.Projeto();
        projeto.setParameter(QStringLiteral("ID"), 1);
    }

    // A project row, then a system row, written through the row sets; the
    // system's description is left out when `broken`, which the database
    // refuses (DESCRICAO is required).
    void writeProjectAndSystem(bool broken)
    {
        RowSet &projeto = dados.Projeto();
        projeto.open();
        // An ASSERT failing here returns only from this helper, not from the test that called it.
        ASSERT_EQ(projeto.append(), RowSet::Outcome::Done);
        projeto.setValue(QStringLiteral("NOME"), QStringLiteral("Lote"));
        ASSERT_EQ(projeto.post(), RowSet::Outcome::Done);
        RowSet &sistema = dados.Sistema();
        sistema.open();
        ASSERT_EQ(sistema.append(), RowSet::Outcome::Done);
        sistema.setValue(QStringLiteral("INDICE"), 40);
        // The system row takes the key the project row holds after its post, so it needs the
        // project posted first.
        sistema.setValue(QStringLiteral("PROJETO"), projeto.value(QStringLiteral("PROJETO")));
        if (!broken)
            sistema.setValue(QStringLiteral("DESCRICAO"), QStringLiteral("Principal"));
        ASSERT_EQ(sistema.post(), RowSet::Outcome::Done);
    }

    // Runs on db.connection(), outside the batch's transaction, so rows still held by an open
    // batch count as 0.
    int rows(const char *table)
    {
        return scalar(db.connection(),
                      QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table)))
            .toInt();
    }

    RepositoryTestDatabase db;
    Session session;
    RecordingUserInteraction ui;
    TDados dados;
};

TEST_F(CliRepositoryBatch, KeepsNothingUnlessCommitted)
{
    {
        // Leaving this block without commit() is what undoes the writes.
        RepositoryBatch batch(dados, {QStringLiteral("Projeto"), QStringLiteral("Sistema")});
        writeProjectAndSystem(false);
        // Seen inside the batch's own transaction, by no one else.
        EXPECT_EQ(dados.Projeto().rowCount(), 1);
        EXPECT_EQ(rows("PROJETO"), 0);
    }
    EXPECT_EQ(rows("PROJETO"), 0);
    EXPECT_EQ(rows("SISTEMA"), 0);
    // After the rollback the row set is closed rather than left showing rows that no longer exist.
    EXPECT_FALSE(dados.Projeto().isOpen()) << "rows that were rolled back are not shown";

    {
        RepositoryBatch batch(dados, {QStringLiteral("Projeto"), QStringLiteral("Sistema")});
        writeProjectAndSystem(false);
        batch.commit();
    }
    EXPECT_EQ(rows("PROJETO"), 1);
    EXPECT_EQ(rows("SISTEMA"), 1);
    // Once committed and gone, the batch hands the row set back to its usual mode.
    EXPECT_EQ(dados.Projeto().writeMode(), RowSet::WriteMode::CommitAtOnce);
}

TEST_F(CliRepositoryBatch, AFailureHalfWayUndoesTheRowsBeforeIt)
{
    // The FirebirdError may come from the system's post or from commit(); either way the batch is
    // dropped uncommitted.
    try {
        RepositoryBatch batch(dados, {QStringLiteral("Projeto"), QStringLiteral("Sistema")});
        writeProjectAndSystem(true);
        batch.commit();
        FAIL() << "a system without a description was accepted";
    } catch (const FirebirdError &) {
    }
    // The project row, posted before the failing one, is gone as well.
    EXPECT_EQ(rows("PROJETO"), 0);
    EXPECT_EQ(rows("SISTEMA"), 0);

    // The row sets are usable again, committing at once as usual.
    RowSet &projeto = dados.Projeto();
    projeto.open();
    ASSERT_EQ(projeto.append(), RowSet::Outcome::Done);
    projeto.setValue(QStringLiteral("NOME"), QStringLiteral("Depois"));
    ASSERT_EQ(projeto.post(), RowSet::Outcome::Done);
    EXPECT_EQ(rows("PROJETO"), 1);
}

} // namespace
