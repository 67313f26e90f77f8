/*
 * Tests TableTransfer, which copies rows from a source table into a destination table following a
 * TransferMapping built from both tables' columns. TransferDatabases creates the two embedded
 * databases once per suite. Every case creates its own O_-prefixed source table and D_-prefixed
 * destination table so the cases can share the databases. Each run returns a Result whose counters
 * (read, written, refused, notFound, countAfter), flags (countChecked, cancelled) and log lines
 * are what the cases check. Options carries the table names, the key and, per case, the batch
 * size, generator or mode.
 */
#include "design/transfer/TableTransfer.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/SqlScript.h"
#include "support/QtPrinting.h"
#include "support/TemporaryDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two embedded databases shared by the cases of this file: the source and
// the destination of every transfer, each case on tables of its own.
class TransferDatabases : public ::testing::Test
{
  protected:
    // Runs once before the suite's first case. Tables made by one case stay in the databases for
    // later cases, which is why table names never repeat.
    static void SetUpTestSuite()
    {
        s_source = std::make_unique<TemporaryDatabase>(3, QStringLiteral("origem.fdb"));
        s_destination = std::make_unique<TemporaryDatabase>(3, QStringLiteral("destino.fdb"));
    }
    static void TearDownTestSuite()
    {
        // Resetting the pointers destroys both TemporaryDatabase objects after the last case.
        s_source.reset();
        s_destination.reset();
    }

    static FirebirdConnection &source() { return s_source->connection(); }
    static FirebirdConnection &destination() { return s_destination->connection(); }

    // Describes a table's columns by preparing SELECT * in a short-lived transaction. The table
    // name is concatenated as given, so it must be a plain identifier.
    static QList<ColumnInfo> columnsOf(FirebirdConnection &connection, const QString &table)
    {
        FirebirdTransaction transaction(connection);
        FirebirdStatement statement(transaction, QStringLiteral("SELECT * FROM ") + table);
        return statement.columns();
    }

    // Builds the default mapping from the source and destination column lists. Cases then edit its
    // rows before running.
    static TransferMapping mappingFor(const QString &sourceTable, const QString &destinationTable)
    {
        return TransferMapping::build(columnsOf(source(), sourceTable), columnsOf(destination(), destinationTable));
    }

    // Reads every row of the select into a list of values in column order. The transaction ends
    // when the function returns.
    static QList<QVariantList> rows(FirebirdConnection &connection, const QString &select)
    {
        QList<QVariantList> result;
        FirebirdTransaction transaction(connection);
        FirebirdStatement statement(transaction, select);
        statement.execute();
        while (statement.next()) {
            QVariantList row;
            for (int i = 0; i < statement.columnCount(); ++i)
                row << statement.value(i);
            result << row;
        }
        return result;
    }

    // Every table in these cases has ID as its primary key, so the key is fixed to ID. The other
    // options keep their defaults unless a case sets them.
    static TableTransfer::Options options(const QString &from, const QString &to)
    {
        TableTransfer::Options o;
        o.sourceTable = from;
        o.destinationTable = to;
        o.key = QStringLiteral("ID");
        return o;
    }

    // Inline statics give the fixture its storage without a separate out-of-class definition.
    static inline std::unique_ptr<TemporaryDatabase> s_source;
    static inline std::unique_ptr<TemporaryDatabase> s_destination;
};

// --- one column of a source type into one of a destination type -----------------

struct TypePair
{
    // Used both as the suffix of the two table names and as the generated test name.
    const char *name;
    const char *sourceType;
    const char *value; // SQL literal inserted at the source
    const char *destinationType;
    QVariant expected; // what the destination holds; invalid: the row is refused
    const char *refusal = ""; // part of the logged reason
    const char *casas = "";   // "Casas Decimais" of the destination column
    const char *padrao = "";  // "Padrão p/ null"
};

// Runs the same case once for each TypePair listed below.
class TransferTypePairs : public TransferDatabases, public ::testing::WithParamInterface<TypePair>
{
};

TEST_P(TransferTypePairs, CopiesWhatFitsAndRefusesWhatWouldLoseData)
{
    const TypePair &c = GetParam();
    // Table names are upper-cased so the unquoted names used in the SQL match the names stored in
    // the catalog.
    const QString from = QStringLiteral("O_%1").arg(c.name).toUpper();
    const QString to = QStringLiteral("D_%1").arg(c.name).toUpper();
    source().executeImmediate(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, V %2)")
                                  .arg(from, QString::fromLatin1(c.sourceType)));
    source().executeImmediate(
        QStringLiteral("INSERT INTO %1 (ID, V) VALUES (1, %2)").arg(from, QString::fromUtf8(c.value)));
    destination().executeImmediate(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, V %2)")
                                       .arg(to, QString::fromLatin1(c.destinationType)));
    TransferMapping mapping = mappingFor(from, to);
    // Destination row 1 is V, because the mapping follows the column order ID, V.
    mapping.destination[1].casas = QString::fromLatin1(c.casas);
    mapping.destination[1].padrao = QString::fromUtf8(c.padrao);

    const TableTransfer::Result result = TableTransfer(source(), destination()).run(mapping, options(from, to));

    EXPECT_EQ(result.read, 1);
    EXPECT_TRUE(result.countChecked);
    const QList<QVariantList> copied = rows(destination(), QStringLiteral("SELECT V FROM ") + to);
    // An invalid expected value means the row must be refused. Its one log line must name the
    // destination table, source row 1 and the reason.
    if (!c.expected.isValid()) {
        EXPECT_EQ(result.refused, 1);
        EXPECT_TRUE(copied.isEmpty());
        ASSERT_EQ(result.log.size(), 1);
        EXPECT_TRUE(result.log.first().contains(to)) << result.log.first().toStdString();
        EXPECT_TRUE(result.log.first().contains(QStringLiteral("linha de origem 1"))) << result.log.first().toStdString();
        EXPECT_TRUE(result.log.first().contains(QString::fromUtf8(c.refusal))) << result.log.first().toStdString();
    } else {
        EXPECT_EQ(result.refused, 0) << result.log.join(u'\n').toStdString();
        ASSERT_EQ(copied.size(), 1);
        // Compared as text, so the expected string must match how the destination value reads back
        // through toString.
        EXPECT_EQ(copied.first().first().toString(), c.expected.toString());
    }
}

// Worked examples: '  abc  ' is trimmed to 'abc' and fits VARCHAR(5), while 'abcdefgh' has 8
// characters and is refused. 'ação' fits VARCHAR(4), so lengths count characters. 3.14159 with
// casas "2" becomes 3.14. NULL with padrao "0" becomes 0. A DATE needs 10 characters, more than
// VARCHAR(8) allows. TRUE and FALSE become V and F in CHAR(1). The lambda names each instance
// after its name field.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TransferTypePairs,
    ::testing::Values(
        TypePair{"texto_cabe", "VARCHAR(20)", "'  abc  '", "VARCHAR(5)", QStringLiteral("abc")},
        TypePair{"texto_longo", "VARCHAR(20)", "'abcdefgh'", "VARCHAR(5)", QVariant(), "8 caracteres"},
        TypePair{"texto_vazio_padrao", "VARCHAR(20)", "''", "VARCHAR(5)", QStringLiteral("N/D"), "", "", "N/D"},
        TypePair{"texto_acentuado_cabe", "VARCHAR(20)", "'ação'", "VARCHAR(4)", QStringLiteral("ação")},
        TypePair{"texto_acentuado_longo", "VARCHAR(20)", "'ações!'", "VARCHAR(4)", QVariant(), "6 caracteres"},
        TypePair{"texto_numero", "VARCHAR(20)", "'42'", "INTEGER", QStringLiteral("42")},
        TypePair{"texto_nao_numero", "VARCHAR(20)", "'12a'", "INTEGER", QVariant(), "não é um número"},
        TypePair{"inteiro_smallint", "INTEGER", "123", "SMALLINT", QStringLiteral("123")},
        TypePair{"inteiro_em_numeric", "INTEGER", "12", "NUMERIC(9,2)", QStringLiteral("12")},
        TypePair{"inteiro_estoura_smallint", "INTEGER", "70000", "SMALLINT", QVariant(), "fora do intervalo"},
        TypePair{"bigint_estoura_integer", "BIGINT", "5000000000", "INTEGER", QVariant(), "fora do intervalo"},
        TypePair{"fracao_em_inteiro", "DOUBLE PRECISION", "3.5", "INTEGER", QVariant(), "casas decimais"},
        TypePair{"float_arredondado", "DOUBLE PRECISION", "3.14159", "DOUBLE PRECISION", QStringLiteral("3.14"),
                 "", "2"},
        TypePair{"float_vazio_padrao", "DOUBLE PRECISION", "NULL", "DOUBLE PRECISION", QStringLiteral("0"), "", "",
                 "0"},
        TypePair{"numeric_escala_maior", "NUMERIC(18,4)", "12.3456", "NUMERIC(9,2)", QVariant(), "mais de 2"},
        TypePair{"numeric_cabe", "NUMERIC(18,2)", "12.34", "NUMERIC(9,2)", QStringLiteral("12.34")},
        TypePair{"numeric_estoura", "NUMERIC(18,2)", "123456789.5", "NUMERIC(4,1)", QVariant(), "fora do intervalo"},
        TypePair{"data", "DATE", "'2024-02-29'", "DATE", QStringLiteral("2024-02-29")},
        TypePair{"data_em_texto_curto", "DATE", "'2024-02-29'", "VARCHAR(8)", QVariant(), "10 caracteres"},
        TypePair{"booleano_em_char", "BOOLEAN", "TRUE", "CHAR(1)", QStringLiteral("V")},
        TypePair{"booleano_falso", "BOOLEAN", "FALSE", "CHAR(1)", QStringLiteral("F")},
        TypePair{"blob_texto", "BLOB SUB_TYPE 1", "'um texto longo em blob'", "BLOB SUB_TYPE 1",
                 QStringLiteral("um texto longo em blob")}),
    [](const ::testing::TestParamInfo<TypePair> &info) { return std::string(info.param.name); });

// Values a double cannot carry arrive digit for digit.
TEST_F(TransferDatabases, LargeNumbersAndFineTimestampsArriveExactly)
{
    // 1234567890123456.78 has 18 significant digits, more than a double holds exactly. The
    // timestamp carries ten-thousandths of a second.
    source().executeImmediate(QStringLiteral(
        "CREATE TABLE O_EXATO (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(18,2), MOMENTO TIMESTAMP)"));
    source().executeImmediate(QStringLiteral(
        "INSERT INTO O_EXATO VALUES (1, 1234567890123456.78, TIMESTAMP '2024-01-02 03:04:05.1234')"));
    destination().executeImmediate(QStringLiteral(
        "CREATE TABLE D_EXATO (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(18,2), MOMENTO TIMESTAMP)"));
    const TableTransfer::Result result =
        TableTransfer(source(), destination())
            .run(mappingFor(QStringLiteral("O_EXATO"), QStringLiteral("D_EXATO")),
                 options(QStringLiteral("O_EXATO"), QStringLiteral("D_EXATO")));
    ASSERT_EQ(result.written, 1) << result.log.join(u'\n').toStdString();
    // Casting to VARCHAR on the server compares the stored values as Firebird writes them, not
    // after a client-side conversion.
    const QList<QVariantList> copied =
        rows(destination(), QStringLiteral("SELECT CAST(VALOR AS VARCHAR(30)), CAST(MOMENTO AS VARCHAR(30)) "
                                           "FROM D_EXATO"));
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.first().at(0).toString(), QStringLiteral("1234567890123456.78"));
    EXPECT_EQ(copied.first().at(1).toString(), QStringLiteral("2024-01-02 03:04:05.1234"));
}

// --- batches --------------------------------------------------------------------------

TEST_F(TransferDatabases, ARefusedRowUndoesOnlyItsBatchAttemptAndTheOthersGoOn)
{
    source().executeImmediate(QStringLiteral("CREATE TABLE O_LOTE (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)"));
    // The EXECUTE BLOCK inserts rows 1 to 10 with N equal to ID. SET TERM changes the terminator
    // so the block's inner semicolons don't end the statement.
    SqlScript(source()).execute(QStringLiteral(
        "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10) DO BEGIN "
        "INSERT INTO O_LOTE VALUES (:I, :I); I = I + 1; END END^\nSET TERM ; ^"));
    // The destination refuses N = 7 itself, past every check of ours.
    destination().executeImmediate(QStringLiteral(
        "CREATE TABLE D_LOTE (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER CHECK (N <> 7))"));
    TableTransfer::Options o = options(QStringLiteral("O_LOTE"), QStringLiteral("D_LOTE"));
    // With batches of 4, the ten rows fall into 1–4, 5–8 and 9–10, so row 7 fails inside the
    // second batch.
    o.batchSize = 4;
    const TableTransfer::Result result =
        TableTransfer(source(), destination()).run(mappingFor(QStringLiteral("O_LOTE"), QStringLiteral("D_LOTE")), o);
    EXPECT_EQ(result.read, 10);
    EXPECT_EQ(result.written, 9);
    EXPECT_EQ(result.refused, 1);
    EXPECT_TRUE(result.countChecked);
    // countAfter is the destination's row count after the run. It matches written because nothing
    // else writes to D_LOTE.
    EXPECT_EQ(result.countAfter, 9);
    ASSERT_EQ(result.log.size(), 1);
    // The log line names the table and the source line, then gives the database's own reason.
    EXPECT_TRUE(result.log.first().startsWith(
        QStringLiteral("Erro ao importar registro: tabela D_LOTE, linha de origem 7: ")))
        << result.log.first().toStdString();
    // Rows 5 and 6, written before 7 failed in the same batch, are there once:
    // a second write would have broken the key.
    const QList<QVariantList> ids = rows(destination(), QStringLiteral("SELECT ID FROM D_LOTE ORDER BY ID"));
    QStringList list;
    for (const QVariantList &row : ids)
        list << row.first().toString();
    EXPECT_EQ(list.join(u','), QStringLiteral("1,2,3,4,5,6,8,9,10"));
}

TEST_F(TransferDatabases, CancelLeavesTheRunningBatchOut)
{
    source().executeImmediate(QStringLiteral("CREATE TABLE O_CANCELA (ID INTEGER NOT NULL PRIMARY KEY)"));
    SqlScript(source()).execute(QStringLiteral(
        "SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000) DO BEGIN "
        "INSERT INTO O_CANCELA VALUES (:I); I = I + 1; END END^\nSET TERM ; ^"));
    destination().executeImmediate(QStringLiteral("CREATE TABLE D_CANCELA (ID INTEGER NOT NULL PRIMARY KEY)"));
    TableTransfer::Options o = options(QStringLiteral("O_CANCELA"), QStringLiteral("D_CANCELA"));
    // With 1000 rows and batches of 300, the batches are 1–300, 301–600 and so on.
    o.batchSize = 300;
    const TableTransfer::Result result = TableTransfer(source(), destination())
                                             .run(mappingFor(QStringLiteral("O_CANCELA"), QStringLiteral("D_CANCELA")),
                                                  o, [](qint64 read) { return read < 512; });
    EXPECT_TRUE(result.cancelled);
    // Batches of 300: the first one went in, the second was under way.
    EXPECT_EQ(result.written, 300);
    EXPECT_EQ(result.countAfter, 300);
    // Even a cancelled run still counts the destination rows afterwards.
    EXPECT_TRUE(result.countChecked);
}

// --- the grids' rules --------------------------------------------------------------

TEST_F(TransferDatabases, UnmappedColumnsTakeTheirDefaultsAndStampsAreFilled)
{
    source().executeImmediate(QStringLiteral("CREATE TABLE O_MAPA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
                                             "SEGREDO VARCHAR(20))"));
    source().executeImmediate(QStringLiteral("INSERT INTO O_MAPA VALUES (1, 'Ana', 'x')"));
    destination().executeImmediate(QStringLiteral(
        "CREATE TABLE D_MAPA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), SEGREDO VARCHAR(20), "
        "QTD INTEGER NOT NULL, USER1 INTEGER, VERSAO1 VARCHAR(30))"));
    // The destination has six columns against the source's three, so the counts differ. Unmapped
    // columns get their Ordem and Padrão values from the build.
    TransferMapping mapping = mappingFor(QStringLiteral("O_MAPA"), QStringLiteral("D_MAPA"));
    ASSERT_EQ(mapping.destination.size(), 6);
    EXPECT_TRUE(mapping.differentColumnCounts());
    EXPECT_EQ(mapping.keyColumn(), QStringLiteral("ID"));
    // QTD is NOT NULL with no source column, so it gets Ordem "0" and Padrão "0".
    EXPECT_EQ(mapping.destination.at(3).ordem, QStringLiteral("0"));
    EXPECT_EQ(mapping.destination.at(3).padrao, QStringLiteral("0"));
    // USER1 gets Ordem "+". The row read back below shows it filled with 1, and VERSAO1 with
    // "Importado...".
    EXPECT_EQ(mapping.destination.at(4).ordem, QStringLiteral("+"));
    // A source column with Ordem "0" is not copied.
    mapping.source[2].ordem = QStringLiteral("0");

    const TableTransfer::Result result = TableTransfer(source(), destination())
                                             .run(mapping, options(QStringLiteral("O_MAPA"), QStringLiteral("D_MAPA")));
    ASSERT_EQ(result.written, 1) << result.log.join(u'\n').toStdString();
    const QList<QVariantList> copied =
        rows(destination(), QStringLiteral("SELECT ID, NOME, SEGREDO, QTD, USER1, VERSAO1 FROM D_MAPA"));
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.first().at(1).toString(), QStringLiteral("Ana"));
    // SEGREDO arrives null because its source row was switched off above.
    EXPECT_TRUE(copied.first().at(2).isNull());
    EXPECT_EQ(copied.first().at(3).toInt(), 0);
    EXPECT_EQ(copied.first().at(4).toInt(), 1);
    EXPECT_EQ(copied.first().at(5).toString(), QStringLiteral("Importado..."));
}

TEST_F(TransferDatabases, KeysComeFromTheSourceWithTheTriggerOffAndTheGeneratorFollows)
{
    source().executeImmediate(QStringLiteral("CREATE TABLE O_CHAVE (ID INTEGER NOT NULL PRIMARY KEY, N VARCHAR(5))"));
    // Source keys 10, 20 and 35 are not consecutive, so values produced by the trigger would show
    // up as different keys.
    for (int id : {10, 20, 35})
        source().executeImmediate(QStringLiteral("INSERT INTO O_CHAVE VALUES (%1, 'x')").arg(id));
    SqlScript(destination()).execute(QStringLiteral(
        "CREATE TABLE D_CHAVE (ID INTEGER NOT NULL PRIMARY KEY, N VARCHAR(5));\n"
        "CREATE GENERATOR GEN_D_CHAVE;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER INS_D_CHAVE FOR D_CHAVE BEFORE INSERT AS BEGIN NEW.ID = GEN_ID(GEN_D_CHAVE, 1); END^\n"
        "SET TERM ; ^"));
    TableTransfer::Options o = options(QStringLiteral("O_CHAVE"), QStringLiteral("D_CHAVE"));
    // Naming the generator lets the transfer move GEN_D_CHAVE up to the highest copied key.
    o.generator = QStringLiteral("GEN_D_CHAVE");
    const TableTransfer::Result result = TableTransfer(source(), destination())
                                             .run(mappingFor(QStringLiteral("O_CHAVE"), QStringLiteral("D_CHAVE")), o);
    EXPECT_EQ(result.written, 3) << result.log.join(u'\n').toStdString();
    const QList<QVariantList> ids = rows(destination(), QStringLiteral("SELECT ID FROM D_CHAVE ORDER BY ID"));
    ASSERT_EQ(ids.size(), 3);
    // The trigger sets NEW.ID unconditionally. Reading back 35, not 3, shows it was inactive
    // during the copy.
    EXPECT_EQ(ids.at(2).first().toInt(), 35);
    // At 35, the next GEN_ID step gives 36 and doesn't collide with a copied key.
    EXPECT_EQ(destination().generatorValue(QStringLiteral("GEN_D_CHAVE")), 35);
    const QList<QVariantList> inactive = rows(
        destination(), QStringLiteral("SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'INS_D_CHAVE'"));
    ASSERT_EQ(inactive.size(), 1);
    // A value of 0 shows the trigger is active again after the run.
    EXPECT_EQ(inactive.first().first().toInt(), 0);
}

TEST_F(TransferDatabases, UpdateWritesTheRowsThatShareTheKey)
{
    source().executeImmediate(QStringLiteral("CREATE TABLE O_ATUALIZA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(9))"));
    source().executeImmediate(QStringLiteral("INSERT INTO O_ATUALIZA VALUES (1, 'novo')"));
    source().executeImmediate(QStringLiteral("INSERT INTO O_ATUALIZA VALUES (2, 'sem par')"));
    destination().executeImmediate(
        QStringLiteral("CREATE TABLE D_ATUALIZA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(9))"));
    destination().executeImmediate(QStringLiteral("INSERT INTO D_ATUALIZA VALUES (1, 'velho')"));
    TableTransfer::Options o = options(QStringLiteral("O_ATUALIZA"), QStringLiteral("D_ATUALIZA"));
    // In Update mode each source row updates the destination row with the same ID.
    o.mode = TableTransfer::Mode::Update;
    const TableTransfer::Result result =
        TableTransfer(source(), destination())
            .run(mappingFor(QStringLiteral("O_ATUALIZA"), QStringLiteral("D_ATUALIZA")), o);
    EXPECT_EQ(result.written, 1);
    // Source row 2 has no destination row with its key, so it is counted in notFound.
    EXPECT_EQ(result.notFound, 1);
    EXPECT_TRUE(result.countChecked);
    EXPECT_EQ(rows(destination(), QStringLiteral("SELECT NOME FROM D_ATUALIZA")).first().first().toString(),
              QStringLiteral("novo"));
}

TEST_F(TransferDatabases, NamesThatAreNotColumnsAreLoggedAndSqlInNamesIsRefused)
{
    source().executeImmediate(QStringLiteral("CREATE TABLE O_NOMES (ID INTEGER NOT NULL PRIMARY KEY)"));
    destination().executeImmediate(QStringLiteral("CREATE TABLE D_NOMES (ID INTEGER NOT NULL PRIMARY KEY)"));
    TransferMapping mapping = mappingFor(QStringLiteral("O_NOMES"), QStringLiteral("D_NOMES"));
    // Adds a source row for a column that doesn't exist. Its first field, "2", is the line number
    // the log message reports.
    mapping.source << TransferMapping::SourceRow{QStringLiteral("2"), QStringLiteral("FANTASMA"), {}, {}};
    const TableTransfer::Result result = TableTransfer(source(), destination())
                                             .run(mapping, options(QStringLiteral("O_NOMES"), QStringLiteral("D_NOMES")));
    ASSERT_FALSE(result.log.isEmpty());
    EXPECT_EQ(result.log.first(), QStringLiteral("Erro: Campo de origem \"FANTASMA\" da linha 2 não encontrado ou "
                                                 "inválido na TabelaFirebird. Este campo será ignorado."));
    TableTransfer::Options hostile = options(QStringLiteral("O_NOMES"), QStringLiteral("D_NOMES; DROP TABLE D_NOMES"));
    // A destination name carrying SQL text makes run throw a FirebirdError instead of logging and
    // carrying on.
    EXPECT_THROW(TableTransfer(source(), destination()).run(mapping, hostile), FirebirdError);
}

} // namespace
