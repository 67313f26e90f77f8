/*
 * Tests the pipeline's text helpers, which need no database or service: pulling a statement out of
 * a reply, listing statement lines, splitting the table choice, finding a statement's own WHERE,
 * filtering tables, naming column types, and stamping history sessions. Each test is a table of
 * cases whose name or input is printed when it fails.
 */
#include "support/QtPrinting.h"

#include "datatools/AssistantCatalogue.h"
#include "datatools/AssistantHistory.h"
#include "datatools/AssistantPipeline.h"
#include "datatools/SqlExtraction.h"
#include "datatools/SqlWhereCheck.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST(SqlExtraction, TakesTheStatementOutOfTheAnswer)
{
    struct Case
    {
        const char *name;
        QString answer;
        QString statement;
    };
    // A fence may carry sql in either case or no language at all, and CRLF breaks are handled;
    // without a fence the text is trimmed and returned whole, even when it holds no statement.
    const QList<Case> cases{
        {"sql fence", QStringLiteral("```sql\nSELECT 1 FROM RDB$DATABASE\n```"), QStringLiteral("SELECT 1 FROM RDB$DATABASE")},
        {"upper-case fence with words around",
         QStringLiteral("Aqui está:\n```SQL\nSELECT NOME\nFROM PACIENTE\n```\nEspero ter ajudado."),
         QStringLiteral("SELECT NOME\nFROM PACIENTE")},
        {"plain fence", QStringLiteral("```\nSELECT 2 FROM RDB$DATABASE\n```"), QStringLiteral("SELECT 2 FROM RDB$DATABASE")},
        {"no fence, select taken whole", QStringLiteral("  select count(*) from paciente  \n"),
         QStringLiteral("select count(*) from paciente")},
        {"windows line breaks", QStringLiteral("```sql\r\nSELECT 3 FROM RDB$DATABASE\r\n```"),
         QStringLiteral("SELECT 3 FROM RDB$DATABASE")},
        {"no statement at all", QStringLiteral("PACIENTE, ATENDIMENTOS"), QStringLiteral("PACIENTE, ATENDIMENTOS")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SqlExtraction::ExtrairSQL(c.answer), c.statement) << c.name;
}

TEST(SqlExtraction, ListsTheStatementLines)
{
    // Kept lines are those that start with a statement word in any case, after leading spaces are
    // trimmed; "updated" counts because it starts with update, while "from x" and "Veja:" do not.
    EXPECT_EQ(SqlExtraction::ListarSQL(QStringLiteral("Veja:\n  select 1\nfrom x\nDELETE FROM Y\nupdated")),
              (QStringList{QStringLiteral("--- SQL ENCONTRADO ---"), QStringLiteral("select 1"),
                           QStringLiteral("DELETE FROM Y"), QStringLiteral("updated"), QString(21, u'-')}));
}

TEST(AssistantPipeline, SplitsTheTableChoiceAsACommaList)
{
    // Commas and line breaks both separate names, double quotes are removed but inner spaces kept,
    // and empty pieces are dropped.
    const QList<QPair<QString, QStringList>> cases{
        {QStringLiteral("CLIENTES, PEDIDOS"), {QStringLiteral("CLIENTES"), QStringLiteral("PEDIDOS")}},
        {QStringLiteral("PACIENTE\nATENDIMENTOS"), {QStringLiteral("PACIENTE"), QStringLiteral("ATENDIMENTOS")}},
        {QStringLiteral("\"Itens 2024\",CLIENTES"), {QStringLiteral("Itens 2024"), QStringLiteral("CLIENTES")}},
        {QStringLiteral(" , ,"), {}},
    };
    for (const auto &[text, items] : cases)
        EXPECT_EQ(AssistantPipeline::splitCommaText(text), items) << text.toStdString();
}

TEST(SqlWhereCheck, FindsTheStatementsOwnWhere)
{
    // WHERE counts only as a keyword of the statement itself, not inside a string, a subquery, a
    // comment or a quoted name, nor as part of a longer word.
    const QList<QPair<QString, bool>> cases{
        {QStringLiteral("UPDATE T SET A = 1 WHERE ID = 2"), true},
        {QStringLiteral("delete from t where id = 2"), true},
        {QStringLiteral("DELETE FROM T"), false},
        {QStringLiteral("UPDATE T SET A = 'WHERE'"), false},
        {QStringLiteral("UPDATE T SET A = (SELECT MAX(B) FROM U WHERE U.X = 1)"), false},
        {QStringLiteral("UPDATE T SET A = 1 -- WHERE ID = 2"), false},
        {QStringLiteral("UPDATE T SET \"WHERE\" = 1"), false},
        {QStringLiteral("UPDATE T SET NOWHERE = 1"), false},
    };
    for (const auto &[sql, expected] : cases)
        EXPECT_EQ(SqlWhereCheck::hasOwnWhere(sql), expected) << sql.toStdString();
}

TEST(AssistantCatalogue, OffersOnlyTablesWorthAsking)
{
    // LOGRADOUROS is kept although it contains LOG, so the filter does not reject every name that
    // merely contains a pattern.
    const QList<QPair<QString, bool>> cases{
        {QStringLiteral("PACIENTE"), true},        {QStringLiteral("CATALOG_ITEMS"), false},
        {QStringLiteral("USER_LOG_"), false},      {QStringLiteral("HISTORICO_IA"), false},
        {QStringLiteral("SYS_CONFIG"), false},     {QStringLiteral("clientes_bak"), false},
        {QStringLiteral("DATABASECHANGELOG"), false}, {QStringLiteral("LOGRADOUROS"), true},
    };
    for (const auto &[name, relevant] : cases)
        EXPECT_EQ(AssistantCatalogue::TabelaRelevante(name), relevant) << name.toStdString();
}

TEST(AssistantCatalogue, NamesFirebirdTypes)
{
    // For the same code, 16, a precision of 15 with scale -2 gives DECIMAL(15,2), while precision
    // 0 gives INT64; a code with no mapping gives UNKNOWN and the code.
    EXPECT_EQ(AssistantCatalogue::NomeTipoFirebird(37, 60, 0, 0), QStringLiteral("VARCHAR(60)"));
    EXPECT_EQ(AssistantCatalogue::NomeTipoFirebird(14, 1, 0, 0), QStringLiteral("CHAR(1)"));
    EXPECT_EQ(AssistantCatalogue::NomeTipoFirebird(16, 8, 15, -2), QStringLiteral("DECIMAL(15,2)"));
    EXPECT_EQ(AssistantCatalogue::NomeTipoFirebird(16, 8, 0, 0), QStringLiteral("INT64"));
    EXPECT_EQ(AssistantCatalogue::NomeTipoFirebird(23, 1, 0, 0), QStringLiteral("UNKNOWN(23)"));
}

TEST(AssistantHistory, StampsTheSessionAndTheSeconds)
{
    // The session id is "Sessao_" followed by the date and time down to the second.
    EXPECT_EQ(AssistantHistory::contextId(QDateTime(QDate(2025, 1, 31), QTime(14, 25, 30))),
              QStringLiteral("Sessao_20250131_142530"));
    // Milliseconds are rounded to the nearest second, with halves going up: 1499 gives 1 and 1500
    // gives 2.
    EXPECT_EQ(AssistantHistory::elapsedSeconds(1499), 1);
    EXPECT_EQ(AssistantHistory::elapsedSeconds(1500), 2);
}
