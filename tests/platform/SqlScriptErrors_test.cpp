#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/SqlScript.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

namespace {

// A script whose third statement (line 4) fails: DDL, DML, the bad one, DML.
const QString kScript = QStringLiteral("CREATE TABLE T (N INTEGER);\n"
                                       "INSERT INTO T VALUES (1);\n"
                                       "\n"
                                       "INSERT INTO NAO_EXISTE VALUES (2);\n"
                                       "INSERT INTO T VALUES (3);\n");

// Reads every N in T in ascending order, in a fresh transaction of its own.
QList<int> values(FirebirdConnection &connection)
{
    QList<int> found;
    FirebirdTransaction transaction(connection);
    FirebirdStatement rows(transaction, QStringLiteral("SELECT N FROM T ORDER BY N"));
    rows.execute();
    while (rows.next())
        found << rows.value(0).toInt();
    return found;
}

// goOn is what the callback returns; rows is the content T must hold once the script is done.
struct Decision
{
    const char *name;
    bool goOn;
    QList<int> rows; // what T holds afterwards
};

class SqlScriptErrors : public ::testing::TestWithParam<Decision>
{
};

TEST_P(SqlScriptErrors, TheCallerDecidesAtTheFailingStatementWhichItsLineNames)
{
    TemporaryDatabase db;
    SqlScript script(db.connection());
    QStringList asked;
    const bool finished = script.execute(kScript, [&](const SqlScript::Statement &statement, const FirebirdError &error) {
        // Records the statement's line, the error's line and the statement text, which comes
        // without its terminator.
        asked << QStringLiteral("%1|%2|%3").arg(statement.line).arg(error.line()).arg(statement.text);
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Linha 4: "))) << error.message().toStdString();
        return GetParam().goOn;
    });
    EXPECT_EQ(finished, GetParam().goOn);
    EXPECT_EQ(asked, QStringList{QStringLiteral("4|4|INSERT INTO NAO_EXISTE VALUES (2)")});
    // The table (DDL, committed at once) is there either way.
    EXPECT_EQ(values(db.connection()), GetParam().rows);
}

// "Continuar" keeps rows 1 and 3 around the failed insert. "Parar" leaves T empty, so stopping
// drops row 1 while the table created earlier remains. The third argument names each instance
// after its name field.
INSTANTIATE_TEST_SUITE_P(Decisions, SqlScriptErrors,
                         ::testing::Values(Decision{"Continuar", true, {1, 3}}, Decision{"Parar", false, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
