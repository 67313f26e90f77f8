/*
 * Tests FirebirdConnection against throwaway databases from TemporaryDatabase. They cover creating
 * a database in dialect 1 and 3 with a UTF8 default character set, closing and reopening it,
 * listing user tables, reading and stepping generators, and a second connection seeing committed
 * rows. Failed opens and creates must raise FirebirdError with the client's text. The last two
 * tests pin down what closing or destroying a connection does to the FirebirdTransaction and
 * FirebirdStatement objects built on it: they go inactive, later use throws, and a statement can
 * execute again once the connection is reopened.
 */
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "support/TemporaryDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads the dialect through a fresh transaction that is never committed, which is enough for a
// read. EXPECT_TRUE is used instead of ASSERT_TRUE because gtest's ASSERT macros only compile in
// functions that return void.
int databaseDialect(FirebirdConnection &connection)
{
    FirebirdTransaction transaction(connection);
    FirebirdStatement statement(transaction, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE"));
    statement.execute();
    EXPECT_TRUE(statement.next());
    return statement.value(0).toInt();
}

TEST(FirebirdConnection, CreatesDatabaseWithDialectAndUtf8AndReopensIt)
{
    // Both dialects run through the same checks, and each pass builds a new TemporaryDatabase with
    // that dialect.
    for (int dialect : {1, 3}) {
        TemporaryDatabase db(dialect);
        FirebirdConnection &connection = db.connection();
        ASSERT_TRUE(connection.isOpen());
        EXPECT_EQ(databaseDialect(connection), dialect);

        FirebirdTransaction transaction(connection);
        // TRIM is needed because the system column is a fixed-width CHAR padded with spaces, and
        // the comparison below is against the bare "UTF8".
        FirebirdStatement charset(transaction,
                                  QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"));
        charset.execute();
        ASSERT_TRUE(charset.next());
        EXPECT_EQ(charset.value(0).toString(), "UTF8");
        // The transaction is committed before close, so the reopen check concerns only the
        // connection itself.
        transaction.commit();

        connection.close();
        EXPECT_FALSE(connection.isOpen());
        connection.open();
        EXPECT_TRUE(connection.isOpen());
    }
}

TEST(FirebirdConnection, ListsUserTablesInOrderWithoutViewsOrSystemTables)
{
    TemporaryDatabase db;
    FirebirdConnection &connection = db.connection();
    // A fresh database has no user tables. After two tables and a view, only the tables come back,
    // sorted by name: CLIENTES comes first although ZEBRA was created first.
    EXPECT_TRUE(connection.tableNames().isEmpty());
    connection.executeImmediate(QStringLiteral("CREATE TABLE ZEBRA (ID INTEGER)"));
    connection.executeImmediate(QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER)"));
    connection.executeImmediate(QStringLiteral("CREATE VIEW V_CLIENTES AS SELECT ID FROM CLIENTES"));
    EXPECT_EQ(connection.tableNames(), (QStringList{"CLIENTES", "ZEBRA"}));
}

TEST(FirebirdConnection, ReadsAndMovesGenerators)
{
    TemporaryDatabase db;
    FirebirdConnection &connection = db.connection();
    connection.executeImmediate(QStringLiteral("CREATE GENERATOR GEN_CLIENTES"));
    connection.executeImmediate(QStringLiteral("SET GENERATOR GEN_CLIENTES TO 41"));
    EXPECT_EQ(connection.generatorValue(QStringLiteral("GEN_CLIENTES")), 41);
    // The second argument is an increment and the call returns the new value: 41 + 1 = 42. The
    // read after it still gives 42, so the step was stored, and the lowercase name reaches the
    // same generator.
    EXPECT_EQ(connection.generatorValue(QStringLiteral("GEN_CLIENTES"), 1), 42);
    EXPECT_EQ(connection.generatorValue(QStringLiteral("gen_clientes")), 42);
    // a name that is no identifier is quoted, never spliced into the statement
    EXPECT_THROW(connection.generatorValue(QStringLiteral("X, 0) FROM RDB$DATABASE --")), FirebirdError);
    // An unknown generator raises an error instead of yielding a number.
    EXPECT_THROW(connection.generatorValue(QStringLiteral("GEN_NAO_EXISTE")), FirebirdError);
}

TEST(FirebirdConnection, SecondConnectionSeesCommittedRows)
{
    TemporaryDatabase db;
    db.connection().executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    // The second connection uses the same parameters and is opened before the insert. Its count of
    // 1 shows that executeImmediate on the first connection committed the row.
    FirebirdConnection second(db.parameters());
    second.open();
    db.connection().executeImmediate(QStringLiteral("INSERT INTO T VALUES (7)"));
    FirebirdTransaction transaction(second);
    FirebirdStatement count(transaction, QStringLiteral("SELECT COUNT(*) FROM T"));
    count.execute();
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toLongLong(), 1);
}

// Each bad input ends in FirebirdError with the client's own text and leaves
// the connection closed and usable.
TEST(FirebirdConnection, ReportsMissingFileWithTheClientsText)
{
    QTemporaryDir dir;
    FirebirdConnection connection(ConnectionParameters(dir.filePath("nao-existe.fdb"), 3, "SYSDBA", "x"));
    try {
        connection.open();
        FAIL() << "opened a missing file";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains("nao-existe.fdb")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("No such file or directory")) << error.message().toStdString();
        EXPECT_NE(error.iscCode(), 0);
        // Introduced in Portuguese: which database, and what to check.
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("Não foi possível abrir o banco de dados \"%1\". "
                                                      "Confira o caminho do arquivo")
                                           .arg(dir.filePath("nao-existe.fdb"))))
            << error.message().toStdString();
    }
    // A failed open leaves the connection closed and must not create the missing file as a side
    // effect.
    EXPECT_FALSE(connection.isOpen());
    EXPECT_FALSE(QFile::exists(dir.filePath("nao-existe.fdb")));

    // Creating inside a folder that does not exist fails with the create-specific introduction
    // instead of the open one.
    FirebirdConnection creating(ConnectionParameters(dir.filePath("sem-pasta/novo.fdb"), 3, "SYSDBA", "x"));
    try {
        creating.create();
        FAIL() << "created a database in a missing folder";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível criar o banco de dados")))
            << error.message().toStdString();
    }
}

TEST(FirebirdConnection, RefusesEmptyDatabaseNameAndUnreachableServer)
{
    // A default-constructed connection has no database name, so open throws before any network
    // attempt.
    FirebirdConnection connection;
    EXPECT_THROW(connection.open(), FirebirdError);

    // nothing listens on port 1 of the loopback address
    connection.setParameters(ConnectionParameters("127.0.0.1/1:/tmp/x.fdb", 3, "SYSDBA", "x"));
    try {
        connection.open();
        FAIL() << "connected to a closed port";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains("Unable to complete network request"))
            << error.message().toStdString();
    }
    EXPECT_FALSE(connection.isOpen());
}

TEST(FirebirdConnection, ClosingRollsBackAndLeavesObjectsSafe)
{
    TemporaryDatabase db;
    FirebirdConnection &connection = db.connection();
    connection.executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    connection.executeImmediate(QStringLiteral("INSERT INTO T VALUES (1)"));
    connection.executeImmediate(QStringLiteral("INSERT INTO T VALUES (2)"));

    // One transaction holds an uncommitted insert of row 3 and an open cursor positioned on the
    // first row.
    FirebirdTransaction transaction(connection);
    FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO T VALUES (3)"));
    insert.execute();
    FirebirdStatement select(transaction, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    select.execute();
    ASSERT_TRUE(select.next());

    // Closing the connection ends the transaction and the cursor under them. After that, reading a
    // value or executing the statement must throw, not touch freed handles.
    connection.close();
    EXPECT_FALSE(transaction.isActive());
    EXPECT_FALSE(select.isActive());
    EXPECT_THROW(select.value(0), FirebirdError);
    EXPECT_THROW(select.execute(), FirebirdError);

    // reopened, the statement prepares itself again; the uncommitted row is gone
    connection.open();
    select.execute();
    int rows = 0;
    while (select.next())
        ++rows;
    // Only rows 1 and 2 remain, which shows that close rolled back the insert of row 3.
    EXPECT_EQ(rows, 2);
}

TEST(FirebirdConnection, ObjectsOutliveTheirConnection)
{
    // The connection lives on the heap so that reset() can destroy it while the transaction and
    // statement on the stack are still alive.
    auto db = std::make_unique<TemporaryDatabase>();
    auto connection = std::make_unique<FirebirdConnection>(db->parameters());
    connection->open();
    FirebirdTransaction transaction(*connection);
    FirebirdStatement statement(transaction, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    statement.execute();
    connection.reset();
    EXPECT_FALSE(transaction.isActive());
    // After the connection is destroyed, the transaction reports no connection, and both statement
    // and transaction refuse further work with FirebirdError.
    EXPECT_EQ(transaction.connection(), nullptr);
    EXPECT_THROW(statement.execute(), FirebirdError);
    EXPECT_THROW(transaction.start(), FirebirdError);
}

} // namespace
