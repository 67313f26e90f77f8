/*
 * Tests FirebirdStatement on a temporary local database. Each fixture test owns a
 * TemporaryDatabase, its open connection and one FirebirdTransaction, declared in that order so
 * the transaction is built on an open connection and destroyed before it. Parameterised suites
 * bind a value for each column type and read it back with its FieldTypeCode, or bind a value of
 * another kind and let the server convert it. Other tests cover column metadata, server errors,
 * the blob size limit, cursors and re-execution, RETURNING, commit and rollback, update conflicts,
 * release of server handles, and dialect-1 types.
 */
#include "platform/FieldTypeCode.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "support/TemporaryDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

namespace {

class FirebirdStatementTest : public testing::Test
{
  protected:
    TemporaryDatabase db;
    // A reference into db, valid because db is declared, and so constructed, before it.
    FirebirdConnection &connection = db.connection();
    // Brace-initialised from connection, which must already be bound, hence its place after the
    // two members above.
    FirebirdTransaction transaction{connection};

    // DDL and seed rows go through executeImmediate on the connection, not through the fixture's
    // transaction.
    void run(const QString &sql) { connection.executeImmediate(sql); }

    // The single value of a one-row select.
    QVariant single(const QString &sql)
    {
        // EXPECT is used rather than ASSERT because the helper returns a value. If no row arrives,
        // value(0) is expected to throw, as it does after the end of a cursor, which fails the
        // test.
        FirebirdStatement statement(transaction, sql);
        statement.execute();
        EXPECT_TRUE(statement.next());
        const QVariant value = statement.value(0);
        EXPECT_FALSE(statement.next());
        return value;
    }
};

// typeCode is the FieldTypeCode the column must report; a null value checks that NULL survives the
// trip.
struct RoundTrip
{
    const char *columnType;
    QVariant value;
    int typeCode;
};

class ValueRoundTrip : public FirebirdStatementTest, public testing::WithParamInterface<RoundTrip>
{
};

// A value bound to a column comes back equal, with the column's type code.
TEST_P(ValueRoundTrip, BindsAndReadsBack)
{
    const RoundTrip &c = GetParam();
    // Each test gets its own fixture and so its own database, so T can be created anew with the
    // case's column type.
    run(QStringLiteral("CREATE TABLE T (V %1)").arg(QString::fromLatin1(c.columnType)));
    FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO T (V) VALUES (:V)"));
    insert.setParameter(QStringLiteral("V"), c.value);
    insert.execute();
    EXPECT_EQ(insert.rowsAffected(), 1);

    FirebirdStatement select(transaction, QStringLiteral("SELECT V FROM T"));
    // Column metadata comes from preparation, before anything is executed.
    ASSERT_EQ(select.columnCount(), 1);
    EXPECT_EQ(select.columns().at(0).typeCode, c.typeCode);
    select.execute();
    ASSERT_TRUE(select.next());
    const QVariant back = select.value(0);
    if (c.value.isNull()) {
        EXPECT_TRUE(back.isNull());
        // A bound NULL must come back both as a null QVariant and through isNull.
        EXPECT_TRUE(select.isNull(0));
    } else {
        EXPECT_EQ(back, c.value) << c.columnType << ": " << back.toString().toStdString();
        // Equal values are not enough: the QVariant type must match too, so for example a SMALLINT
        // that came back as a 64-bit integer would fail here.
        EXPECT_EQ(back.typeId(), c.value.typeId()) << c.columnType;
    }
}

// The integer cases sit at the edges of each type: -32768, 2147483647, and one above the BIGINT
// minimum. CHAR(5) holding "S" must come back without its padding. NUMERIC values return as
// doubles compared exactly. The binary literal gives its length of 12 so that the leading zero
// byte is kept. The TIME and TIMESTAMP cases carry milliseconds that must survive.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueRoundTrip,
    testing::Values(
        RoundTrip{"VARCHAR(20)", QStringLiteral("Ação ünïcode €"), FieldTypeCode::ftWideString},
        RoundTrip{"CHAR(5)", QStringLiteral("S"), FieldTypeCode::ftWideString},
        RoundTrip{"VARCHAR(10) CHARACTER SET WIN1252", QStringLiteral("Atenção"),
                  FieldTypeCode::ftWideString},
        RoundTrip{"VARCHAR(10)", QVariant(), FieldTypeCode::ftWideString},
        RoundTrip{"SMALLINT", QVariant(-32768), FieldTypeCode::ftSmallint},
        RoundTrip{"INTEGER", QVariant(2147483647), FieldTypeCode::ftInteger},
        RoundTrip{"BIGINT", QVariant(Q_INT64_C(-9223372036854775807)), FieldTypeCode::ftLargeint},
        RoundTrip{"DOUBLE PRECISION", QVariant(3.14159265358979), FieldTypeCode::ftFloat},
        RoundTrip{"FLOAT", QVariant(0.5), FieldTypeCode::ftFloat},
        RoundTrip{"NUMERIC(18,4)", QVariant(12345678901.2345), FieldTypeCode::ftBCD},
        RoundTrip{"NUMERIC(9,2)", QVariant(-1234.56), FieldTypeCode::ftBCD},
        RoundTrip{"DECIMAL(4,1)", QVariant(12.5), FieldTypeCode::ftBCD},
        RoundTrip{"DATE", QVariant(QDate(1999, 12, 31)), FieldTypeCode::ftDate},
        RoundTrip{"TIME", QVariant(QTime(23, 59, 58, 123)), FieldTypeCode::ftTime},
        RoundTrip{"TIMESTAMP", QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 160), Qt::UTC)),
                  FieldTypeCode::ftDateTime},
        RoundTrip{"BOOLEAN", QVariant(true), FieldTypeCode::ftBoolean},
        RoundTrip{"BLOB SUB_TYPE TEXT", QStringLiteral("linha 1\nlinha 2 — ç"), FieldTypeCode::ftWideMemo},
        RoundTrip{"BLOB SUB_TYPE 0", QVariant(QByteArray("\x00\x01\xff binário", 12)), FieldTypeCode::ftBlob},
        RoundTrip{"BLOB SUB_TYPE 1 CHARACTER SET WIN1252", QStringLiteral("Texto com acentuação"),
                  FieldTypeCode::ftWideMemo},
        RoundTrip{"BLOB", QVariant(), FieldTypeCode::ftBlob}));

// bound is the value handed to setParameter; expected is what reading the column must yield.
struct Conversion
{
    const char *columnType;
    QVariant bound;
    QVariant expected;
};

class ValueConversion : public FirebirdStatementTest, public testing::WithParamInterface<Conversion>
{
};

// A value of another kind than the column is converted by the server.
TEST_P(ValueConversion, ServerConvertsBoundValue)
{
    const Conversion &c = GetParam();
    run(QStringLiteral("CREATE TABLE T (V %1)").arg(QString::fromLatin1(c.columnType)));
    FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO T (V) VALUES (:V)"));
    // The name is passed with a leading colon and in lowercase, and must still reach :V.
    insert.setParameter(QStringLiteral(":v"), c.bound);
    insert.execute();
    EXPECT_EQ(single(QStringLiteral("SELECT V FROM T")), c.expected) << c.columnType;
}

// Text becomes a number or date and numbers become text. A QDate fills a TIMESTAMP at midnight
// UTC, and true stored in a SMALLINT reads back as 1.
INSTANTIATE_TEST_SUITE_P(Kinds, ValueConversion,
                         testing::Values(Conversion{"INTEGER", QStringLiteral("42"), 42},
                                         Conversion{"VARCHAR(10)", 42, "42"},
                                         Conversion{"DATE", QStringLiteral("2023-05-06"), QDate(2023, 5, 6)},
                                         // exact decimal text for a value a double cannot hold
                                         Conversion{"NUMERIC(18,2)", QStringLiteral("1234567890123456.78"),
                                                    QVariant(1234567890123456.78)},
                                         Conversion{"NUMERIC(18,4)", 7, 7.0},
                                         Conversion{"TIMESTAMP", QDate(2020, 1, 2),
                                                    QDateTime(QDate(2020, 1, 2), QTime(0, 0), Qt::UTC)},
                                         Conversion{"BLOB SUB_TYPE TEXT", 123, "123"},
                                         Conversion{"SMALLINT", true, 1}));

TEST_F(FirebirdStatementTest, SameParameterNameTwiceGetsOneValue)
{
    run(QStringLiteral("CREATE TABLE T (A VARCHAR(10), B VARCHAR(10))"));
    run(QStringLiteral("INSERT INTO T VALUES ('X', 'X')"));
    run(QStringLiteral("INSERT INTO T VALUES ('X', 'Y')"));
    // :TABELA appears twice but is one parameter, and the quoted ':TABELA' is a literal, so only
    // one name is listed. Only the row ('X', 'X') matches both conditions, giving a count of 1.
    FirebirdStatement statement(transaction,
                                QStringLiteral("SELECT COUNT(*) FROM T WHERE A = :TABELA AND B = :TABELA "
                                               "AND ':TABELA' <> ''"));
    EXPECT_EQ(statement.parameterNames(), QStringList{"TABELA"});
    statement.setParameter(QStringLiteral("TABELA"), QStringLiteral("X"));
    statement.execute();
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(statement.value(0).toInt(), 1);
    // Setting a name the statement does not have is an error, not a silent no-op.
    EXPECT_THROW(statement.setParameter(QStringLiteral("OUTRO"), 1), FirebirdError);
}

TEST_F(FirebirdStatementTest, DescribesColumns)
{
    // The domain's NOT NULL makes CODIGO required even though the column itself declares no
    // constraint.
    run(QStringLiteral("CREATE DOMAIN D_OBRIGATORIO AS VARCHAR(8) NOT NULL"));
    run(QStringLiteral(
        "CREATE TABLE CLIENTES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
        "SIGLA CHAR(3) NOT NULL, CODIGO D_OBRIGATORIO, VALOR NUMERIC(15,2), NOTA BLOB SUB_TYPE TEXT)"));
    FirebirdStatement statement(
        transaction, QStringLiteral("SELECT c.ID, c.NOME AS APELIDO, c.SIGLA, c.CODIGO, c.VALOR, c.NOTA, "
                                    "c.ID + 1 AS SEGUINTE, COUNT(*) OVER () FROM CLIENTES c"));
    const QList<ColumnInfo> &columns = statement.columns();
    ASSERT_EQ(columns.size(), 8);

    // size is the character length of text columns and 0 otherwise. displayWidth fits the widest
    // value: 11 for INTEGER (-2147483648) and 20 for BIGINT (-9223372036854775808). Expressions
    // have an empty origin, and in dialect 3 both ID + 1 and COUNT are BIGINT.
    struct Expected
    {
        const char *name, *origin;
        bool required;
        int size, displayWidth, typeCode;
    } expected[] = {
        {"ID", "CLIENTES.ID", true, 0, 11, FieldTypeCode::ftInteger},
        {"APELIDO", "CLIENTES.NOME", false, 60, 60, FieldTypeCode::ftWideString},
        {"SIGLA", "CLIENTES.SIGLA", true, 3, 3, FieldTypeCode::ftWideString},
        {"CODIGO", "CLIENTES.CODIGO", true, 8, 8, FieldTypeCode::ftWideString},
        {"VALOR", "CLIENTES.VALOR", false, 0, 20, FieldTypeCode::ftBCD},
        {"NOTA", "CLIENTES.NOTA", false, 0, 10, FieldTypeCode::ftWideMemo},
        {"SEGUINTE", "", false, 0, 20, FieldTypeCode::ftLargeint},
        {"COUNT", "", false, 0, 20, FieldTypeCode::ftLargeint},
    };
    for (int i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].origin(), expected[i].origin);
        EXPECT_EQ(columns[i].required, expected[i].required);
        EXPECT_EQ(columns[i].size, expected[i].size);
        EXPECT_EQ(columns[i].displayWidth, expected[i].displayWidth);
        EXPECT_EQ(columns[i].typeCode, expected[i].typeCode);
    }
    // Lookup goes by the alias, ignoring case and the trailing space; the source column name NOME
    // is not found once it has an alias.
    EXPECT_EQ(statement.columnIndex(QStringLiteral("apelido ")), 1);
    EXPECT_EQ(statement.columnIndex(QStringLiteral("NOME")), -1);
}

TEST_F(FirebirdStatementTest, RejectedStatementCarriesTheServersText)
{
    // Built without SQL so that preparation, and its failure, can be triggered separately.
    FirebirdStatement statement(transaction);
    try {
        statement.prepare(QStringLiteral("SELECT * FROM TABELA_INEXISTENTE"));
        FAIL() << "prepared a statement on a missing table";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains("Table unknown")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("TABELA_INEXISTENTE")) << error.message().toStdString();
        // The error carries the server's SQL code as well as its text.
        EXPECT_EQ(error.sqlCode(), -204);
    }
    // A failed prepare leaves the statement unprepared.
    EXPECT_FALSE(statement.isPrepared());

    run(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL)"));
    statement.prepare(QStringLiteral("INSERT INTO T (ID) VALUES (:ID)"));
    try {
        // :ID was never set, so NULL is sent, and the NOT NULL violation names the table and
        // column.
        statement.execute();
        FAIL() << "inserted NULL into a NOT NULL column";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains("\"T\".\"ID\"")) << error.message().toStdString();
    }
    // the transaction is still usable
    statement.setParameter(QStringLiteral("ID"), 5);
    // The same statement and transaction work after the failure once the parameter has a value.
    statement.execute();
    EXPECT_EQ(statement.rowsAffected(), 1);
}

TEST_F(FirebirdStatementTest, PlainQuestionMarksAreRefused)
{
    FirebirdStatement statement(transaction);
    // Only :NAME markers are accepted; a bare ? is refused at prepare time.
    EXPECT_THROW(statement.prepare(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE 1 = ?")), FirebirdError);
}

TEST_F(FirebirdStatementTest, BlobOverTheLimitIsAnErrorBothWays)
{
    run(QStringLiteral("CREATE TABLE T (B BLOB SUB_TYPE 0)"));
    const QByteArray big(100000, 'x');
    FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO T VALUES (:B)"));
    insert.setBlobLimit(1000);
    // The limit counts bytes: 100,000 exceeds 1,000, and the error reports both numbers.
    insert.setParameter(QStringLiteral("B"), big);
    try {
        insert.execute();
        FAIL() << "wrote a blob over the limit";
    } catch (const FirebirdError &error) {
        EXPECT_EQ(error.message(), "O blob tem 100000 bytes, acima do limite de 1000 bytes");
    }
    // Restoring the default limit lets the same bound value be written.
    insert.setBlobLimit(FirebirdStatement::defaultBlobLimit);
    insert.execute();

    FirebirdStatement select(transaction, QStringLiteral("SELECT B FROM T"));
    // On reading, a limit of 99,999 is one byte short and throws. A limit of exactly 100,000
    // succeeds on the same row, so a blob equal to the limit passes and the value can be read
    // again after a failure.
    select.setBlobLimit(99999);
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_THROW(select.value(0), FirebirdError);
    select.setBlobLimit(100000);
    EXPECT_EQ(select.value(0).toByteArray(), big);
}

TEST_F(FirebirdStatementTest, LargeTextBlobStreamsInSegments)
{
    run(QStringLiteral("CREATE TABLE T (B BLOB SUB_TYPE TEXT)"));
    QString text;
    // Twenty thousand lines with accented letters make roughly 350,000 characters.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("linha %1 ação\n").arg(i);
    FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO T VALUES (:B)"));
    insert.setParameter(QStringLiteral("B"), text);
    insert.execute();
    EXPECT_EQ(single(QStringLiteral("SELECT B FROM T")).toString(), text);
}

TEST_F(FirebirdStatementTest, FetchesRowByRowAndReexecutes)
{
    run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    run(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                       "INSERT INTO T VALUES (:I); I = I + 1; END END"));
    FirebirdStatement select(transaction, QStringLiteral("SELECT ID FROM T WHERE ID >= :DESDE ORDER BY ID"));
    EXPECT_TRUE(select.isSelect());
    // From 4990 onward only ten rows qualify, 4990 to 4999.
    select.setParameter(QStringLiteral("DESDE"), 4990);
    select.execute();
    EXPECT_TRUE(select.isActive());
    QList<int> ids;
    while (select.next())
        ids.append(select.value(0).toInt());
    EXPECT_EQ(ids, (QList<int>{4990, 4991, 4992, 4993, 4994, 4995, 4996, 4997, 4998, 4999}));
    // When next() runs out, the cursor closes and a further value() throws.
    EXPECT_FALSE(select.isActive());
    EXPECT_THROW(select.value(0), FirebirdError);

    // executing again while half-way closes the old cursor first
    select.setParameter(QStringLiteral("DESDE"), 0);
    select.execute();
    ASSERT_TRUE(select.next());
    // Executing while positioned on the first row restarts the cursor; the full count of 5000
    // shows no row is lost to the earlier cursor.
    select.execute();
    int rows = 0;
    while (select.next())
        ++rows;
    EXPECT_EQ(rows, 5000);
}

TEST_F(FirebirdStatementTest, ReturningAndProceduresGiveOneRow)
{
    run(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10))"));
    FirebirdStatement insert(
        transaction, QStringLiteral("INSERT INTO T VALUES (:ID, :NOME) RETURNING ID * 2 AS DOBRO, NOME"));
    insert.setParameter(QStringLiteral("ID"), 21);
    insert.setParameter(QStringLiteral("NOME"), QStringLiteral("x"));
    insert.execute();
    // RETURNING yields a single row read through next(), by alias or by index; the product 21 * 2
    // gives 42.
    ASSERT_TRUE(insert.next());
    EXPECT_EQ(insert.value(QStringLiteral("DOBRO")).toInt(), 42);
    EXPECT_EQ(insert.value(1).toString(), "x");
    EXPECT_FALSE(insert.next());
}

TEST_F(FirebirdStatementTest, RetainingCommitKeepsCursorAndCommitClosesIt)
{
    run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    run(QStringLiteral("INSERT INTO T VALUES (1)"));
    run(QStringLiteral("INSERT INTO T VALUES (2)"));
    FirebirdStatement select(transaction, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO T VALUES (3)"));
    select.execute();
    ASSERT_TRUE(select.next());
    insert.execute();
    // commitRetaining makes row 3 permanent but keeps the transaction and the open cursor, so the
    // next row read is 2.
    transaction.commitRetaining();
    EXPECT_TRUE(transaction.isActive());
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0).toInt(), 2);

    // A plain commit ends the transaction and closes the cursor, so next() reports no more rows.
    transaction.commit();
    EXPECT_FALSE(transaction.isActive());
    EXPECT_FALSE(select.isActive());
    EXPECT_FALSE(select.next());
    // Counting through the same transaction object afterwards finds all three rows.
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 3);
}

TEST_F(FirebirdStatementTest, RollbackUndoesAndDestructorRollsBack)
{
    run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    {
        // scoped is destroyed without a commit, so its insert of 1 is rolled back.
        FirebirdTransaction scoped(connection);
        FirebirdStatement(scoped, QStringLiteral("INSERT INTO T VALUES (1)")).execute();
        EXPECT_TRUE(scoped.isActive());
    }
    FirebirdStatement(transaction, QStringLiteral("INSERT INTO T VALUES (2)")).execute();
    // rollbackRetaining undoes row 2 and leaves the transaction active for row 3, which rollback
    // then undoes, leaving a count of 0.
    transaction.rollbackRetaining();
    FirebirdStatement(transaction, QStringLiteral("INSERT INTO T VALUES (3)")).execute();
    transaction.rollback();
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

TEST_F(FirebirdStatementTest, ConflictingUpdateFailsAtOnce)
{
    run(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    run(QStringLiteral("INSERT INTO T VALUES (1)"));
    // other updates the single row and keeps it uncommitted, so the update through transaction
    // collides with it and must fail instead of waiting.
    FirebirdTransaction other(connection);
    FirebirdStatement(other, QStringLiteral("UPDATE T SET ID = 2")).execute();
    FirebirdStatement update(transaction, QStringLiteral("UPDATE T SET ID = 3"));
    try {
        update.execute();
        FAIL() << "updated a row another transaction holds";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains("deadlock") || error.message().contains("conflict"))
            << error.message().toStdString();
    }
}

// Handles left open pile up on the server; LeakSanitizer cannot see them, the
// monitoring tables can.
TEST_F(FirebirdStatementTest, ReleasesServerObjects)
{
    run(QStringLiteral("CREATE TABLE T (ID INTEGER, B BLOB SUB_TYPE TEXT)"));
    run(QStringLiteral("INSERT INTO T VALUES (1, 'texto')"));
    // Counts this attachment's rows in a monitoring table. The probe's own transaction and
    // statement appear in every count, so they cancel out when before and after are compared.
    const auto count = [this](const char *table) {
        FirebirdTransaction probe(connection);
        FirebirdStatement statement(probe, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MON$ATTACHMENT_ID = "
                                                          "CURRENT_CONNECTION")
                                               .arg(QString::fromLatin1(table)));
        statement.execute();
        statement.next();
        return statement.value(0).toInt();
    };
    const int statementsBefore = count("MON$STATEMENTS");
    const int transactionsBefore = count("MON$TRANSACTIONS");
    // Twenty passes each leave a transaction, a cursor, a blob read and a blob write to
    // destructors; the counts must return to their starting values.
    for (int i = 0; i < 20; ++i) {
        FirebirdTransaction scoped(connection);
        FirebirdStatement select(scoped, QStringLiteral("SELECT ID, B FROM T"));
        select.execute();
        ASSERT_TRUE(select.next());
        EXPECT_EQ(select.value(1).toString(), "texto");
        FirebirdStatement insert(scoped, QStringLiteral("INSERT INTO T VALUES (:ID, :B)"));
        insert.setParameter(QStringLiteral("ID"), i);
        insert.setParameter(QStringLiteral("B"), QStringLiteral("x"));
        insert.execute();
    }
    EXPECT_EQ(count("MON$STATEMENTS"), statementsBefore);
    EXPECT_EQ(count("MON$TRANSACTIONS"), transactionsBefore);
}

// Old dialect-1 databases: text columns without a character set, binary text,
// DATE as timestamp, NUMERIC kept as double.
TEST(FirebirdStatementDialect1, ReadsNoneOctetsAndOldTypes)
{
    // A dialect-1 database, where DATE keeps a time of day and NUMERIC(15,2) is stored as a
    // double.
    TemporaryDatabase db(1);
    FirebirdConnection &connection = db.connection();
    connection.executeImmediate(
        QStringLiteral("CREATE TABLE ANTIGA (NOME VARCHAR(20) CHARACTER SET NONE, "
                       "CRU CHAR(4) CHARACTER SET OCTETS, DIA DATE, VALOR NUMERIC(15,2))"));
    FirebirdTransaction transaction(connection);
    // Latin-1 bytes that are not UTF-8, as a Windows client would have stored them.
    FirebirdStatement insert(transaction,
                             QStringLiteral("INSERT INTO ANTIGA VALUES (:NOME, :CRU, :DIA, :VALOR)"));
    // Raw bytes bound to a NONE column are stored unchanged, so the stored name is not valid
    // UTF-8.
    insert.setParameter(QStringLiteral("NOME"), QByteArray("Jo\xe3o", 4));
    insert.setParameter(QStringLiteral("CRU"), QByteArray("\x01\x02\x03\x04", 4));
    // A time of day bound to a dialect-1 DATE is kept and read back in full.
    insert.setParameter(QStringLiteral("DIA"), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC));
    insert.setParameter(QStringLiteral("VALOR"), 1234.56);
    insert.execute();
    // The second row stores the same name from a QString, and a plain QDate, which reads back as
    // midnight UTC.
    insert.setParameter(QStringLiteral("NOME"), QStringLiteral("João"));
    insert.setParameter(QStringLiteral("DIA"), QDate(2001, 2, 4));
    insert.execute();

    FirebirdStatement select(transaction, QStringLiteral("SELECT NOME, CRU, DIA, VALOR FROM ANTIGA"));
    const QList<ColumnInfo> &columns = select.columns();
    EXPECT_EQ(columns[0].typeCode, FieldTypeCode::ftWideString);
    EXPECT_EQ(columns[0].size, 20);
    EXPECT_EQ(columns[1].typeCode, FieldTypeCode::ftWideString);
    EXPECT_EQ(columns[2].typeCode, FieldTypeCode::ftDateTime);
    // The double-backed NUMERIC still reports ftBCD; its value is compared with EXPECT_DOUBLE_EQ.
    EXPECT_EQ(columns[3].typeCode, FieldTypeCode::ftBCD);
    select.execute();
    // The non-UTF-8 bytes of the first row and the valid UTF-8 of the second must both read back
    // as the same name.
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0).toString(), QStringLiteral("João")); // byte by byte
    EXPECT_EQ(select.value(1).toByteArray(), QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(select.value(2).toDateTime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC));
    EXPECT_DOUBLE_EQ(select.value(3).toDouble(), 1234.56);
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(0).toString(), QStringLiteral("João")); // valid UTF-8
    EXPECT_EQ(select.value(2).toDateTime(), QDateTime(QDate(2001, 2, 4), QTime(0, 0), Qt::UTC));
}

} // namespace
