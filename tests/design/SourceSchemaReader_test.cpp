/*
 * Tests how the designer lists database tables and opens one of them, using the fixture's
 * application database. SourceSchemaReader lists source and destination tables, with record counts
 * and generator values when counting is asked for. TabelaFireBird opens a single table, builds its
 * SELECT, describes its columns and decides whether to keep or reset its open rows. Both test
 * classes derive from DesignFixture, which supplies the shared dados, tabela, application and ui
 * objects. The external-mode cases call useExternalAddress before opening anything, because that
 * call decides which database the reader and the table reach.
 */
#include "DesignFixture.h"

#include "design/SourceSchemaReader.h"
#include "design/TabelaFireBird.h"
#include "platform/FieldTypeCode.h"
#include "platform/FirebirdError.h"

namespace {

class SourceSchemaReaderTest : public DesignFixture
{
  protected:
    // Gives a connection bar for the fixture's application database in the requested dialect.
    // Cases use it to compare dialect 1, dialect 3 and an invalid dialect "x".
    Connections::DatabaseBar applicationBar(const QString &dialect) const
    {
        return {application.path(), dialect, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")};
    }

    // Indexes the listing by table name so expectations don't depend on its order. A duplicate
    // name keeps the last row inserted. A missing name yields a default row whose strings are
    // empty.
    static QMap<QString, TableListRow> byName(const QList<TableListRow> &rows)
    {
        QMap<QString, TableListRow> map;
        for (const TableListRow &row : rows)
            map.insert(row.name, row);
        return map;
    }
};

// openProject(true) counts records. The listing must come back sorted by name, must include the
// quoted mixed-case table "Itens 2024", and must leave out system RDB$ tables.
TEST_F(SourceSchemaReaderTest, CountsRecordsAndReadsGenerators)
{
    const SourceSchemaReader::ProjectSource source = SourceSchemaReader(*dados).openProject(true);
    EXPECT_EQ(source.bar.database, application.path());
    EXPECT_EQ(source.bar.dialect, QStringLiteral("3"));
    QStringList names;
    for (const TableListRow &row : source.tables)
        names << row.name;
    // Comparing the names with a sorted copy checks the order without hard-coding the whole list.
    QStringList sorted = names;
    sorted.sort();
    EXPECT_EQ(names, sorted);
    for (const char *table : {"ACESSOS", "CLIENTES", "Itens 2024", "PACIENTE", "UNIDADEFEDERACAO"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(table))) << table;
    EXPECT_FALSE(names.contains(QStringLiteral("RDB$RELATIONS")));

    struct Expected
    {
        const char *table;
        const char *count;
        const char *generator;
    };
    // Each entry pairs a table with its expected record count and generator cell. CLIENTES (3/3)
    // and PACIENTE (3000/3000) show a generator in step with its rows. PEDIDOS, with 2 rows and a
    // generator at 0, shows the "***" prefix on a generator that lags.
    const Expected expected[] = {
        {"CLIENTES", "3", "3"},
        {"PACIENTE", "3000", "3000"},
        // Two orders and a generator still at 0: new keys would collide.
        {"PEDIDOS", "2", "***0"},
        // No GEN_ generator: the cell stays empty and the listing goes on.
        {"COMPOSTA", "0", ""},
        {"OCUPACOES", "17", ""},
        {"PROFISSIONAL_CONVENIO", "232", ""},
        {"Itens 2024", "1", ""},
    };
    const QMap<QString, TableListRow> rows = byName(source.tables);
    for (const Expected &e : expected) {
        // A table absent from the listing falls back to a default row here, so it fails on empty
        // cells instead of crashing.
        EXPECT_EQ(rows.value(QString::fromUtf8(e.table)).recordCount, QLatin1String(e.count)) << e.table;
        EXPECT_EQ(rows.value(QString::fromUtf8(e.table)).generatorValue, QLatin1String(e.generator))
            << e.table;
    }
}

// In dialect 1 a quoted table name cannot be written into a statement at all:
// the count of "Itens 2024" fails, which shows whether any per-table
// statement was sent.
TEST_F(SourceSchemaReaderTest, WithoutCountingNoStatementRunsPerTable)
{
    SourceSchemaReader reader(*dados);
    // With counting off the reader returns names only. The size check guards against an empty or
    // cut-short listing before the per-row checks run.
    const QList<TableListRow> names = reader.AbrirTabelaOrigem(applicationBar(QStringLiteral("1")), false);
    ASSERT_GT(names.size(), 25);
    for (const TableListRow &row : names) {
        EXPECT_TRUE(row.recordCount.isEmpty()) << row.name.toStdString();
        EXPECT_TRUE(row.generatorValue.isEmpty()) << row.name.toStdString();
    }
    // The failure comes out of the reader as a FirebirdError, not as an empty cell in the row.
    EXPECT_THROW(reader.AbrirTabelaOrigem(applicationBar(QStringLiteral("1")), true), FirebirdError);
}

// AbrirTabelaDestino opens dados->BancoFirebird as a side effect and counts through it. An invalid
// dialect throws even with counting off, when no per-table statement is sent.
TEST_F(SourceSchemaReaderTest, DestinationIsListedThroughItsOwnConnection)
{
    const QList<TableListRow> rows =
        SourceSchemaReader(*dados).AbrirTabelaDestino(applicationBar(QStringLiteral("3")), true);
    EXPECT_TRUE(dados->BancoFirebird().isOpen());
    EXPECT_EQ(byName(rows).value(QStringLiteral("CLIENTES")).recordCount, QStringLiteral("3"));
    EXPECT_THROW(SourceSchemaReader(*dados).AbrirTabelaDestino(applicationBar(QStringLiteral("x")), false),
                 FirebirdError);
}

class TabelaFireBirdTest : public DesignFixture
{
};

TEST_F(TabelaFireBirdTest, TableWithoutQueryGetsTheThreeLineStatement)
{
    // With no query text the table gets the default three-line SELECT, aliased by the lower-cased
    // table name, and runs it on dados->IBTransaction2.
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), QString());
    ASSERT_TRUE(tabela->isOpen());
    EXPECT_EQ(tabela->selectLines(), (QStringList{"SELECT", "*", "FROM CLIENTES clientes"}));
    EXPECT_EQ(&tabela->rows()->transaction(), &dados->IBTransaction2());

    const QList<ColumnInfo> columns = tabela->columns();
    ASSERT_EQ(columns.size(), 5);
    struct Expected
    {
        const char *name;
        const char *origin;
        bool required;
        int size;
        int displayWidth;
        int typeCode;
    };
    // Size is 0 for non-text types and the declared length for VARCHAR. Display width follows the
    // type: 11 for INTEGER, 10 for DATE and BLOB, and the length for text. NOT NULL columns are
    // required.
    const Expected expected[] = {
        {"ID", "CLIENTES.ID", true, 0, 11, FieldTypeCode::ftInteger},
        {"NOME", "CLIENTES.NOME", true, 60, 60, FieldTypeCode::ftWideString},
        {"CPF", "CLIENTES.CPF", false, 14, 14, FieldTypeCode::ftWideString},
        {"DATANASC", "CLIENTES.DATANASC", false, 0, 10, FieldTypeCode::ftDate},
        {"FOTO", "CLIENTES.FOTO", false, 0, 10, FieldTypeCode::ftBlob},
    };
    for (int i = 0; i < 5; ++i) {
        const ColumnInfo &c = columns.at(i);
        // The reported name is trimmed before comparing, so trailing blanks in it don't fail the
        // check.
        EXPECT_EQ(c.name.trimmed(), QLatin1String(expected[i].name));
        EXPECT_EQ(c.origin(), QLatin1String(expected[i].origin));
        EXPECT_EQ(c.required, expected[i].required) << expected[i].name;
        EXPECT_EQ(c.size, expected[i].size) << expected[i].name;
        EXPECT_EQ(c.displayWidth, expected[i].displayWidth) << expected[i].name;
        EXPECT_EQ(c.typeCode, expected[i].typeCode) << expected[i].name;
    }
}

// Reopening with an unchanged statement keeps the rows and the cursor. After a column is added,
// setting NaoTemNovoCampo to 1 forces a real reopen: the cursor goes back to 0, the flag clears
// and six columns appear.
TEST_F(TabelaFireBirdTest, SameStatementKeepsRowsAndCursorUntilAToolChangedATable)
{
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), QString());
    ASSERT_TRUE(tabela->rows()->moveTo(2));
    EXPECT_EQ(tabela->NaoTemNovoCampo, 0);

    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), QString());
    EXPECT_EQ(tabela->rows()->currentRow(), 2);
    // The stored form of the same statement (as STRINGSQL keeps it) is the same statement.
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), tabela->selectText());
    EXPECT_EQ(tabela->rows()->currentRow(), 2);

    tabela->close();
    application.connection().executeImmediate(QStringLiteral("ALTER TABLE CLIENTES ADD EMAIL VARCHAR(80)"));
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), QString());
    ASSERT_TRUE(tabela->rows()->moveTo(1));
    // Without this flag, the next open of the same statement would keep the old five-column rows.
    tabela->NaoTemNovoCampo = 1;
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), QString());
    EXPECT_EQ(tabela->rows()->currentRow(), 0);
    EXPECT_EQ(tabela->NaoTemNovoCampo, 0);
    EXPECT_EQ(tabela->columns().size(), 6);
}

TEST_F(TabelaFireBirdTest, RejectedStatementLeavesTheDatasetClosedWithoutAMessage)
{
    // The statement uses CRLF line ends. selectLines splits on them and drops the empty line after
    // the final break.
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"),
                                 QStringLiteral("SELECT *\r\nFROM NAOEXISTE\r\n"));
    EXPECT_FALSE(tabela->isOpen());
    EXPECT_TRUE(tabela->columns().isEmpty());
    EXPECT_EQ(tabela->selectLines(), (QStringList{"SELECT *", "FROM NAOEXISTE"}));
    // A rejected statement must not produce a ui message; the dataset is simply left closed.
    EXPECT_TRUE(ui.messages().isEmpty());

    // A name that cannot be written into a statement gives no statement at all.
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES clientes; DELETE FROM CLIENTES"), QString());
    EXPECT_FALSE(tabela->isOpen());
    EXPECT_TRUE(tabela->selectLines().isEmpty());
    // A count still at 3 shows the appended DELETE never ran.
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM CLIENTES")).toInt(), 3);
}

// A name with a space or lower-case letters is double-quoted, and so is its lower-cased alias.
TEST_F(TabelaFireBirdTest, QuotedTableNameIsQuotedWithItsAlias)
{
    tabela->AbrirArquivoFirebird(QStringLiteral("Itens 2024"), QString());
    ASSERT_TRUE(tabela->isOpen());
    EXPECT_EQ(tabela->selectLines().last(), QStringLiteral("FROM \"Itens 2024\" \"itens 2024\""));
}

// External mode reaches the application database at the project's external
// address; the repository's own tables are never designed.
TEST_F(TabelaFireBirdTest, ExternalModeReadsTheProjectsExternalDatabaseAndRefreshesByTheFirstColumn)
{
    // Points the project at the application database through its external address before any table
    // is opened.
    useExternalAddress();
    addPage(QStringLiteral("Relatório"), QStringLiteral("CLIENTES"));
    tabela->Arquivo = QStringLiteral("CLIENTES");
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), QString());
    ASSERT_TRUE(tabela->isOpen());
    EXPECT_EQ(&tabela->rows()->transaction(), &dados->IBTransaction2());
    // In external mode the first column, ID, becomes the key, and the refresh statement selects
    // one row by it.
    EXPECT_EQ(tabela->chavePrimaria(), QStringLiteral("ID"));
    EXPECT_EQ(tabela->origem(), QStringLiteral("CLIENTES"));
    EXPECT_EQ(tabela->refreshStatement(), QStringLiteral("SELECT * FROM CLIENTES WHERE ID = :ID"));

    // PAGINAS, a repository table, must not open in external mode. The reason is kept in openError
    // instead.
    tabela->AbrirArquivoFirebird(QStringLiteral("PAGINAS"), QString());
    EXPECT_FALSE(tabela->isOpen());
    EXPECT_FALSE(tabela->openError().isEmpty());

    setExternalMode(false);
    tabela->AbrirArquivoFirebird(QStringLiteral("CLIENTES"), QString());
    EXPECT_EQ(&tabela->rows()->transaction(), &dados->IBTransaction2());
    // In internal mode the same table opens without a refresh statement.
    EXPECT_TRUE(tabela->refreshStatement().isEmpty());
}

TEST_F(SourceSchemaReaderTest, ExternalModeListsTheTablesOfTheProjectsExternalDatabase)
{
    useExternalAddress();
    // In external mode openProject(false) lists the application database's tables and leaves out
    // repository tables such as PAGINAS.
    const SourceSchemaReader::ProjectSource source = SourceSchemaReader(*dados).openProject(false);
    EXPECT_EQ(source.bar.database, application.path());
    const QMap<QString, TableListRow> rows = byName(source.tables);
    EXPECT_TRUE(rows.contains(QStringLiteral("CLIENTES")));
    EXPECT_FALSE(rows.contains(QStringLiteral("PAGINAS")));
}

} // namespace
