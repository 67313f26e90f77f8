/*
 * Reads the columns of a table built in a temporary source database and turns them into
 * TableScript's three scripts: CREATE TABLE, CREATE GENERATOR and a trigger. It then runs them on
 * a fresh destination and checks that inserts which leave out the key still get keys 1 and 2.
 */
#include "design/transfer/TableScript.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/SqlScript.h"
#include "support/QtPrinting.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(TableScript, TheThreePagesBuildAWorkingTableInTheDestination)
{
    TemporaryDatabase origem(3, QStringLiteral("origem.fdb"));
    origem.connection().executeImmediate(QStringLiteral(
        "CREATE TABLE PACIENTES (INDICE INTEGER NOT NULL, NOME VARCHAR(60), NASC DATE, PESO DOUBLE PRECISION, "
        "OBS BLOB SUB_TYPE 1)"));
    QList<ColumnInfo> columns;
    {
        // The block ends the transaction as soon as the columns are read.
        FirebirdTransaction transaction(origem.connection());
        columns = FirebirdStatement(transaction, QStringLiteral("SELECT * FROM PACIENTES")).columns();
    }
    const QString tabela = TableScript::tabela(QStringLiteral("PACIENTES2"), columns);
    // Only the first column gets PRIMARY KEY after its NOT NULL. Columns are joined by ",\n" and
    // the script ends with ");".
    EXPECT_EQ(tabela, QStringLiteral("CREATE TABLE PACIENTES2( INDICE INTEGER NOT NULL PRIMARY KEY,\n"
                                     "NOME VARCHAR(60),\nNASC DATE,\nPESO DOUBLE PRECISION,\nOBS BLOB SUB_TYPE 1);"));
    EXPECT_EQ(TableScript::generator(QStringLiteral("PACIENTES2")), QStringLiteral("CREATE GENERATOR GEN_PACIENTES2;"));

    TemporaryDatabase destino(3, QStringLiteral("destino.fdb"));
    // The scripts run in the order table, generator, trigger, each as a separate SqlScript.
    for (const QString &page : {tabela, TableScript::generator(QStringLiteral("PACIENTES2")),
                                TableScript::trigger(QStringLiteral("PACIENTES2"))})
        SqlScript(destino.connection()).execute(page);
    destino.connection().executeImmediate(QStringLiteral("INSERT INTO PACIENTES2 (NOME) VALUES ('Ana')"));
    destino.connection().executeImmediate(QStringLiteral("INSERT INTO PACIENTES2 (NOME) VALUES ('Bia')"));
    FirebirdTransaction transaction(destino.connection());
    FirebirdStatement keys(transaction, QStringLiteral("SELECT MAX(INDICE) FROM PACIENTES2"));
    keys.execute();
    ASSERT_TRUE(keys.next());
    // A MAX of 2 shows the trigger filled INDICE counting up from 1 for both inserts.
    EXPECT_EQ(keys.value(0).toInt(), 2);
}

} // namespace
