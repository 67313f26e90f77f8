/*
 * Unit tests of TableDefinition's functions, with no database. statements turns a Column into the
 * DDL text for a mode. It throws FirebirdError for a type that is not on its list, and, for sized
 * types, for a size that is not a whole number in range. types lists twelve types in a fixed
 * order, and each has an explanation that names it.
 */
#include "platform/FirebirdError.h"
#include "wizards/TableDefinition.h"

#include <gtest/gtest.h>

namespace {

using Mode = TableDefinition::Mode;

// Always table PRODUTOS and column NOME; the size defaults to "1", and by default the column is
// neither not null nor a key.
TableDefinition::Column column(const char *type, const char *size = "1", bool notNull = false,
                               bool key = false)
{
    TableDefinition::Column c;
    c.table = QStringLiteral("PRODUTOS");
    c.column = QStringLiteral("NOME");
    c.type = QString::fromLatin1(type);
    c.size = QString::fromLatin1(size);
    c.notNull = notNull;
    c.primaryKey = key;
    return c;
}

TEST(TableDefinitionTest, WritesEachModesStatements)
{
    struct Case
    {
        Mode mode;
        TableDefinition::Column column;
        QStringList statements;
    };
    // The spaces mark empty parts of the clause: CHAR(1) with neither not null nor a key ends in
    // three spaces. INTEGER drops its size of 60, and a not null ChangeColumn adds a second
    // statement.
    const Case cases[] = {
        {Mode::CreateTable,
         column("VARCHAR", "60", true, true),
         {QStringLiteral("CREATE TABLE PRODUTOS(\nNOME VARCHAR(60)  NOT NULL PRIMARY KEY)")}},
        {Mode::CreateTable,
         column("INTEGER", "60", false, true),
         {QStringLiteral("CREATE TABLE PRODUTOS(\nNOME INTEGER  PRIMARY KEY)")}},
        {Mode::CreateTable,
         column("CHAR", "1"),
         {QStringLiteral("CREATE TABLE PRODUTOS(\nNOME CHAR(1)   )")}},
        {Mode::AddColumn,
         column("VARCHAR", "60", true),
         {QStringLiteral("ALTER TABLE PRODUTOS ADD \nNOME VARCHAR(60)  NOT NULL ")}},
        {Mode::AddColumn,
         column("DOUBLE PRECISION"),
         {QStringLiteral("ALTER TABLE PRODUTOS ADD \nNOME DOUBLE PRECISION  ")}},
        {Mode::ChangeColumn,
         column("VARCHAR", "80"),
         {QStringLiteral("ALTER TABLE PRODUTOS ALTER NOME TYPE VARCHAR(80)")}},
        {Mode::ChangeColumn,
         column("TIMESTAMP", "80", true),
         {QStringLiteral("ALTER TABLE PRODUTOS ALTER NOME TYPE TIMESTAMP"),
          QStringLiteral("ALTER TABLE PRODUTOS ALTER  COLUMN NOME SET NOT NULL")}},
    };
    // The first statement is printed to tell a failing case apart.
    for (const Case &c : cases)
        EXPECT_EQ(TableDefinition::statements(c.mode, c.column), c.statements)
            << c.statements.first().toStdString();
}

TEST(TableDefinitionTest, TakesOnlyItsOwnTypesAndWholeSizes)
{
    // Refused: a type with extra SQL, a lower-case type, a size with extra SQL, an empty size,
    // zero, 40000, and exponent notation.
    const TableDefinition::Column refused[] = {
        column("VARCHAR(10), SENHA VARCHAR", "1"),
        column("INTEGER PRIMARY KEY) --"),
        column("varchar", "10"),
        column("VARCHAR", "60) ; DROP TABLE CLIENTES"),
        column("CHAR", ""),
        column("CHAR", "0"),
        column("VARCHAR", "40000"),
        column("VARCHAR", "1e3"),
    };
    for (const TableDefinition::Column &c : refused)
        EXPECT_THROW(TableDefinition::statements(Mode::CreateTable, c), FirebirdError)
            << c.type.toStdString() << " " << c.size.toStdString();
    // Sizes count only for the sized types.
    EXPECT_NO_THROW(TableDefinition::statements(Mode::AddColumn, column("DATE", "abc")));
}

TEST(TableDefinitionTest, OffersTheTypesInTheirOrderWithAnExplanationEach)
{
    const QStringList types = TableDefinition::types();
    // Twelve types, starting with SMALLINT.
    ASSERT_EQ(types.size(), 12);
    EXPECT_EQ(types.first(), QStringLiteral("SMALLINT"));
    // VARCHAR is the eleventh type, at index 10.
    EXPECT_EQ(types.at(10), QStringLiteral("VARCHAR"));
    EXPECT_EQ(types.last(), QStringLiteral("BLOB"));
    for (const QString &type : types) {
        EXPECT_TRUE(TableDefinition::explanation(type).contains(type)) << type.toStdString();
        // CHAR and VARCHAR are the only sized types.
        EXPECT_EQ(TableDefinition::isSized(type), type == u"CHAR" || type == u"VARCHAR");
    }
}

} // namespace
