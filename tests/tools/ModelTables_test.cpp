/*
 * Tests copying a table from a configured model database into a target database. The first test
 * checks the three statements built for a table: a CREATE TABLE with the key column first, a
 * generator named after the table, and a trigger that fills the key from that generator, with
 * lines separated by carriage returns. The fixture places MODELO_CLIENTE in one temporary database
 * and writes that database's address into the repository configuration. The tests then follow the
 * path from configuration through conectar, abrir and copiar, and check what is reported when
 * statements fail or the model database is unreachable.
 */
#include "platform/FieldTypeCode.h"
#include "platform/FirebirdError.h"
#include "repository/RulesFixture.h"
#include "support/QtPrinting.h"
#include "support/TemporaryDatabase.h"
#include "tools/ModelTables.h"

namespace {

using namespace FieldTypeCode;

// Builds a column description with only name, type code and size set. Size defaults to 0 for types
// that take none.
ColumnInfo column(const char *name, int typeCode, int size = 0)
{
    ColumnInfo info;
    info.name = QString::fromLatin1(name);
    info.typeCode = typeCode;
    info.size = size;
    return info;
}

struct CopyCase
{
    const char *name;
    QList<ColumnInfo> columns;
    QString table;
    QString trigger;
};

TEST(ModelTablesStatements, KeyFirstColumnsAfterThenGeneratorAndTrigger)
{
    // In every case the key is the first column given. A key named indice, in any letter case,
    // becomes an upper-case INTEGER key even when it was a SMALLINT. Any other key, such as CODIGO
    // VARCHAR(10), keeps its own type. A lone key column has no trailing comma.
    const CopyCase cases[] = {
        {"IndiceOfAnyTypeIsAnIntegerKey",
         {column("indice", ftSmallint), column("NOME", ftString, 60), column("NASC", ftDate)},
         QStringLiteral("CREATE TABLE PACIENTE\r( INDICE INTEGER NOT NULL PRIMARY KEY,\rNOME VARCHAR(60),\rNASC DATE\r);"),
         QStringLiteral("CREATE TRIGGER INS_PACIENTE FOR PACIENTE\rBEFORE INSERT AS\rBEGIN\r"
                        "   NEW.INDICE = GEN_ID( GEN_PACIENTE, 1);\rEND")},
        {"AnotherKeyKeepsItsType",
         {column("CODIGO", ftString, 10), column("NOME", ftString, 60)},
         QStringLiteral("CREATE TABLE PACIENTE\r( CODIGO VARCHAR(10) NOT NULL PRIMARY KEY,\rNOME VARCHAR(60)\r);"),
         QStringLiteral("CREATE TRIGGER INS_PACIENTE FOR PACIENTE\rBEFORE INSERT AS\rBEGIN\r"
                        "   NEW.CODIGO = GEN_ID( GEN_PACIENTE, 1);\rEND")},
        {"TheKeyAloneHasNoTrailingComma",
         {column("ID", ftInteger)},
         QStringLiteral("CREATE TABLE PACIENTE\r( ID INTEGER NOT NULL PRIMARY KEY\r);"),
         QStringLiteral("CREATE TRIGGER INS_PACIENTE FOR PACIENTE\rBEFORE INSERT AS\rBEGIN\r"
                        "   NEW.ID = GEN_ID( GEN_PACIENTE, 1);\rEND")},
    };
    for (const CopyCase &c : cases) {
        const QStringList statements = ModelTables::copyStatements(QStringLiteral("PACIENTE"), c.columns);
        ASSERT_EQ(statements.size(), 3) << c.name;
        EXPECT_EQ(statements.at(0), c.table) << c.name;
        EXPECT_EQ(statements.at(1), QStringLiteral("CREATE GENERATOR GEN_PACIENTE;")) << c.name;
        EXPECT_EQ(statements.at(2), c.trigger) << c.name;
    }
}

// The model database holds MODELO_CLIENTE (INDICE, NOME, NASC); the
// repository's configuration points at it.
class ModelTablesTest : public RulesFixture
{
  protected:
    void SetUp() override
    {
        model.connection().executeImmediate(QStringLiteral(
            "CREATE TABLE MODELO_CLIENTE (INDICE INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), NASC DATE)"));
    }

    void configure(const QString &address)
    {
        // UPDATE OR INSERT matching INDICE keeps a single configuration row with INDICE 1, so
        // calling configure again only replaces MODELOS.
        run(QStringLiteral("UPDATE OR INSERT INTO CONFIGURACAO (INDICE, MODELOS) VALUES (1, :M) MATCHING (INDICE)"),
            {{QStringLiteral("M"), address}});
    }

    RowSet &configuracao() { return dados->rowSet(QStringLiteral("Configuracao")); }

    TemporaryDatabase model{3, QStringLiteral("CONTAINER.FDB")};
    TemporaryDatabase source{3, QStringLiteral("origem.fdb")};
};

TEST_F(ModelTablesTest, NothingConfiguredIsSaidNotGuessed)
{
    // configured() returns no address both when the row is absent and when MODELOS holds only
    // blanks.
    EXPECT_FALSE(ModelTables::configured(configuracao()).has_value());
    configure(QStringLiteral("   "));
    // The row set is closed so that the next call reads the row configure() has just written.
    configuracao().close();
    EXPECT_FALSE(ModelTables::configured(configuracao()).has_value());
}

TEST_F(ModelTablesTest, ACopiedModelTableGetsItsKeysFromItsGenerator)
{
    configure(model.path());
    const std::optional<ConnectionParameters> address = ModelTables::configured(configuracao());
    ASSERT_TRUE(address.has_value());
    ModelTables tables(*address, ui);
    EXPECT_EQ(tables.conectar(), QStringList{QStringLiteral("MODELO_CLIENTE")});
    // A name that is not one of the model's tables, here one carrying a second statement, opens
    // nothing.
    EXPECT_FALSE(tables.abrir(QStringLiteral("OUTRA; DROP TABLE X")).has_value());
    const std::optional<ModelTables::Opened> opened = tables.abrir(QStringLiteral("MODELO_CLIENTE"));
    ASSERT_TRUE(opened.has_value());
    // The select comes back in three parts: the keyword, the columns qualified with a lower-case
    // alias, and the FROM clause naming the table with that alias.
    EXPECT_EQ(opened->statement,
              (QStringList{QStringLiteral("SELECT"),
                           QStringLiteral("modelo_cliente.indice,modelo_cliente.nome,modelo_cliente.nasc"),
                           QStringLiteral("FROM MODELO_CLIENTE modelo_cliente")}));

    EXPECT_TRUE(tables.copiar(QStringLiteral("MODELO_CLIENTE"), opened->columns, source.connection()));
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Final de Copia de Tabela"));
    source.connection().executeImmediate(QStringLiteral("INSERT INTO MODELO_CLIENTE (NOME) VALUES ('Ana')"));
    // The insert leaves INDICE out, so the trigger fills it from GEN_MODELO_CLIENTE, which now
    // stands at 1.
    EXPECT_EQ(source.connection().generatorValue(QStringLiteral("GEN_MODELO_CLIENTE")), 1);

    // Again: every statement fails, each is said, and the end still is.
    const int before = int(ui.messages().size());
    // Table, generator and trigger all exist already, so each CREATE fails with its own message,
    // copiar returns false, and the closing message still follows.
    EXPECT_FALSE(tables.copiar(QStringLiteral("MODELO_CLIENTE"), opened->columns, source.connection()));
    const QStringList said = ui.messages().mid(before);
    ASSERT_EQ(said.size(), 4);
    EXPECT_TRUE(said.at(0).startsWith(QStringLiteral("Erro ao Criar a Tabela MODELO_CLIENTE\rCREATE TABLE")));
    EXPECT_TRUE(said.at(1).startsWith(QStringLiteral("Erro ao criar Generator")));
    EXPECT_TRUE(said.at(2).startsWith(QStringLiteral("Erro ao criar o Trigger")));
    EXPECT_EQ(said.at(3), QStringLiteral("Final de Copia de Tabela"));
}

TEST_F(ModelTablesTest, AnUnreachableModelDatabaseIsSaidInPortuguese)
{
    // Port 1 on the local host is given so that the connection fails.
    configure(QStringLiteral("127.0.0.1/1:/modelos/CONTAINER.FDB"));
    ModelTables tables(*ModelTables::configured(configuracao()), ui);
    // conectar reports the failure with the address it tried, returns an empty list instead of
    // throwing, and leaves the object disconnected.
    EXPECT_TRUE(tables.conectar().isEmpty());
    EXPECT_FALSE(tables.isConnected());
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages().last().startsWith(
        QStringLiteral("Não foi possível conectar ao banco de modelos 127.0.0.1/1:/modelos/CONTAINER.FDB")));
}

} // namespace
