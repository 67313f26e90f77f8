/*
 * Checks the repository schema that RepositorySchema builds and upgrades. It reads the tables,
 * generators, column types and widths back from the Firebird system catalogue, tests the triggers
 * that hand out keys, and follows the versioning kept in the schema's version table.
 * RepositorySchemaTest works on a RepositoryTestDatabase that already holds the shipped schema.
 * SchemaVersioningTest starts from an empty TemporaryDatabase and appends extra numbered scripts,
 * written to a temporary folder, to drive later upgrades, failures and refusals. Queries go
 * through the firstColumn and scalar helpers, each running in its own transaction.
 */
#include "RepositoryTestDatabase.h"

#include "platform/FirebirdError.h"
#include "repository/RepositorySchema.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// What the catalogue says about one column, written the way the DDL is.
QString declaredType(FirebirdConnection &connection, const QString &table, const QString &column,
                     bool *required)
{
    // Joins each column of the table to its domain in RDB$FIELDS, where Firebird keeps the type
    // code, length, precision and scale; the NULL flag on the relation field is 1 for a NOT NULL
    // column.
    FirebirdTransaction transaction(connection);
    FirebirdStatement query(
        transaction,
        QStringLiteral(
            "SELECT F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, "
            "F.RDB$FIELD_SCALE, RF.RDB$NULL_FLAG "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = :TABELA AND RF.RDB$FIELD_NAME = :CAMPO"));
    query.setParameter(QStringLiteral("TABELA"), table);
    query.setParameter(QStringLiteral("CAMPO"), column);
    query.execute();
    // An unknown table or column gives '(missing)' and leaves *required as the caller set it, so
    // the type check fails and names the entry.
    if (!query.next())
        return QStringLiteral("(missing)");
    const int type = query.value(0).toInt();
    const int subType = query.value(1).toInt();
    const int length = query.value(2).toInt();
    const int precision = query.value(3).toInt();
    const int scale = query.value(4).toInt();
    *required = query.value(5).toInt() == 1;
    // Exact numerics are stored as integer types with a positive sub-type, and Firebird keeps
    // their scale negative: NUMERIC(4,1) comes back with scale -1, and -scale prints 1.
    if ((type == 7 || type == 8 || type == 16) && subType > 0)
        return QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale);
    switch (type) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 14:
        // For CHAR and VARCHAR the character length is used rather than the byte length, so the
        // widths match the DDL whatever the character set.
        return QStringLiteral("CHAR(%1)").arg(length);
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(length);
    case 261:
        // Sub-type 1 is a text blob; any other sub-type is reported as binary.
        return subType == 1 ? QStringLiteral("BLOB TEXT") : QStringLiteral("BLOB BINARY");
    default:
        // Codes without a case print their number, so a failed expectation shows what the
        // catalogue held.
        return QStringLiteral("type %1").arg(type);
    }
}

// One expected column: table and column named as the catalogue stores them, the type spelt as
// declaredType prints it, and whether the column is NOT NULL.
struct ColumnCase
{
    const char *table;
    const char *column;
    const char *type;
    bool required;
};

// Widths that differ from table to table, required columns, and the types
// that are easy to get wrong.
const ColumnCase columnCases[] = {
    {"PROJETO", "PROJETO", "INTEGER", true},
    {"PROJETO", "NOME", "VARCHAR(30)", true},
    {"PROJETO", "BANCO", "VARCHAR(60)", false},
    {"PROJETO", "TEMPERATURA", "NUMERIC(4,1)", false},
    {"PROJETO", "THREAD", "SMALLINT", false},
    {"PROJETO", "TIPOCHARSET", "VARCHAR(12)", false},
    {"PROJETO", "CODIGOMENU", "BLOB TEXT", false},
    {"PROJETO", "DATA1", "TIMESTAMP", false},
    {"PROJETO", "IP3", "VARCHAR(45)", false},
    {"SISTEMA", "DESCRICAO", "VARCHAR(60)", true},
    {"PAGINAS", "PAGINACAO", "INTEGER", true},
    {"PAGINAS", "TIPO", "VARCHAR(25)", false},
    {"PAGINAS", "NOMEARQUIVO", "VARCHAR(30)", false},
    {"PAGINAS", "TRAVADO", "CHAR(1)", false},
    {"PAGINAS", "IP1", "VARCHAR(45)", false},
    {"PAGINAS", "VERSAO1", "VARCHAR(20)", false},
    {"TABELAS", "NOME", "VARCHAR(40)", true},
    {"TABELAS", "ORDEM", "SMALLINT", false},
    {"TABELAS", "CAMPOLIGACAO", "VARCHAR(30)", false},
    {"TABELAS", "TIPOGRAFICO", "VARCHAR(40)", false},
    {"TABELAS", "LINHAPAGINA", "SMALLINT", false},
    {"CAMPOS", "TABELA", "INTEGER", true},
    {"CAMPOS", "CAMPO", "VARCHAR(40)", true},
    {"CAMPOS", "TITULO", "VARCHAR(150)", false},
    {"CAMPOS", "TIPO", "VARCHAR(14)", false},
    {"CAMPOS", "TABULACAO", "VARCHAR(1023)", false},
    {"CAMPOS", "GRUPO", "VARCHAR(60)", false},
    {"CAMPOS", "COMPRIMENTOFILTRO", "SMALLINT", false},
    {"CAMPOS", "VALORPADRAO", "VARCHAR(500)", false},
    {"CAMPOS", "FUNCAO", "VARCHAR(8)", false},
    {"CAMPOS", "FONTCOLOR", "VARCHAR(8)", false},
    {"CAMPOS", "ONINPUT", "BLOB TEXT", false},
    {"CAMPOS", "IP1", "VARCHAR(16)", false},
    {"CAMPOS", "IP3", "VARCHAR(45)", false},
    {"MENU", "ITEM", "VARCHAR(60)", true},
    {"MENU", "HORIZONTAL", "INTEGER", true},
    {"MENU", "ITEMSUBMENU", "SMALLINT", false},
    {"MENULATERAL", "ITEM", "SMALLINT", false},
    {"MENUVERTICAL", "ITEM", "VARCHAR(40)", true},
    {"BOTAO", "LINK", "VARCHAR(200)", true},
    {"BOTAO", "LOGO", "BLOB BINARY", false},
    {"BOTAO", "IP1", "VARCHAR(45)", true},
    {"BOTAO", "DATAUSER1", "TIMESTAMP", true},
    {"FUNCOESPADROES", "CHAMADA", "VARCHAR(200)", false},
    {"FUNCOESPADROES", "ARQUIVO", "VARCHAR(30)", true},
    {"JAVASCRIPT", "FUNCAO", "INTEGER", true},
    {"FUNCOES", "DESCRICAO", "VARCHAR(100)", false},
    {"FONTES", "ARQUIVO", "VARCHAR(40)", false},
    {"DEFLINGUAGEM", "PALAVRAD", "VARCHAR(100)", false},
    {"DOMINIOCAMPO", "CAMPO", "VARCHAR(30)", true},
    {"DOMINIOCAMPO", "DISPLAYFORMAT", "VARCHAR(25)", false},
    {"CONFIGURACAO", "INDICE", "INTEGER", true},
    {"CONFIGURACAO", "NETSCAPE", "VARCHAR(100)", false},
    {"USUARIOS", "SENHA", "VARCHAR(128)", false},
    {"USUARIOS", "CPF", "VARCHAR(11)", true},
    {"USUARIOS", "NASCIMENTO", "DATE", true},
    {"USUARIOS", "HORAINICIO", "TIME", false},
    {"USUARIOS", "EMAIL", "VARCHAR(70)", false},
    {"USUARIOS", "ULTIMOPROJETO", "SMALLINT", false},
    {"USUARIOS", "IP1", "VARCHAR(20)", false},
    {"USUARIOS", "FOTO", "BLOB BINARY", false},
    {"PROJETO_USUARIO", "DATAUSER1", "TIMESTAMP", true},
    {"PROJETO_USUARIO", "IP2", "VARCHAR(16)", false},
};

// Each test gets a fresh database on which the constructor of RepositoryTestDatabase has already
// applied the shipped schema.
class RepositorySchemaTest : public ::testing::Test
{
  protected:
    RepositoryTestDatabase db;
    // This reference is initialised from db, which works only because db is declared first and
    // members are initialised in declaration order.
    FirebirdConnection &connection = db.connection();
};

TEST_F(RepositorySchemaTest, CreatesEveryTableAndRecordsVersionOne)
{
    // The list is alphabetical and the comparison is between ordered lists, so tableNames must
    // return the tables in this order; the version table is counted too.
    const QStringList expected{
        "BOTAO",   "CAMPOS",          "CONFIGURACAO",   "DEFLINGUAGEM", "DOMINIOCAMPO",
        "FONTES",  "FUNCOES",         "FUNCOESPADROES", "JAVASCRIPT",   "LINGUAGEM",
        "MENU",    "MENULATERAL",     "MENUVERTICAL",   "PAGINAS",      "PALOMIR_ESQUEMA",
        "PROJETO", "PROJETO_USUARIO", "SISTEMA",        "TABELAS",      "USUARIOS"};
    EXPECT_EQ(connection.tableNames(), expected);
    const int latest = RepositorySchema().latestVersion();
    EXPECT_EQ(RepositorySchema().currentVersion(connection), latest);
    // One row per applied step, so the row count equals the latest version, given that steps are
    // numbered from 1 without gaps.
    EXPECT_EQ(scalar(connection, "SELECT COUNT(*) FROM PALOMIR_ESQUEMA").toInt(), latest);
}

TEST_F(RepositorySchemaTest, CreatesOneGeneratorPerDatabaseKeyedTable)
{
    // RDB$SYSTEM_FLAG 0 keeps only user-defined generators, and TRIM drops the padding of
    // catalogue names.
    const QVariantList names = firstColumn(
        connection, "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 "
                    "ORDER BY RDB$GENERATOR_NAME");
    QStringList actual;
    for (const QVariant &name : names)
        actual << name.toString();
    // SISTEMA and CONFIGURACAO have no generator, and the one for USUARIOS is GEN_USUARIO, not
    // GEN_USUARIOS.
    const QStringList expected{"GEN_BOTAO",     "GEN_CAMPOS",  "GEN_DEFLINGUAGEM",    "GEN_DOMINIOCAMPO",
                               "GEN_FONTES",    "GEN_FUNCOES", "GEN_FUNCOESPADROES",  "GEN_JAVASCRIPT",
                               "GEN_LINGUAGEM", "GEN_MENU",    "GEN_MENULATERAL",     "GEN_MENUVERTICAL",
                               "GEN_PAGINAS",   "GEN_PROJETO", "GEN_PROJETO_USUARIO", "GEN_TABELAS",
                               "GEN_USUARIO"};
    EXPECT_EQ(actual, expected);
}

TEST_F(RepositorySchemaTest, ColumnsHaveTheirDeclaredTypesAndWidths)
{
    for (const ColumnCase &c : columnCases) {
        bool required = false;
        const QString type = declaredType(connection, c.table, c.column, &required);
        // Streaming table and column into the message names the failing entry, since one test
        // walks all the cases.
        EXPECT_EQ(type, QString::fromLatin1(c.type)) << c.table << "." << c.column;
        EXPECT_EQ(required, c.required) << c.table << "." << c.column;
    }
}

TEST_F(RepositorySchemaTest, NewRowsTakeTheirKeyFromTheGeneratorAlsoOverAPlaceholder)
{
    // Placeholders are what the editors show before the post; any other key
    // given with the row is kept.
    connection.executeImmediate("INSERT INTO CAMPOS (INDICE, PROJETO, PAGINA, TABELA, CAMPO) "
                                "VALUES (999999, 1, 1, 1, 'NOME')");
    connection.executeImmediate("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO) VALUES (1, 1, 1, 'ID')");
    // The explicit 999999 is taken as a placeholder and replaced by the generator's 1, the row
    // sent without a key gets 2, and the generator is left at 2.
    EXPECT_EQ(firstColumn(connection, "SELECT INDICE FROM CAMPOS ORDER BY INDICE"), (QVariantList{1, 2}));
    EXPECT_EQ(connection.generatorValue("GEN_CAMPOS"), 2);

    connection.executeImmediate("INSERT INTO USUARIOS (ID, CPF, NASCIMENTO, CIDADE, BAIRRO) "
                                "VALUES (9999, '', CURRENT_DATE, '', '')");
    connection.executeImmediate("INSERT INTO USUARIOS (ID, CPF, NASCIMENTO, CIDADE, BAIRRO) "
                                "VALUES (42, '', CURRENT_DATE, '', '')");
    // For USUARIOS 9999 is the placeholder and becomes 1, while 42 is not a placeholder and is
    // stored as given.
    EXPECT_EQ(firstColumn(connection, "SELECT ID FROM USUARIOS ORDER BY ID"), (QVariantList{1, 42}));

    connection.executeImmediate("INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO, USER1, DATAUSER1) "
                                "VALUES (99999, 1, 1, 1, CURRENT_TIMESTAMP)");
    // PROJETO_USUARIO has its own placeholder, 99999, which likewise becomes the generator's first
    // value, 1.
    EXPECT_EQ(scalar(connection, "SELECT ID FROM PROJETO_USUARIO").toInt(), 1);

    connection.executeImmediate("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (7, 1, 'Vendas')");
    // SISTEMA has no generator, so its key 7 is stored exactly as typed.
    EXPECT_EQ(scalar(connection, "SELECT INDICE FROM SISTEMA").toInt(), 7);
}

TEST_F(RepositorySchemaTest, ABlankFieldGroupIsStoredAsNoGroup)
{
    connection.executeImmediate("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, GRUPO) "
                                "VALUES (1, 1, 1, 'A', '   ')");
    connection.executeImmediate("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, GRUPO) "
                                "VALUES (1, 1, 1, 'B', '01Dados')");
    connection.executeImmediate("UPDATE CAMPOS SET GRUPO = '' WHERE CAMPO = 'B'");
    // A GRUPO of only spaces on insert and an empty GRUPO set by update both end up NULL, so blank
    // is judged the same way on both events.
    EXPECT_EQ(scalar(connection, "SELECT COUNT(*) FROM CAMPOS WHERE GRUPO IS NULL").toInt(), 2);
}

// --- versioning ------------------------------------------------------------

class SchemaVersioningTest : public ::testing::Test
{
  protected:
    // The shipped steps followed by steps that exist only for these tests,
    // numbered 2, 3...
    RepositorySchema withLaterSteps(const QStringList &texts)
    {
        // Extra steps take the numbers right after the shipped ones, since RepositorySchema
        // refuses gaps in the numbering.
        QList<RepositorySchemaStep> steps = RepositorySchema::shippedSteps();
        for (const QString &text : texts) {
            const int version = int(steps.size()) + 1;
            const QString path = scripts.filePath(QStringLiteral("repository_v%1.sql").arg(version));
            // The QFile is destroyed at the end of each pass, which closes and flushes the script
            // before any upgrade reads it.
            QFile file(path);
            // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning
            // void; a failed open is still reported.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
            steps.append({version, path});
        }
        return RepositorySchema(steps);
    }

    QTemporaryDir scripts;
    // A plain empty database rather than a RepositoryTestDatabase, so tests can start at version 0
    // or from a state built by hand.
    TemporaryDatabase db;
    FirebirdConnection &connection = db.connection();
};

TEST_F(SchemaVersioningTest, UpgradeAppliesOnlyMissingStepsAndKeepsRows)
{
    const RepositorySchema shipped;
    const int latest = shipped.latestVersion();
    // A database without the version table reads as version 0.
    EXPECT_EQ(shipped.currentVersion(connection), 0);
    // upgrade returns how many steps it applied, which on an empty database is every shipped step.
    EXPECT_EQ(shipped.upgrade(connection), latest);
    connection.executeImmediate("INSERT INTO PROJETO (NOME) VALUES ('Clínica')");

    // Nothing is missing, so no step runs and the row inserted above stays.
    EXPECT_EQ(shipped.upgrade(connection), 0);

    // Firebird does not let a statement use a column added earlier in the
    // same transaction: adding a column and filling it are two steps.
    const RepositorySchema next =
        withLaterSteps({QStringLiteral("ALTER TABLE PROJETO ADD OBSERVACAO VARCHAR(40);\n"),
                        QStringLiteral("UPDATE PROJETO SET OBSERVACAO = 'migrado';\n")});
    EXPECT_EQ(next.latestVersion(), latest + 2);
    // Only the two added steps run; each step commits on its own, which lets the second one fill
    // the column the first one added.
    EXPECT_EQ(next.upgrade(connection), 2);
    EXPECT_EQ(next.currentVersion(connection), latest + 2);
    EXPECT_EQ(scalar(connection, "SELECT NOME || '/' || OBSERVACAO FROM PROJETO").toString(),
              QStringLiteral("Clínica/migrado"));
    EXPECT_EQ(next.upgrade(connection), 0);
    QVariantList versions;
    for (int version = 1; version <= latest + 2; ++version)
        versions << version;
    // Every version from 1 to the newest has exactly one row, the two added versions included.
    EXPECT_EQ(firstColumn(connection, "SELECT VERSAO FROM PALOMIR_ESQUEMA ORDER BY VERSAO"), versions);
}

// Older field builders gave every memo TAMANHO 6, which the generated forms
// took as the most characters of the text; the upgrade gives those memos no
// limit and leaves every other length alone.
TEST_F(SchemaVersioningTest, UpgradeMendsTheMemoFieldsCutAtSixCharacters)
{
    // Applies only the first shipped step, leaving a version-1 repository where the old memo
    // lengths can be planted before the later steps run.
    RepositorySchema({RepositorySchema::shippedSteps().first()}).upgrade(connection);
    struct Field
    {
        const char *campo;
        const char *tipo;
        int tamanho;
        // Worked cases: OBSERVACAO and ANOTACAO, memo kinds of length 6, must become 0, while
        // EVOLUCAO, a memo of 4000, and SIGLA, a text of 6, keep their lengths, so both the type
        // and the length decide.
        int expected;
    } const fields[] = {
        {"OBSERVACAO", "MEMO", 6, 0},
        {"ANOTACAO", "MEMOFORMATADO", 6, 0},
        {"EVOLUCAO", "MEMO", 4000, 4000},
        {"SIGLA", "TEXTO", 6, 6},
    };
    for (const Field &field : fields)
        connection.executeImmediate(QStringLiteral("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, TIPO, "
                                                   "TAMANHO) VALUES (1, 1, 1, '%1', '%2', %3)")
                                        .arg(QLatin1String(field.campo), QLatin1String(field.tipo))
                                        .arg(field.tamanho));
    // Runs every shipped step after the first; at least one must apply for the mend to take place.
    EXPECT_GT(RepositorySchema().upgrade(connection), 0);
    for (const Field &field : fields)
        EXPECT_EQ(scalar(connection, QStringLiteral("SELECT TAMANHO FROM CAMPOS WHERE CAMPO = '%1'")
                                         .arg(QLatin1String(field.campo)))
                      .toInt(),
                  field.expected)
            << field.campo;
}

TEST_F(SchemaVersioningTest, AFailingStepLeavesTheRepositoryAtTheVersionBefore)
{
    RepositorySchema().upgrade(connection);
    connection.executeImmediate("INSERT INTO PROJETO (NOME) VALUES ('Estoque')");
    const RepositorySchema broken =
        withLaterSteps({QStringLiteral("ALTER TABLE PROJETO ADD OBSERVACAO VARCHAR(40);\n"
                                       "\n"
                                       "UPDATE PROJETO SET NOME = NULL;\n")});
    try {
        broken.upgrade(connection);
        FAIL() << "the broken step was applied";
    } catch (const FirebirdError &error) {
        // The reported line counts the blank line too, and the same number prefixes the message.
        EXPECT_EQ(error.line(), 3);
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Linha 3: "))) << error.message().toStdString();
    }
    // No version row was written for the failed step, so the version stays at the shipped latest.
    EXPECT_EQ(broken.currentVersion(connection), RepositorySchema().latestVersion());
    EXPECT_EQ(scalar(connection,
                     "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PROJETO' "
                     "AND RDB$FIELD_NAME = 'OBSERVACAO'")
                  .toInt(),
              0);
    EXPECT_EQ(scalar(connection, "SELECT NOME FROM PROJETO").toString(), QStringLiteral("Estoque"));
}

TEST_F(SchemaVersioningTest, ADatabaseWithTablesButNoVersionIsLeftAlone)
{
    // A table with no version table makes the database look like something other than a
    // repository; upgrade must throw rather than build on it.
    connection.executeImmediate("CREATE TABLE PROJETO (PROJETO INTEGER)");
    EXPECT_THROW(RepositorySchema().upgrade(connection), FirebirdError);
    // Nothing was added: PROJETO is still the only table.
    EXPECT_EQ(connection.tableNames(), QStringList{"PROJETO"});
}

TEST_F(SchemaVersioningTest, ARepositoryNewerThanTheProgramIsRefused)
{
    // Brings the database one version past the shipped schema, which the shipped RepositorySchema
    // must then refuse both to read and to upgrade.
    withLaterSteps({QStringLiteral("ALTER TABLE PROJETO ADD OBSERVACAO VARCHAR(40);\n")}).upgrade(connection);
    EXPECT_THROW(RepositorySchema().currentVersion(connection), FirebirdError);
    EXPECT_THROW(RepositorySchema().upgrade(connection), FirebirdError);
}

TEST_F(SchemaVersioningTest, AStepThatWouldCommitHalfWayIsRefused)
{
    RepositorySchema().upgrade(connection);
    const RepositorySchema committing =
        withLaterSteps({QStringLiteral("ALTER TABLE PROJETO ADD OBSERVACAO VARCHAR(40);\nCOMMIT;\n")});
    EXPECT_THROW(committing.upgrade(connection), FirebirdError);
    EXPECT_EQ(committing.currentVersion(connection), RepositorySchema().latestVersion());
}

TEST(RepositorySchemaSteps, MustBeNumberedFromOneWithoutGaps)
{
    // Steps must start at 1 and follow one another, so a lone step 2, or step 1 followed by step
    // 3, throws as soon as the schema is constructed.
    EXPECT_THROW(RepositorySchema({{2, QStringLiteral("x.sql")}}), std::invalid_argument);
    EXPECT_THROW(RepositorySchema({{1, QStringLiteral("a.sql")}, {3, QStringLiteral("b.sql")}}),
                 std::invalid_argument);
}

TEST(RepositorySchemaCreate, MakesADialectThreeUtf8RepositoryFile)
{
    QTemporaryDir folder;
    // The file does not exist yet; create must make it and then apply every step.
    FirebirdConnection connection(ConnectionParameters(folder.filePath(QStringLiteral("PROJETOS.FDB")), 1,
                                                       QStringLiteral("SYSDBA"), QString()));
    RepositorySchema().create(connection);
    // The MON$ tables report the properties of the attached database: it must be dialect 3 and use
    // the schema's page size.
    EXPECT_EQ(scalar(connection, "SELECT MON$SQL_DIALECT FROM MON$DATABASE").toInt(), 3);
    EXPECT_EQ(scalar(connection, "SELECT MON$PAGE_SIZE FROM MON$DATABASE").toInt(),
              RepositorySchema::pageSize);
    // RDB$DATABASE holds the default character set, padded like all catalogue names, hence the
    // TRIM.
    EXPECT_EQ(scalar(connection, "SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE").toString(),
              QStringLiteral("UTF8"));
    EXPECT_EQ(RepositorySchema().currentVersion(connection), RepositorySchema().latestVersion());
}

} // namespace
