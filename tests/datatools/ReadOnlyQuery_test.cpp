#include "design/DesignFixture.h"

#include "datatools/ReadOnlyQuery.h"
#include "platform/FirebirdError.h"

#include <QElapsedTimer>

// Statements that come from outside (a model, a stored history row) run on
// the clinic's database only if Firebird itself calls them a plain SELECT.
class ReadOnlyQueryTest : public DesignFixture
{
  protected:
    qlonglong count(const QString &table) { return applicationValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }
};

TEST_F(ReadOnlyQueryTest, RunsASelectAndReturnsItsRows)
{
    const QueryResult result = ReadOnlyQuery::run(application.connection(),
                                                  QStringLiteral("  SELECT ID, NOME FROM CLIENTES ORDER BY ID\n"), {});
    EXPECT_EQ(result.statement, QStringLiteral("SELECT ID, NOME FROM CLIENTES ORDER BY ID"));
    EXPECT_EQ(result.columns, (QStringList{QStringLiteral("ID"), QStringLiteral("NOME")}));
    ASSERT_EQ(result.rows.size(), 3);
    EXPECT_EQ(result.rows.at(2).at(1).toString(), QStringLiteral("Célia"));
    EXPECT_FALSE(result.truncated);
}

TEST_F(ReadOnlyQueryTest, StopsAtTheRowLimit)
{
    ReadOnlyQuery::Limits limits;
    limits.rowLimit = 2;
    const QueryResult result =
        ReadOnlyQuery::run(application.connection(), QStringLiteral("SELECT ID FROM CLIENTES ORDER BY ID"), limits);
    EXPECT_EQ(result.rows.size(), 2);
    EXPECT_TRUE(result.truncated);
}

TEST_F(ReadOnlyQueryTest, AnythingButAPlainSelectIsRefusedAndChangesNothing)
{
    const qlonglong clientes = count(QStringLiteral("CLIENTES"));
    const QList<QPair<const char *, QString>> hostile{
        {"delete", QStringLiteral("DELETE FROM CLIENTES")},
        {"update", QStringLiteral("UPDATE CLIENTES SET NOME = 'x'")},
        {"insert", QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (99, 'x')")},
        {"ddl", QStringLiteral("DROP TABLE CLIENTES")},
        {"select for update", QStringLiteral("SELECT * FROM CLIENTES FOR UPDATE")},
        {"select with lock", QStringLiteral("SELECT * FROM CLIENTES WITH LOCK")},
        {"execute block", QStringLiteral("EXECUTE BLOCK AS BEGIN DELETE FROM CLIENTES; END")},
        {"update returning", QStringLiteral("UPDATE CLIENTES SET NOME = 'x' WHERE ID = 1 RETURNING ID")},
        {"empty", QStringLiteral("  ")},
    };
    for (const auto &[name, sql] : hostile) {
        try {
            ReadOnlyQuery::run(application.connection(), sql, {});
            ADD_FAILURE() << name << " ran";
        } catch (const ReadOnlyQuery::Refused &) {
        } catch (const FirebirdError &) {
            // WITH LOCK is prepared as a select for update by some servers and
            // refused by the read-only transaction by others: never run.
        }
    }
    // Two statements in one text do not get past the server's parser.
    EXPECT_THROW(ReadOnlyQuery::run(application.connection(),
                                    QStringLiteral("SELECT 1 FROM RDB$DATABASE; DELETE FROM CLIENTES"), {}),
                 FirebirdError);
    EXPECT_EQ(count(QStringLiteral("CLIENTES")), clientes);
}

// A read-only transaction stops row writes but not generators: selects that
// move one, or call a routine that could, are refused by name.
TEST_F(ReadOnlyQueryTest, SelectsThatWouldMoveAGeneratorAreRefused)
{
    application.connection().executeImmediate(
        QStringLiteral("CREATE PROCEDURE PROXIMO_CLIENTE RETURNS (N BIGINT) AS BEGIN N = GEN_ID(GEN_CLIENTES, 1); "
                       "SUSPEND; END"));
    const QList<QString> moving{
        QStringLiteral("SELECT GEN_ID(GEN_CLIENTES, 1000) FROM RDB$DATABASE"),
        QStringLiteral("select next value for GEN_CLIENTES from rdb$database"),
        QStringLiteral("SELECT N FROM PROXIMO_CLIENTE"),
        QStringLiteral("SELECT N FROM \"PROXIMO_CLIENTE\""),
        QStringLiteral("SELECT C.NOME FROM CLIENTES C JOIN PROXIMO_CLIENTE P ON 1 = 1"),
    };
    for (const QString &sql : moving)
        EXPECT_THROW(ReadOnlyQuery::run(application.connection(), sql, {}), ReadOnlyQuery::Refused) << sql.toStdString();
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT GEN_ID(GEN_CLIENTES, 0) FROM RDB$DATABASE")).toLongLong(), 3);
    // The words only count as code: a literal or a column alias may hold them.
    EXPECT_EQ(ReadOnlyQuery::run(application.connection(),
                                 QStringLiteral("SELECT 'GEN_ID(X,1)' AS \"NEXT VALUE\" FROM RDB$DATABASE"), {})
                  .rows.size(),
              1);
}

TEST_F(ReadOnlyQueryTest, ASlowQueryIsStoppedAtItsTimeOut)
{
    ReadOnlyQuery::Limits limits;
    limits.timeoutMs = 500;
    QElapsedTimer timer;
    timer.start();
    try {
        ReadOnlyQuery::run(application.connection(),
                           QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D"),
                           limits);
        ADD_FAILURE() << "not stopped";
    } catch (const FirebirdError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("A consulta passou de 0.5 s e foi interrompida."));
    }
    EXPECT_LT(timer.elapsed(), 10000);
    // The connection is still good for the next question.
    EXPECT_EQ(ReadOnlyQuery::run(application.connection(), QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {}).rows.size(), 1);
}
