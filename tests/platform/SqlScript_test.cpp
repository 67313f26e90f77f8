/*
 * Tests SqlScript in two layers. split breaks script text into statements, each with the 1-based
 * line it starts on, while honouring string literals, quoted identifiers, comments and SET TERM.
 * execute and executeFile run the statements against a temporary Firebird database. They skip
 * isql-only commands into ignoredCommands, count what they executed, and throw FirebirdError with
 * a "Linha N: " prefix.
 */
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/SqlScript.h"
#include "support/TemporaryDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// statements holds the expected texts without terminators; lines holds the starting line of each,
// in the same order.
struct SplitCase
{
    const char *name;
    const char *script;
    QStringList statements;
    QList<int> lines;
};

class SqlScriptSplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SqlScriptSplit, FindsStatementsAndTheirLines)
{
    const SplitCase &c = GetParam();
    const QList<SqlScript::Statement> statements = SqlScript::split(QString::fromUtf8(c.script));
    QStringList texts;
    QList<int> lines;
    for (const SqlScript::Statement &statement : statements) {
        texts.append(statement.text);
        lines.append(statement.line);
    }
    EXPECT_EQ(texts, c.statements);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlScriptSplit,
    testing::Values(
        SplitCase{"plain",
                  "CREATE TABLE A (X INT);\n\nINSERT INTO A VALUES (1);",
                  {"CREATE TABLE A (X INT)", "INSERT INTO A VALUES (1)"},
                  {1, 3}},
        SplitCase{"last without terminator",
                  "SELECT 1 FROM RDB$DATABASE;\n  SELECT 2 FROM RDB$DATABASE\n",
                  {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"},
                  {1, 2}},
        SplitCase{"terminators in literals and comments",
                  "-- a; comment\nINSERT INTO A VALUES ('x;y', \"q;\" /* ; */);\n/* tail; */",
                  {"INSERT INTO A VALUES ('x;y', \"q;\" /* ; */)"},
                  {2}},
        SplitCase{
            "set term",
            "SET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND^\nSET TERM ; ^\n"
            "COMMIT;",
            {"CREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND", "COMMIT"},
            {2, 7}},
        SplitCase{"multi-character terminator",
                  "set term !! ;\nEXECUTE BLOCK AS BEGIN END!!\nset term ;!!\nSELECT 1;",
                  {"EXECUTE BLOCK AS BEGIN END", "SELECT 1"},
                  {2, 4}},
        SplitCase{"empty statements", ";;  ;\n", {}, {}}),
    [](const testing::TestParamInfo<SplitCase> &info) {
        // gtest accepts only letters, digits and underscores in parameter names, so spaces and
        // hyphens become underscores.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_').replace(u'-', u'_');
        return name.toStdString();
    });

TEST(SqlScriptSplitErrors, UnterminatedTextIsReportedWithItsLine)
{
    for (const char *script :
         {"SELECT 1;\nSELECT 'x;\n", "SELECT 1;\n/* never closed", "SELECT 1;\nSELECT \"A;\nFROM T;"}) {
        try {
            SqlScript::split(QString::fromUtf8(script));
            FAIL() << "accepted " << script;
        } catch (const FirebirdError &error) {
            EXPECT_EQ(error.line(), 2) << script;
        }
    }
}

class SqlScriptRun : public testing::Test
{
  protected:
    TemporaryDatabase db;

    // Runs a query in its own transaction and returns the first column of the first row, failing
    // the test if there is no row.
    QVariant single(const QString &sql)
    {
        FirebirdTransaction transaction(db.connection());
        FirebirdStatement statement(transaction, sql);
        statement.execute();
        EXPECT_TRUE(statement.next());
        return statement.value(0);
    }
};

// The three isql-only commands are listed, not run. The five executed statements are the
// generator, the table, the trigger and two inserts. The trigger keeps its inner ; and the
// comment. The doubled quotes in the literal come back as single quotes, and MAX(ID) = 2 shows
// that the trigger filled the IDs from the generator.
TEST_F(SqlScriptRun, RunsDdlTriggersAndDataAndListsIsqlCommands)
{
    const QString path = db.folder() + QStringLiteral("/schema.sql");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SET SQL DIALECT 3;\n"
               "CREATE DATABASE 'x.fdb' USER 'SYSDBA';\n"
               "SET NAMES UTF8;\n"
               "CREATE GENERATOR GEN_CLIENTES;\n"
               "CREATE TABLE CLIENTES (ID INTEGER NOT NULL, NOME VARCHAR(30));\n"
               "SET TERM ^ ;\n"
               "CREATE TRIGGER CLIENTES_BI FOR CLIENTES BEFORE INSERT AS\n"
               "BEGIN\n"
               "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_CLIENTES, 1); -- keeps ; inside\n"
               "END^\n"
               "SET TERM ; ^\n"
               "INSERT INTO CLIENTES (NOME) VALUES ('Ação; ''um''');\n"
               "INSERT INTO CLIENTES (NOME) VALUES ('dois');\n");
    file.close();

    SqlScript script(db.connection());
    script.executeFile(path);
    EXPECT_EQ(script.executedCount(), 5);
    EXPECT_EQ(script.ignoredCommands(),
              (QStringList{"Linha 1: SET SQL DIALECT 3", "Linha 2: CREATE DATABASE 'x.fdb' USER 'SYSDBA'",
                           "Linha 3: SET NAMES UTF8"}));
    EXPECT_EQ(single(QStringLiteral("SELECT MAX(ID) FROM CLIENTES")).toInt(), 2);
    EXPECT_EQ(single(QStringLiteral("SELECT NOME FROM CLIENTES WHERE ID = 1")).toString(), "Ação; 'um'");
}

TEST_F(SqlScriptRun, ErrorCarriesLineAndKeepsOnlyCommittedWork)
{
    SqlScript script(db.connection());
    try {
        script.execute(QStringLiteral("CREATE TABLE T (ID INTEGER);\n"
                                      "INSERT INTO T VALUES (1);\n"
                                      "COMMIT;\n"
                                      "INSERT INTO T VALUES (2);\n"
                                      "\n"
                                      "INSERT INTO\n  NAO_EXISTE VALUES (3);\n"));
        FAIL() << "ran a script with a bad statement";
    } catch (const FirebirdError &error) {
        EXPECT_EQ(error.line(), 6);
        EXPECT_TRUE(error.message().startsWith("Linha 6: ")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("NAO_EXISTE")) << error.message().toStdString();
    }
    EXPECT_EQ(single(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

TEST_F(SqlScriptRun, MissingFileIsAnError)
{
    SqlScript script(db.connection());
    // A script path that does not exist throws FirebirdError before anything runs.
    EXPECT_THROW(script.executeFile(db.folder() + QStringLiteral("/nao-existe.sql")), FirebirdError);
}

} // namespace
