/*
 * Tests when row-set writes reach the repository database. With the cache box off, each post is
 * committed at once. With it ticked, edits, appends and deletes are held in memory until
 * applyHeldChanges runs or the box is unticked. Each case compares the row set's own values with
 * what committed or committedTitle read back, so a held change shows as the old database value.
 * The last cases check two things: a post the database refuses keeps its row in editing and never
 * slips into a later commit, and the access-menu row set stamps and commits rows in an application
 * database opened through openDestination.
 */
#include "RulesFixture.h"

#include "support/TemporaryDatabase.h"

#include "platform/SqlScript.h"

namespace {

using Outcome = RowSet::Outcome;

class RulesCommitPolicyTest : public RulesFixture
{
  protected:
    // Reads TITULO of the row whose INDICE is key. The table name is pasted into the SQL text and
    // only the key is bound, so callers pass fixed table names. A missing row or a null title both
    // come back as an empty QString through toString.
    QString committedTitle(const char *table, int key)
    {
        return committed(
                   QStringLiteral("SELECT TITULO FROM %1 WHERE INDICE = :I").arg(QString::fromLatin1(table)),
                   {{QStringLiteral("I"), key}})
            .toString();
    }

    // Runs edit, setValue and post on the current row. A failing ASSERT_EQ returns only from this
    // helper, not from the calling test, so later steps in the caller still run after a failed
    // retitle.
    void retitle(RowSet &rows, const QString &title)
    {
        ASSERT_EQ(rows.edit(), Outcome::Done);
        ASSERT_EQ(rows.setValue(QStringLiteral("TITULO"), title), Outcome::Done);
        ASSERT_EQ(rows.post(), Outcome::Done);
    }
};

// With the cache off, one post is visible to committed at once, and the row set stays on the same
// INDICE back in Browse state.
TEST_F(RulesCommitPolicyTest, EveryPostIsCommittedAtOnceAndTheRowStaysCurrent)
{
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoCpf));
    retitle(campos, QStringLiteral("C.P.F."));
    EXPECT_EQ(committedTitle("CAMPOS", campoCpf), QStringLiteral("C.P.F."));
    EXPECT_EQ(campos.value(QStringLiteral("INDICE")).toInt(), campoCpf);
    EXPECT_EQ(campos.state(), RowSet::State::Browse);
}

TEST_F(RulesCommitPolicyTest, CacheBoxHoldsTheWritesUntilGravarTudo)
{
    // Makes clinica the last project of user 1 and links user 1 to isolado, so Projeto has a
    // second row to move to and a last project to return to.
    run(QStringLiteral("UPDATE USUARIOS SET ULTIMOPROJETO = :P WHERE ID = 1"),
        {{QStringLiteral("P"), clinica}});
    run(QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, DATAUSER1) "
                       "VALUES (:P, 1, 1, CURRENT_TIMESTAMP)"),
        {{QStringLiteral("P"), isolado}});
    openPage(pacientes, paciente);
    ASSERT_TRUE(dados->setCacheEnabled(true));
    EXPECT_TRUE(dados->cacheEnabled());
    EXPECT_FALSE(dados->hasHeldChanges());

    RowSet &projeto = dados->Projeto();
    ASSERT_EQ(projeto.edit(), Outcome::Done);
    ASSERT_EQ(projeto.setValue(QStringLiteral("TITULO"), QStringLiteral("Clínica")), Outcome::Done);
    ASSERT_EQ(projeto.post(), Outcome::Done);
    // Projeto is left on isolado after its held post; the apply below must still commit the
    // clinica title.
    ASSERT_TRUE(projeto.locate(QStringLiteral("PROJETO"), isolado));

    retitle(dados->Paginas(), QStringLiteral("Pacientes (cache)"));
    RowSet &campos = dados->Campos();
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoNome));
    retitle(campos, QStringLiteral("Nome completo"));
    ASSERT_EQ(campos.append(), Outcome::Done);
    ASSERT_EQ(campos.setValue(QStringLiteral("CAMPO"), QStringLiteral("NOVO")), Outcome::Done);
    ASSERT_EQ(campos.post(), Outcome::Done);
    // The held append shows the placeholder INDICE 999999; the real key exists only once the
    // database inserts the row.
    EXPECT_EQ(campos.value(QStringLiteral("INDICE")).toInt(), 999999) << "held in memory, no key yet";
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoNome));

    EXPECT_TRUE(dados->hasHeldChanges());
    // None of the held writes has reached the database yet: Paginas keeps its old title, the
    // CAMPOS and PROJETO titles are still null, and there is no NOVO row.
    EXPECT_EQ(committedTitle("PAGINAS", pacientes), QStringLiteral("Pacientes"));
    EXPECT_EQ(committedTitle("CAMPOS", campoNome), QString());
    EXPECT_EQ(committed(QStringLiteral("SELECT TITULO FROM PROJETO WHERE PROJETO = :P"),
                        {{QStringLiteral("P"), clinica}}),
              QVariant());
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE CAMPO = 'NOVO'")).toInt(), 0);

    // Applying commits every held change. Afterwards Paginas and Campos sit on the rows they were
    // on, Projeto is on clinica (not isolado, where it was left), and the box stays ticked.
    ASSERT_EQ(dados->applyHeldChanges(), Outcome::Done);
    EXPECT_FALSE(dados->hasHeldChanges());
    EXPECT_EQ(committedTitle("PAGINAS", pacientes), QStringLiteral("Pacientes (cache)"));
    EXPECT_EQ(committedTitle("CAMPOS", campoNome), QStringLiteral("Nome completo"));
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE CAMPO = 'NOVO'")).toInt(), 1);
    EXPECT_EQ(dados->Paginas().value(QStringLiteral("INDICE")).toInt(), pacientes);
    EXPECT_EQ(campos.value(QStringLiteral("INDICE")).toInt(), campoNome) << "back on the same row";
    EXPECT_EQ(committed(QStringLiteral("SELECT TITULO FROM PROJETO WHERE PROJETO = :P"),
                        {{QStringLiteral("P"), clinica}}),
              QStringLiteral("Clínica"));
    EXPECT_EQ(projeto.value(QStringLiteral("PROJETO")).toInt(), clinica) << "back at the user's last project";
    EXPECT_TRUE(dados->cacheEnabled());
}

// Unticking the box writes what it holds before returning; posts after that commit directly again.
TEST_F(RulesCommitPolicyTest, UntickingTheCacheBoxSavesWhatItHolds)
{
    openPage(pacientes, paciente);
    ASSERT_TRUE(dados->setCacheEnabled(true));
    RowSet &campos = dados->Campos();
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoObs));
    // The delete is only held, so the row is still counted in the database.
    ASSERT_EQ(campos.deleteRow(), Outcome::Done);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE INDICE = :I"),
                        {{QStringLiteral("I"), campoObs}})
                  .toInt(),
              1);

    ASSERT_TRUE(dados->setCacheEnabled(false));
    EXPECT_FALSE(dados->cacheEnabled());
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM CAMPOS WHERE INDICE = :I"),
                        {{QStringLiteral("I"), campoObs}})
                  .toInt(),
              0);
    retitle(campos, QStringLiteral("direto"));
    // Whatever row is current after the delete is retitled, and its own key is used to read the
    // title back.
    EXPECT_EQ(committedTitle("CAMPOS", campos.value(QStringLiteral("INDICE")).toInt()),
              QStringLiteral("direto"))
        << "committed at once again";
}

// The database's refusal reaches the caller with its own text; the row keeps
// what was typed and stays in editing, and nothing of it is committed.
TEST_F(RulesCommitPolicyTest, PostRefusedByTheDatabaseKeepsTheRowBeingEdited)
{
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    ASSERT_TRUE(campos.locate(QStringLiteral("INDICE"), campoCpf));
    ASSERT_EQ(campos.edit(), Outcome::Done);
    ASSERT_EQ(campos.setValue(QStringLiteral("TITULO"), QStringLiteral("Documento")), Outcome::Done);
    // Clearing the required CAMPO makes post throw FirebirdError from the database instead of
    // returning an Outcome, so the call sits in a try block.
    ASSERT_EQ(campos.setValue(QStringLiteral("CAMPO"), QVariant()), Outcome::Done);
    try {
        (void)campos.post();
        FAIL() << "CAMPO is required";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("CAMPO"))) << error.message().toStdString();
    }
    // After the throw, the row keeps Edit state and the title typed before it, and the database
    // still holds the old null title.
    EXPECT_EQ(campos.state(), RowSet::State::Edit);
    EXPECT_EQ(campos.value(QStringLiteral("TITULO")).toString(), QStringLiteral("Documento"));
    EXPECT_EQ(committedTitle("CAMPOS", campoCpf), QString());

    // Another row set's commit does not carry the refused write along.
    retitle(dados->Paginas(), QStringLiteral("Pacientes 2"));
    // CAMPO still reads its committed value, which shows that the cleared CAMPO did not go out
    // with the Paginas commit.
    EXPECT_EQ(committed(QStringLiteral("SELECT CAMPO FROM CAMPOS WHERE INDICE = :I"),
                        {{QStringLiteral("I"), campoCpf}}),
              QStringLiteral("CPF"));
    // cancel drops the refused edit; the refusal came only as the exception, with no message
    // recorded.
    campos.cancel();
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RulesCommitPolicyTest, AccessMenuRowsAreStampedAndCommittedInTheApplicationDatabase)
{
    // A separate temporary database holds MENU. Its trigger fills a null ID from GEN_MENU, and
    // USER1, DATAUSER1, IP1 and VERSAO1 are NOT NULL, so the post succeeds only if the row set
    // stamped those columns itself.
    TemporaryDatabase application;
    SqlScript(application.connection())
        .execute(QStringLiteral(
            "CREATE TABLE MENU (ID INTEGER NOT NULL PRIMARY KEY, SISTEMA INTEGER, ITEM VARCHAR(40) NOT NULL, "
            "DESCRICAO VARCHAR(60), ATIVO CHAR(1), HTTP VARCHAR(100), USER1 INTEGER NOT NULL, "
            "DATAUSER1 TIMESTAMP NOT NULL, IP1 VARCHAR(16) NOT NULL, VERSAO1 VARCHAR(20) NOT NULL, USER2 "
            "INTEGER, "
            "DATAUSER2 TIMESTAMP, IP2 VARCHAR(16), VERSAO2 VARCHAR(20));\n"
            "CREATE SEQUENCE GEN_MENU;\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER MENU_BI FOR MENU ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
            "IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_MENU, 1); END^\n"
            "SET TERM ; ^\n"));
    // The session user is set before the append, so the creation stamp USER1 takes it.
    session.codusuario = QString::number(maria);
    dados->openDestination({application.path(), QStringLiteral("3"), QStringLiteral("SYSDBA"), QString()});

    RowSet &menuOrigem = dados->rowSet(QStringLiteral("MenuOrigem"));
    menuOrigem.open();
    ASSERT_EQ(menuOrigem.append(), Outcome::Done);
    EXPECT_EQ(menuOrigem.value(QStringLiteral("USER1")).toInt(), maria);
    EXPECT_EQ(menuOrigem.value(QStringLiteral("IP1")).toString(), QStringLiteral("192.168.0.15"));
    ASSERT_EQ(menuOrigem.setValue(QStringLiteral("SISTEMA"), atendimento), Outcome::Done);
    ASSERT_EQ(menuOrigem.setValue(QStringLiteral("ITEM"), QStringLiteral("pacientes")), Outcome::Done);
    ASSERT_EQ(menuOrigem.setValue(QStringLiteral("ATIVO"), QStringLiteral("S")), Outcome::Done);
    ASSERT_EQ(menuOrigem.post(), Outcome::Done);

    // Reads through a connection and transaction of its own, so the row is found only if
    // MenuOrigem's post was committed.
    FirebirdConnection other(application.parameters());
    other.open();
    FirebirdTransaction transaction(other);
    FirebirdStatement query(transaction,
                            QStringLiteral("SELECT ITEM || '/' || USER1 || '/' || VERSAO1 FROM MENU"));
    query.execute();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("pacientes/%1/Palomir-2.5.0").arg(maria));
    query.close();
    transaction.commit();
}

} // namespace
