/*
 * Checks the catalogue helpers that turn table, column and generator names into SQL text. Plain
 * identifiers are accepted as they are, other names only when the database catalogue lists them,
 * and those are then quoted in dialect 3. Anything else raises FirebirdError before any statement
 * runs. Further tests cover field type codes, the first primary key column, column existence on a
 * given connection, reading a generator without moving it, foreign key lookup per table and
 * column, and table descriptions.
 */
#include "DesignFixture.h"

#include "design/CatalogueName.h"
#include "design/SourceCatalogue.h"
#include "generation/Global.h"
#include "platform/FieldTypeCode.h"
#include "platform/FirebirdError.h"

namespace {

TEST(CatalogueName, AcceptsOnlyPlainIdentifiers)
{
    struct Case
    {
        const char *name;
        bool valid;
    };
    // Trailing blanks pass because catalogue names are padded. A leading digit or underscore,
    // quotes, separators, comment markers, spaces, non-ASCII letters and line breaks all fail.
    const Case cases[] = {
        {"CLIENTES", true},
        {"clientes", true},
        {"GEN_PEDIDOS", true},
        {"A$B_9", true},
        {"NOME   ", true}, // catalogue padding
        {"", false},
        {"9TABELA", false},
        {"_X", false},
        {"CLIENTES; DROP TABLE CLIENTES", false},
        {"X' OR '1'='1", false},
        {"A--", false},
        {"A/*", false},
        {"\"CLIENTES\"", false},
        {"Itens 2024", false},
        {"AÇÃO", false},
        {"CLIENTES\nWHERE", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CatalogueName::isIdentifier(QString::fromUtf8(c.name)), c.valid) << c.name;
    // 63 characters is the longest name accepted, and one more is refused.
    EXPECT_TRUE(CatalogueName::isIdentifier(QString(63, u'A')));
    EXPECT_FALSE(CatalogueName::isIdentifier(QString(64, u'A')));
}

TEST(CatalogueName, ListedNamesAreQuotedOnlyInDialectThree)
{
    // In dialect 1 a plain name comes back bare. In dialect 3 a name is wrapped in double quotes
    // with its inner quotes doubled, so Itens "2024" becomes "Itens ""2024""".
    EXPECT_EQ(CatalogueName::listed(QStringLiteral("CLIENTES"), 1), QStringLiteral("CLIENTES"));
    EXPECT_EQ(CatalogueName::listed(QStringLiteral("Itens \"2024\""), 3),
              QStringLiteral("\"Itens \"\"2024\"\"\""));
    // Dialect 1 has no quoted identifiers, so a name with a space is refused rather than emitted.
    EXPECT_THROW(CatalogueName::listed(QStringLiteral("Itens 2024"), 1), FirebirdError);
    // identifier throws on any text that is not a plain identifier, here one that would extend a
    // generator call.
    EXPECT_THROW(CatalogueName::identifier(QStringLiteral("GEN_X, 0) FROM RDB$DATABASE --")), FirebirdError);
}

class CatalogueQuestionsTest : public DesignFixture
{
};

TEST_F(CatalogueQuestionsTest, NamesTheCatalogueDoesNotListAreRefusedBeforeAnyStatement)
{
    // Names are checked against this transaction's view of the source catalogue.
    FirebirdTransaction &origem = dados->IBTransaction2();
    // A listed name with a space is quoted for SQL, while tableLiteral returns it unquoted.
    EXPECT_EQ(CatalogueName::table(origem, QStringLiteral("Itens 2024")), QStringLiteral("\"Itens 2024\""));
    EXPECT_EQ(CatalogueName::column(origem, QStringLiteral("Itens 2024"), QStringLiteral("Descrição")),
              QStringLiteral("\"Descrição\""));
    EXPECT_EQ(CatalogueName::tableLiteral(origem, QStringLiteral("Itens 2024")),
              QStringLiteral("Itens 2024"));
    // Each hostile text must fail every helper that takes a name, whether it is passed as the
    // table or as the column.
    for (const char *hostile : {"CLIENTES; DROP TABLE CLIENTES", "CLIENTES WHERE 1=0 UNION SELECT 1 FROM X",
                                "X' OR '1'='1", "CLIENTES --"}) {
        const QString name = QString::fromUtf8(hostile);
        EXPECT_THROW(CatalogueName::table(origem, name), FirebirdError) << hostile;
        EXPECT_THROW(CatalogueName::tableLiteral(origem, name), FirebirdError) << hostile;
        EXPECT_THROW(TipoCampoOrigem(*dados, QStringLiteral("ID"), name), FirebirdError) << hostile;
        EXPECT_THROW(TipoCampoOrigem(*dados, name, QStringLiteral("CLIENTES")), FirebirdError) << hostile;
        EXPECT_THROW(ChavePrimaria(*dados, name), FirebirdError) << hostile;
        EXPECT_THROW(SourceCatalogue(*dados).tableDescription(name), FirebirdError) << hostile;
    }
    EXPECT_THROW(ValorGenerator(*dados, QStringLiteral("GEN_PAGINAS, 1) AS NUMERO FROM RDB$DATABASE --")),
                 FirebirdError);
    // ExisteCampo answers false for an unlisted name instead of throwing.
    EXPECT_EQ(ExisteCampo(&dados->BancoOrigem(), QStringLiteral("CLIENTES' OR '1'='1"), QStringLiteral("ID")),
              false);
    // CLIENTES is still there with its rows.
    EXPECT_EQ(TipoCampoOrigem(*dados, QStringLiteral("ID"), QStringLiteral("CLIENTES")),
              FieldTypeCode::ftInteger);
}

TEST_F(CatalogueQuestionsTest, TipoCampoOrigemReportsTheFieldTypeCode)
{
    struct Case
    {
        const char *column;
        int code;
    };
    const Case cases[] = {
        {"ATIVO", FieldTypeCode::ftWideString}, {"CURTO", FieldTypeCode::ftWideString},
        {"QTD", FieldTypeCode::ftSmallint},     {"ID", FieldTypeCode::ftInteger},
        {"HORARIO", FieldTypeCode::ftTime},     {"CRIADO", FieldTypeCode::ftDateTime},
        {"FIGURA", FieldTypeCode::ftBlob},      {"OBS", FieldTypeCode::ftWideMemo},
        {"VALOR", FieldTypeCode::ftBCD},
    };
    // ATIVO and CURTO both report ftWideString, so different character columns can share one code.
    for (const Case &c : cases)
        EXPECT_EQ(TipoCampoOrigem(*dados, QLatin1String(c.column), QStringLiteral("TIPOS")), c.code)
            << c.column;
    // The table name matches here regardless of case, unlike in ChavePrimaria below.
    EXPECT_EQ(TipoCampoOrigem(*dados, QStringLiteral("DATANASC"), QStringLiteral("clientes")),
              FieldTypeCode::ftDate);
    // An unknown column or table is an error, not an empty result.
    EXPECT_THROW(TipoCampoOrigem(*dados, QStringLiteral("NAOEXISTE"), QStringLiteral("CLIENTES")),
                 FirebirdError);
    EXPECT_THROW(TipoCampoOrigem(*dados, QStringLiteral("ID"), QStringLiteral("NAOEXISTE")), FirebirdError);
}

TEST_F(CatalogueQuestionsTest, ChavePrimariaGivesTheFirstKeyColumnByPosition)
{
    EXPECT_EQ(ChavePrimaria(*dados, QStringLiteral("CLIENTES")), QStringLiteral("ID"));
    // Keyed on (A, B) although B comes first in the table.
    EXPECT_EQ(ChavePrimaria(*dados, QStringLiteral("COMPOSTA")), QStringLiteral("A"));
    // PROFISSIONAL_CONVENIO has a two-column key, and only its first column is returned.
    EXPECT_EQ(ChavePrimaria(*dados, QStringLiteral("PROFISSIONAL_CONVENIO")), QStringLiteral("PROFISSIONAL"));
    EXPECT_EQ(ChavePrimaria(*dados, QStringLiteral("Itens 2024")), QStringLiteral("ID"));
    // Catalogue names are upper case.
    EXPECT_EQ(ChavePrimaria(*dados, QStringLiteral("clientes")), QString());
    application.connection().executeImmediate(QStringLiteral("CREATE TABLE SEMCHAVE (X INTEGER)"));
    // A table without a primary key also gives an empty string rather than an error.
    EXPECT_EQ(ChavePrimaria(*dados, QStringLiteral("SEMCHAVE")), QString());
}

TEST_F(CatalogueQuestionsTest, ExisteCampoAsksTheGivenConnection)
{
    FirebirdConnection &origem = dados->BancoOrigem();
    // Both the table and the column name match regardless of case.
    EXPECT_TRUE(ExisteCampo(&origem, QStringLiteral("clientes"), QStringLiteral("cpf")));
    EXPECT_FALSE(ExisteCampo(&origem, QStringLiteral("CLIENTES"), QStringLiteral("USERVISUALIZADOR")));
    // A null connection and a closed one both answer false rather than throwing.
    EXPECT_FALSE(ExisteCampo(nullptr, QStringLiteral("CLIENTES"), QStringLiteral("CPF")));
    origem.close();
    EXPECT_FALSE(ExisteCampo(&origem, QStringLiteral("CLIENTES"), QStringLiteral("CPF")));
}

TEST_F(CatalogueQuestionsTest, ValorGeneratorReadsWithoutMoving)
{
    repository->executeImmediate(QStringLiteral("SET GENERATOR GEN_PAGINAS TO 41"));
    // Reading twice gives the same value, which shows that the read does not step the generator.
    EXPECT_EQ(ValorGenerator(*dados, QStringLiteral("GEN_PAGINAS")), 41);
    EXPECT_EQ(ValorGenerator(*dados, QStringLiteral("GEN_PAGINAS")), 41);
}

TEST_F(CatalogueQuestionsTest, ForeignKeyProbeFindsEveryShapeOfKey)
{
    SourceCatalogue catalogue(*dados);
    // foreignKeyShapes lists VINCULOS columns together with the table and key each should refer
    // to, or none.
    for (const ForeignKeyShape &c : foreignKeyShapes()) {
        const auto reference = catalogue.foreignKey(QStringLiteral("VINCULOS"), QLatin1String(c.column));
        if (!c.refers()) {
            EXPECT_FALSE(reference.has_value()) << c.column;
            continue;
        }
        ASSERT_TRUE(reference.has_value()) << c.column;
        EXPECT_EQ(reference->table, QLatin1String(c.table)) << c.column;
        EXPECT_EQ(reference->keyColumn, QLatin1String(c.key)) << c.column;
    }
    // A column name as the design dataset reports it, padded.
    EXPECT_EQ(catalogue.foreignKey(QStringLiteral("VINCULOS"), QStringLiteral("DEPOIS   "))->table,
              QStringLiteral("PEDIDOS"));
}

TEST_F(CatalogueQuestionsTest, ForeignKeyProbeIsPerTable)
{
    SourceCatalogue catalogue(*dados);
    const auto reference = catalogue.foreignKey(QStringLiteral("PEDIDOS"), QStringLiteral("CLIENTE"));
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(reference->table, QStringLiteral("CLIENTES"));
    EXPECT_EQ(reference->keyColumn, QStringLiteral("ID"));
    // The lookup is tied to its table: the same column name in another table, or the table name in
    // lower case, finds nothing.
    EXPECT_FALSE(catalogue.foreignKey(QStringLiteral("TIPOS"), QStringLiteral("CLIENTE")).has_value());
    EXPECT_FALSE(catalogue.foreignKey(QStringLiteral("pedidos"), QStringLiteral("CLIENTE")).has_value());
    EXPECT_FALSE(catalogue.foreignKey(QStringLiteral("PEDIDOS"), QStringLiteral("TOTAL")).has_value());
}

TEST_F(CatalogueQuestionsTest, TableDescriptionIsReadAsUtf8)
{
    SourceCatalogue catalogue(*dados);
    EXPECT_EQ(catalogue.tableDescription(QStringLiteral("CLIENTES")),
              QStringLiteral("Cadastro de clientes: relatório e inscrição"));
    // Written through a windows-1252 client from UTF-8 bytes.
    application.connection().executeImmediate(
        QStringLiteral("COMMENT ON TABLE TIPOS IS 'Tipos de situaÃ§Ã£o'"));
    // The stored comment is decoded as UTF-8 when it is read, which gives back the accented text.
    EXPECT_EQ(catalogue.tableDescription(QStringLiteral("TIPOS")), QStringLiteral("Tipos de situação"));
    EXPECT_EQ(
        catalogue.tableDescription(QStringLiteral("OCUPACOES")),
        QStringLiteral("Ocupações da Classificação Brasileira de Ocupações (CBO), com o código como chave"));
    // A table with no comment and a system table both give an empty string.
    EXPECT_EQ(catalogue.tableDescription(QStringLiteral("PEDIDOS")), QString());
    EXPECT_EQ(catalogue.tableDescription(QStringLiteral("RDB$RELATIONS")), QString());
}

} // namespace
