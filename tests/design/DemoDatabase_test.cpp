/*
 * Builds field designs for every table of the demo clinic database through FieldBuilder and checks
 * the outcome. Each table's stored fields must match its columns, less the audit and company ones,
 * and a second pass over every page must change nothing. Chosen columns must get the expected
 * rules, foreign keys must be found in each declared shape, and a long table description must be
 * cut to the block column. storedFields is read right after each build.
 */
#include "DesignFixture.h"

#include "design/FieldBuilder.h"
#include "design/FieldRules.h"
#include "design/SourceCatalogue.h"

namespace {

using Status = FieldBuildResult::Status;

class DemoDatabaseTest : public DesignFixture
{
  protected:
    // Adds a page for the table before building, so the builder works on that table.
    FieldBuildResult build(const QString &table)
    {
        addPage(QStringLiteral("Banco de Dados"), table);
        return FieldBuilder(*dados, *tabela).MontaCampos(true);
    }

    // The columns of a table that the main builder designs.
    QStringList designedColumns(const QString &table)
    {
        // Reads column names straight from the system tables, apart from the builder, so they can
        // be compared.
        FirebirdTransaction transaction(application.connection());
        FirebirdStatement query(transaction,
                                QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                               "WHERE RDB$RELATION_NAME = :TABELA"));
        query.setParameter(QStringLiteral("TABELA"), table);
        query.execute();
        QStringList columns;
        while (query.next()) {
            const QString column = query.value(0).toString();
            // Audit and company columns are left out through the same FieldRules checks the
            // builder relies on, so the comparison stays exact.
            if (!FieldRules::isAuditColumn(column) && !FieldRules::isCompanyColumn(column))
                columns << column;
        }
        transaction.commit();
        // Sorted so the list can be compared with the map's keys, which come out in ascending
        // order.
        columns.sort();
        return columns;
    }

    QStringList demoTables()
    {
        FirebirdTransaction transaction(application.connection());
        // Excludes views, system relations and the fixture's own test tables, which leaves only
        // the demo's tables in name order.
        FirebirdStatement query(
            transaction, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                        "RDB$VIEW_BLR IS NULL AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                        "AND RDB$RELATION_NAME NOT IN ('CLIENTES', 'TIPOS', 'PEDIDOS', "
                                        "'COMPOSTA', 'VINCULOS', 'Itens 2024') ORDER BY 1"));
        query.execute();
        QStringList tables;
        while (query.next())
            tables << query.value(0).toString();
        transaction.commit();
        return tables;
    }
};

// Every table of the demo becomes one field row per designed column, in
// one project where later pages reuse what earlier ones built, and a second
// pass adds nothing.
TEST_F(DemoDatabaseTest, EveryTableBuildsOnceAndOnlyOnce)
{
    const QStringList tables = demoTables();
    // The count pins the demo's table list, so adding a table to the demo or removing one changes
    // it.
    ASSERT_EQ(tables.size(), 26);
    QList<QVariant> blocks;
    for (const QString &table : tables) {
        const FieldBuildResult result = build(table);
        EXPECT_EQ(result.status, Status::Done) << table.toStdString() << ": " << result.error.toStdString();
        EXPECT_EQ(storedFields().keys(), designedColumns(table)) << table.toStdString();
        blocks << dados->Tabelas().value(QStringLiteral("INDICE"));
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();

    RowSet &paginas = dados->Paginas();
    // Walks every stored page and builds from it again. The page count must equal the number of
    // tables, so each table got exactly one page.
    ASSERT_TRUE(paginas.first());
    int pages = 0;
    do {
        const QString table = paginas.value(QStringLiteral("TABELAPADRAO")).toString();
        const FieldBuildResult again = FieldBuilder(*dados, *tabela).MontaCampos(true);
        // No new fields and no completed ones on the second pass shows that the first build left
        // nothing undone.
        EXPECT_EQ(again.added, 0) << table.toStdString();
        EXPECT_EQ(again.completed, 0) << table.toStdString();
        ++pages;
    } while (paginas.next() && !paginas.eof());
    EXPECT_EQ(pages, tables.size());
}

TEST_F(DemoDatabaseTest, RulesOnTheClinicTables)
{
    struct Expected
    {
        const char *table;
        const char *campo;
        // Expected stored values keyed by field name; an empty TIPO expects an empty stored type.
        QVariantMap values;
    };
    // In this order no column checked occurs in a table built before it, so
    // nothing is reused from another page.
    const Expected expected[] = {
        {"PACIENTE",
         "UF",
         {{"TIPO", "LISTA"},
          {"TABELAORIGEM", "UNIDADEFEDERACAO"},
          {"CAMPOCHAVE", "ID"},
          {"MOSTRARCAMPO", "NOME"},
          {"COMPRIMENTO", 3},
          {"VISIVEL", "N"}}},
        {"PACIENTE", "SEXO", {{"TIPO", "SEXO"}, {"COMPRIMENTO", 1}, {"DROPDOWNCOUNT", 50}}},
        {"PACIENTE", "OBSERVACAO", {{"TIPO", "MEMO"}, {"TIPOCAMPO", "M"}, {"TAMANHO", 0}}},
        {"PACIENTE", "DATANASCIMENTO", {{"TIPO", "DATA"}, {"TITULO", "Data de Nascimento"}}},
        {"PACIENTE", "NOME_MAE", {{"TITULO", "Nome da Mãe"}}},
        {"USUARIOS", "EMAIL", {{"TIPO", "EMAIL"}, {"TIPOCAMPO", "M"}, {"TAMANHO", 150}, {"COMPRIMENTO", 6}}},
        {"PRODUTOS", "CURVAABC", {{"TIPO", "ONOFF"}}},
        {"PRODUTOS", "CODIGOBARRAS", {{"TIPO", ""}, {"COMPRIMENTO", 12}}},
        {"ESPECIALIDADES", "DESCRICAO", {{"TIPO", "MEMO"}, {"TITULO", "Descrição"}}},
        {"ATENDIMENTO_ITENS",
         "SEQUENCIA",
         {{"TIPO", "INTEIRO"}, {"TITULO", "Sequência"}, {"COMPRIMENTO", 2}}},
        {"PROFISSIONAL_CONVENIO", "PROFISSIONAL", {{"CHAVEPRIMARIA", "S"}, {"TABELAORIGEM", "PROFISSIONAL"}}},
        // Both columns of the composite key are marked: a record is named by the whole key.
        {"PROFISSIONAL_CONVENIO", "CONVENIO", {{"CHAVEPRIMARIA", "S"}, {"TABELAORIGEM", "CONVENIOS"}}},
        {"ANEXOS", "DOCUMENTO", {{"TIPO", "MEMO"}, {"TIPOCAMPO", "M"}}},
        {"ATENDIMENTOS", "DATAHORACHEGADA", {{"TIPO", "TIMESTAMP"}, {"COMPRIMENTO", 2}}},
    };
    QString built;
    // A table is built only when it differs from the previous entry, so entries for one table must
    // stay together.
    for (const Expected &e : expected) {
        const QString table = QLatin1String(e.table);
        if (table != built) {
            ASSERT_EQ(build(table).status, Status::Done) << e.table;
            built = table;
        }
        const QMap<QString, QVariantMap> fields = storedFields();
        ASSERT_TRUE(fields.contains(QLatin1String(e.campo))) << e.table << "." << e.campo;
        expectField(fields.value(QLatin1String(e.campo)), e.values);
    }
}

// The demo declares its keys in the shapes a client's database has; each
// one is a lookup of its table.
TEST_F(DemoDatabaseTest, EveryShapeOfTheDemosKeysIsFound)
{
    struct Case
    {
        const char *table;
        const char *column;
        const char *referenced;
    };
    const Case cases[] = {
        {"PACIENTE", "UF", "UNIDADEFEDERACAO"},               // named, ON UPDATE CASCADE
        {"PROFISSIONAL", "ESPECIALIDADE", "ESPECIALIDADES"},  // named, no action
        {"PROCEDIMENTOS", "ESPECIALIDADE", "ESPECIALIDADES"}, // unnamed
        {"CONTAS_RECEBER", "CONVENIO", "CONVENIOS"},          // added by ALTER TABLE
    };
    SourceCatalogue catalogue(*dados);
    for (const Case &c : cases) {
        // Each reference must point at the listed table's ID column, whatever the shape of its
        // declaration.
        const auto reference = catalogue.foreignKey(QLatin1String(c.table), QLatin1String(c.column));
        ASSERT_TRUE(reference.has_value()) << c.table << "." << c.column;
        EXPECT_EQ(reference->table, QLatin1String(c.referenced));
        EXPECT_EQ(reference->keyColumn, QStringLiteral("ID"));
    }
}

TEST_F(DemoDatabaseTest, LongDescriptionIsCutToTheBlockColumn)
{
    ASSERT_EQ(build(QStringLiteral("OCUPACOES")).status, Status::Done);
    // The stored description is the first 60 characters of the table's comment.
    EXPECT_EQ(
        dados->Tabelas().value(QStringLiteral("DESCRICAO")).toString(),
        QStringLiteral("Ocupações da Classificação Brasileira de Ocupações (CBO), com o código como chave")
            .left(60));
}

} // namespace
