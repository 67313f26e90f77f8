/*
 * Checks the two field builders, MontaCampos and MontaCampos2, against the fixture's copied
 * repository and application databases. Each test adds a page through Paginas, which names a main
 * table and makes the page current. It then runs a freshly made FieldBuilder over the fixture's
 * data module and table object, and reads the committed CAMPOS rows in a transaction of its own.
 * Between runs, tests alter the application table, shape rows through Campos, insert domain rows,
 * lock the page or turn on the cache. This shows how later runs add, complete, reuse, refuse or
 * hold rows. The recording user interaction supplies queued answers and collects the messages that
 * are checked.
 */
#include "DesignFixture.h"

#include "design/FieldBuilder.h"

namespace {

using Status = FieldBuildResult::Status;

// Every helper makes a new FieldBuilder, so nothing lives in the builder between runs; what a
// later run sees is held by dados, tabela and the repository.
class FieldBuilderTest : public DesignFixture
{
  protected:
    // The prepare flag is passed through unchanged; every test here uses the default true.
    FieldBuildResult montaCampos(bool prepare = true)
    {
        return FieldBuilder(*dados, *tabela).MontaCampos(prepare);
    }
    // The builder the tests call the older one, labelled "Criar Campos" in traces; it runs over
    // the same data module and table object.
    FieldBuildResult montaCampos2(bool prepare = true)
    {
        return FieldBuilder(*dados, *tabela).MontaCampos2(prepare);
    }

    // TABELAS rows as another session sees them.
    int blockRowsInRepository()
    {
        // The transaction is committed right after the count, so rows the data module still holds
        // or has not committed do not show.
        FirebirdTransaction transaction(*repository);
        FirebirdStatement query(transaction, QStringLiteral("SELECT COUNT(*) FROM TABELAS"));
        query.execute();
        // COUNT(*) always yields one row, so -1 marks a failed read, never a real count.
        const int count = query.next() ? query.value(0).toInt() : -1;
        transaction.commit();
        return count;
    }

    // Shapes a stored field row the way a designer would in the grid.
    void shape(const QString &campo, const QVariantMap &values)
    {
        // locate searches only the Campos rows currently open, which are those of the current
        // block.
        RowSet &campos = dados->Campos();
        ASSERT_TRUE(campos.locate(QStringLiteral("CAMPO"), campo));
        // Each step is asserted, so a rule refusing a value stops the helper and the message names
        // that key.
        ASSERT_EQ(campos.edit(), RowSet::Outcome::Done);
        for (auto it = values.begin(); it != values.end(); ++it)
            ASSERT_EQ(campos.setValue(it.key(), it.value()), RowSet::Outcome::Done) << it.key().toStdString();
        ASSERT_EQ(campos.post(), RowSet::Outcome::Done);
    }
};

// DEPENDENTES of the demo starts with ID, NOME, CPF, DATANASC, FOTO.
TEST_F(FieldBuilderTest, FiveColumnTableGivesTheDocumentedFields)
{
    // The page's main table is DEPENDENTES, built by the newer builder.
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("DEPENDENTES"));
    const FieldBuildResult result = montaCampos();
    ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
    // Seven rows: the five columns named above plus PACIENTE and PARENTESCO, which the list below
    // shows the table also has.
    EXPECT_EQ(result.added, 7);

    // QMap keys come out sorted, which is why the expected list is alphabetical rather than in
    // column order.
    const QMap<QString, QVariantMap> fields = storedFields();
    // Stamp columns are never designed.
    ASSERT_EQ(fields.keys(),
              (QStringList{"CPF", "DATANASC", "FOTO", "ID", "NOME", "PACIENTE", "PARENTESCO"}));
    // Only ID and NOME expect this group; CPF expects an empty one.
    const QString dadosGerais = QStringLiteral("1 - Dados Gerais");
    struct Expected
    {
        const char *campo;
        QVariantMap values;
    };
    // expectField compares only the listed columns, each as text, so 2 matches a stored "2" and
    // unlisted columns may hold anything.
    const Expected expected[] = {
        {"ID",
         {{"CHAVEPRIMARIA", "S"},
          {"TIPO", "INTEIRO"},
          {"COMPRIMENTO", 2},
          {"DROPDOWNCOUNT", 75},
          {"MARCADO", "S"},
          {"INCLUIR", "N"},
          {"MARCADO1", "N"},
          {"OBRIGATORIO", "N"},
          {"GRUPO", dadosGerais},
          {"TITULO", "Id"},
          {"ORIGEM", "DEPENDENTES.ID"},
          {"TAMANHO", 10},
          {"COMPRIMENTOEDIT", 77},
          {"LINHA", 1},
          {"NUMERO", 1}}},
        {"NOME",
         {{"CHAVEPRIMARIA", "N"},
          {"TIPO", "TEXTO"},
          {"COMPRIMENTO", 12},
          {"OBRIGATORIO", "S"},
          {"MARCADO", "S"},
          {"GRUPO", dadosGerais},
          {"TITULO", "Nome"},
          {"TAMANHO", 60},
          {"COMPRIMENTOEDIT", 420},
          {"LINHA", 2},
          {"NUMERO", 2}}},
        {"CPF",
         {{"CHAVEPRIMARIA", "N"},
          {"TIPO", "CPF"},
          {"COMPRIMENTO", 3},
          {"MARCADO", "N"},
          {"GRUPO", ""},
          {"TITULO", "CPF"},
          {"TAMANHO", 14},
          {"LINHA", 3},
          {"NUMERO", 3}}},
        {"DATANASC",
         {{"TIPO", "DATA"},
          {"COMPRIMENTO", 2},
          {"DROPDOWNCOUNT", 90},
          {"TITULO", "Data de Nascimento"},
          {"MARCADO", "N"},
          {"LINHA", 4},
          {"NUMERO", 4}}},
        {"FOTO",
         {{"TIPO", "FOTO"},
          {"TIPOCAMPO", "I"},
          {"COMPRIMENTO", 2},
          {"DROPDOWNCOUNT", 90},
          {"TAMANHO", 10},
          {"LINHA", 5},
          {"NUMERO", 5}}},
        // The foreign key's list is overwritten by the type rule; its lookup columns stay.
        {"PACIENTE",
         {{"TIPO", "INTEIRO"},
          {"COMPRIMENTO", 3},
          {"TABELAORIGEM", "PACIENTE"},
          {"CAMPOCHAVE", "ID"},
          {"MOSTRARCAMPO", "NOME"},
          {"VISIVEL", "N"},
          {"OBRIGATORIO", "S"},
          {"LINHA", 6}}},
        {"PARENTESCO", {{"TIPO", "TEXTO"}, {"COMPRIMENTO", 12}, {"TITULO", "Parentesco"}, {"LINHA", 7}}},
    };
    // A CAMPO with no row gives an empty map, so each of its listed columns fails as an empty
    // string instead of crashing.
    for (const Expected &field : expected)
        expectField(fields.value(QLatin1String(field.campo)), field.values);
    // A clean build leaves no message; on failure all of them are printed, joined by '|'.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();
}

TEST_F(FieldBuilderTest, TypeAndNameRulesByColumn)
{
    // TIPOS holds one column of each kind and name rule, including VARCHAR(100) beside
    // VARCHAR(101).
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("TIPOS"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    const QMap<QString, QVariantMap> fields = storedFields();
    struct Expected
    {
        const char *campo;
        QVariantMap values;
    };
    // The expectations show that a name rule can override a type rule: for example, EMAIL_AVISO is
    // VARCHAR(150) yet comes out EMAIL, with its length kept in TAMANHO.
    const Expected expected[] = {
        // CHAR(1) is "ONOFF" by type and again by name.
        {"ATIVO", {{"TIPO", "ONOFF"}, {"COMPRIMENTO", 1}, {"DROPDOWNCOUNT", 50}}},
        {"FLAG", {{"TIPO", "ONOFF"}, {"COMPRIMENTO", 12}}},
        {"CURTO", {{"TIPO", "TEXTO"}, {"COMPRIMENTO", 12}, {"TAMANHO", 100}}},
        // Long texts keep their length (VARCHAR) or have none (text blob): never a cut of 6.
        {"LONGO", {{"TIPO", "MEMO"}, {"TIPOCAMPO", "M"}, {"TAMANHO", 101}, {"MARCADO", "N"}}},
        {"UF",
         {{"TIPO", "LISTA"},
          {"COMPRIMENTO", 3},
          {"MOSTRARCAMPO", "NOME"},
          {"TABELAORIGEM", "UNIDADEFEDERACAO"},
          {"CAMPOCHAVE", "ID"}}},
        // Another table's foreign key on a column of this name does not count here.
        {"CLIENTE", {{"TIPO", "INTEIRO"}, {"COMPRIMENTO", 3}, {"TABELAORIGEM", ""}, {"VISIVEL", "S"}}},
        {"CIDADE", {{"TIPO", "TEXTO"}, {"COMPRIMENTO", 4}}},
        {"EMAIL", {{"TIPO", "EMAIL"}, {"COMPRIMENTO", 6}}},
        // Long enough for the memo rule, one line by name: the column's length.
        {"EMAIL_AVISO", {{"TIPO", "EMAIL"}, {"COMPRIMENTO", 6}, {"TAMANHO", 150}}},
        {"CEP", {{"TIPO", "CEP"}, {"COMPRIMENTO", 2}, {"ONBLUR", "getCEP(this)"}}},
        {"VALOR", {{"TIPO", "DINHEIRO"}, {"COMPRIMENTO", 3}}},
        {"TELEFONE", {{"TIPO", "TELEFONE"}, {"COMPRIMENTO", 2}}},
        {"SEXO", {{"TIPO", "SEXO"}, {"COMPRIMENTO", 1}, {"DROPDOWNCOUNT", 50}}},
        {"HORARIO", {{"TIPO", "HORA"}, {"COMPRIMENTO", 12}}},
        {"CRIADO", {{"TIPO", "TIMESTAMP"}, {"COMPRIMENTO", 2}}},
        {"QTD", {{"TIPO", "INTEIRO"}, {"COMPRIMENTO", 2}}},
        {"OBS", {{"TIPO", "MEMO"}, {"TIPOCAMPO", "M"}, {"TAMANHO", 0}, {"MARCADO", "N"}}},
        {"FIGURA", {{"TIPO", "FOTO"}, {"TIPOCAMPO", "I"}, {"COMPRIMENTO", 2}, {"DROPDOWNCOUNT", 90}}},
        {"DESCRICAO", {{"TITULO", "Descrição"}, {"TIPO", "TEXTO"}}},
        // The repository's starter domains give common names a readable title.
        {"NOME_MAE", {{"TITULO", "Nome da Mãe"}, {"COMPRIMENTO", 12}}},
    };
    // Presence is asserted first, so a missing row is reported by its name, not as a list of
    // empty-column mismatches.
    for (const Expected &field : expected) {
        ASSERT_TRUE(fields.contains(QLatin1String(field.campo))) << field.campo;
        expectField(fields.value(QLatin1String(field.campo)), field.values);
    }
}

TEST_F(FieldBuilderTest, ForeignKeyStepIsOverwrittenByTheTypeRule)
{
    // PEDIDOS has FK_PEDIDOS_CLIENTE from CLIENTE to CLIENTES (ID), plus EMPRESACNPJ and the eight
    // stamp columns.
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("PEDIDOS"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    const QMap<QString, QVariantMap> fields = storedFields();
    // Stamp columns and EMPRESACNPJ are never designed.
    EXPECT_EQ(fields.keys(), (QStringList{"CLIENTE", "ID", "TOTAL"}));
    // TIPO ends as INTEGER's type, while the lookup columns taken from the foreign key remain and
    // the field is hidden.
    expectField(fields.value(QStringLiteral("CLIENTE")), {{"TIPO", "INTEIRO"},
                                                          {"COMPRIMENTO", 3},
                                                          {"MOSTRARCAMPO", "NOME"},
                                                          {"TABELAORIGEM", "CLIENTES"},
                                                          {"CAMPOCHAVE", "ID"},
                                                          {"VISIVEL", "N"}});
}

// Whatever the shape of the key, both builders turn the column into a list
// of the referenced table by the referenced column.
TEST_F(FieldBuilderTest, EveryShapeOfForeignKeyGivesItsLookup)
{
    // Each pass adds a new page over VINCULOS and makes it current, so storedFields reads that
    // pass's block, never the other builder's.
    for (const bool older : {false, true}) {
        addPage(QStringLiteral("Banco de Dados"), QStringLiteral("VINCULOS"));
        const FieldBuildResult result = older ? montaCampos2() : montaCampos();
        ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
        const QMap<QString, QVariantMap> fields = storedFields();
        // PAR_A and PAR_B map by position in the key (PAR_A, PAR_B) to (A, B), not by their order
        // in the table, where PAR_B comes first.
        for (const ForeignKeyShape &c : foreignKeyShapes()) {
            const QVariantMap row = fields.value(QLatin1String(c.column));
            SCOPED_TRACE(std::string(c.column) + (older ? " (Criar Campos)" : ""));
            ASSERT_FALSE(row.isEmpty());
            // SOLTO and ID refer nowhere: no origin table, no key column, and the field stays
            // visible.
            if (!c.refers()) {
                expectField(row, {{"TABELAORIGEM", ""}, {"CAMPOCHAVE", ""}, {"VISIVEL", "S"}});
                continue;
            }
            expectField(row, {{"TABELAORIGEM", c.table},
                              {"CAMPOCHAVE", c.key},
                              {"MOSTRARCAMPO", "NOME"},
                              {"VISIVEL", "N"}});
        }
    }
}

TEST_F(FieldBuilderTest, ExternalModeBuildsFromTheProjectsExternalDatabase)
{
    // BANCO is made unreachable, so a successful build shows that the columns were read through
    // BANCOEXT.
    useExternalAddress();
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("VINCULOS"));
    const FieldBuildResult result = montaCampos();
    ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
    const QMap<QString, QVariantMap> fields = storedFields();
    // 8 is the number of VINCULOS columns: ID, COM_ACAO, SEM_ACAO, SEM_NOME, DEPOIS, PAR_B, PAR_A
    // and SOLTO.
    EXPECT_EQ(fields.size(), 8);
    expectField(fields.value(QStringLiteral("ID")), {{"CHAVEPRIMARIA", "S"}});
    expectField(fields.value(QStringLiteral("DEPOIS")), {{"TABELAORIGEM", "PEDIDOS"}, {"CAMPOCHAVE", "ID"}});
}

// A main table the database will not open is reported with the database's
// message and leaves no block and no field behind.
TEST_F(FieldBuilderTest, TableThatCannotBeOpenedIsReportedAndWritesNothing)
{
    // Neither name is a table: CLIENTE lacks the final S, and the second holds a semicolon and
    // another statement. Each must end Failed with one message and nothing written.
    for (const char *table : {"CLIENTE", "Clientes; DROP TABLE CLIENTES"}) {
        // Cleared on each pass, so exactly one message is counted per name.
        ui.clear();
        addPage(QStringLiteral("Banco de Dados"), QLatin1String(table));
        const FieldBuildResult result = montaCampos();
        EXPECT_EQ(result.status, Status::Failed) << table;
        ASSERT_EQ(ui.messages().size(), 1) << table;
        EXPECT_TRUE(ui.messages().first().startsWith(
            QStringLiteral("A tabela %1 da página não pôde ser aberta").arg(QLatin1String(table))));
        // Both the open Tabelas rowset and the committed TABELAS rows must be empty, so no block
        // was left on either side.
        EXPECT_EQ(dados->Tabelas().rowCount(), 0) << table;
        EXPECT_EQ(blockRowsInRepository(), 0) << table;
    }
    // The database's own text follows the introduction.
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("NAOEXISTE"));
    // Cleared after addPage, so the first message is the builder's.
    ui.clear();
    EXPECT_EQ(montaCampos().status, Status::Failed);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("NAOEXISTE")));
    // The database's text is matched without regard to case.
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("Table unknown"), Qt::CaseInsensitive));
}

TEST_F(FieldBuilderTest, NewBlockTakesTheTableDescriptionAndTheThreeLineStatement)
{
    // CLIENTES carries a table comment in the supplement, which becomes the block's DESCRICAO.
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    RowSet &tabelas = dados->Tabelas();
    ASSERT_EQ(tabelas.rowCount(), 1);
    EXPECT_EQ(tabelas.value(QStringLiteral("NOME")).toString(), QStringLiteral("CLIENTES"));
    EXPECT_EQ(tabelas.value(QStringLiteral("DESCRICAO")).toString(),
              QStringLiteral("Cadastro de clientes: relatório e inscrição"));
    // Three CRLF-ended lines: SELECT, then *, then FROM with the table and its lowercase name as
    // alias.
    EXPECT_EQ(tabelas.value(QStringLiteral("STRINGSQL")).toString(),
              QStringLiteral("SELECT\r\n*\r\nFROM CLIENTES clientes\r\n"));
}

TEST_F(FieldBuilderTest, RunsAreIncremental)
{
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    // 5 is CLIENTES' column count: ID, NOME, CPF, DATANASC and FOTO.
    ASSERT_EQ(montaCampos().added, 5);
    // The block's INDICE is kept so that rows can be counted after later runs, even if the current
    // row moves.
    const QVariant block = dados->Tabelas().value(QStringLiteral("INDICE"));

    // A rerun on an unchanged table adds nothing and leaves the five rows as they were.
    const FieldBuildResult again = montaCampos();
    EXPECT_EQ(again.status, Status::Done);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(storedFieldCount(block), 5);

    // The table object is closed before the application table is altered, and NaoTemNovoCampo is
    // set before the rebuild.
    tabela->close();
    application.connection().executeImmediate(QStringLiteral("ALTER TABLE CLIENTES ADD EMAIL VARCHAR(80)"));
    tabela->NaoTemNovoCampo = 1;
    const FieldBuildResult grown = montaCampos();
    // Only EMAIL is new. It is numbered after the five existing rows (LINHA and NUMERO 6), and its
    // name gives it the EMAIL type.
    EXPECT_EQ(grown.added, 1);
    EXPECT_EQ(storedFieldCount(block), 6);
    expectField(storedFields().value(QStringLiteral("EMAIL")),
                {{"LINHA", 6}, {"NUMERO", 6}, {"TIPO", "EMAIL"}});
}

TEST_F(FieldBuilderTest, ExistingRowOnlyGetsItsMissingOrigin)
{
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    // ORIGEM is cleared while title and type are changed, so the rerun has one row missing only
    // its origin.
    shape(QStringLiteral("NOME"), {{"ORIGEM", QVariant()}, {"TITULO", "Nome completo"}, {"TIPO", "MEMO"}});

    const FieldBuildResult result = montaCampos();
    EXPECT_EQ(result.added, 0);
    // completed counts rows that were filled in rather than added; the designer's title and type
    // survive.
    EXPECT_EQ(result.completed, 1);
    expectField(storedFields().value(QStringLiteral("NOME")),
                {{"ORIGEM", "CLIENTES.NOME"}, {"TITULO", "Nome completo"}, {"TIPO", "MEMO"}});
}

TEST_F(FieldBuilderTest, ReusesAFieldShapedOnAnotherPageThenTheDomain)
{
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    // NOME is shaped on the CLIENTES page, including its position (LINHA 4, NUMERO 7), for reuse
    // by a later page.
    shape(QStringLiteral("NOME"), {{"TITULO", "Nome do cliente"},
                                   {"ONCHANGE", "validaNome(this)"},
                                   {"ONBLUR", "maiusculas(this)"},
                                   {"COMPRIMENTO", 8},
                                   {"LINHA", 4},
                                   {"NUMERO", 7}});
    // A domain row for SIGLA, a name with no shaped row on any page.
    repository->executeImmediate(QStringLiteral(
        "INSERT INTO DOMINIOCAMPO (CAMPO, TITULO, TAMANHO, COMPRIMENTOEDIT, LISTAGEM) VALUES ('SIGLA', "
        "'Sigla da UF', 2, 30, 'N')"));

    // UNIDADEFEDERACAO has both NOME and SIGLA, so one run exercises both sources.
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("UNIDADEFEDERACAO"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    const QMap<QString, QVariantMap> fields = storedFields();
    // Every shaped value is copied from the CLIENTES page, position included, but ORIGEM names
    // this page's table.
    expectField(fields.value(QStringLiteral("NOME")), {{"TITULO", "Nome do cliente"},
                                                       {"ONCHANGE", "validaNome(this)"},
                                                       {"ONBLUR", "maiusculas(this)"},
                                                       {"COMPRIMENTO", 8},
                                                       {"LINHA", 4},
                                                       {"NUMERO", 7},
                                                       {"ORIGEM", "UNIDADEFEDERACAO.NOME"}});
    // SIGLA's title, edit width and unmarked state match the domain row inserted above.
    expectField(fields.value(QStringLiteral("SIGLA")),
                {{"TITULO", "Sigla da UF"}, {"COMPRIMENTO", 2}, {"COMPRIMENTOEDIT", 30}, {"MARCADO", "N"}});
}

// A field row left behind by a deleted page or block is never copied.
TEST_F(FieldBuilderTest, RowsOfDeletedPagesAreNotReused)
{
    // Page 9999 and block 9999 are never made by the fixture, so this row belongs to nothing that
    // exists.
    repository->executeImmediate(
        QStringLiteral("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, TITULO, TABULACAO) "
                       "VALUES (1, 9999, 9999, 'NOME', 'Título órfão', 'Z')"));
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    // NOME keeps the title the builder gives by itself, not the orphan's.
    expectField(storedFields().value(QStringLiteral("NOME")), {{"TITULO", "Nome"}});
}

TEST_F(FieldBuilderTest, DashboardLinesCountOnlyQuantities)
{
    // The listing page is built first, so PEDIDOS already has a shaped block before the dashboard
    // page is added.
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("PEDIDOS"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    // The dashboard page becomes current, so storedFields reads the dashboard's block.
    addPage(QStringLiteral("DashBoard"), QStringLiteral("PEDIDOS"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    const QMap<QString, QVariantMap> fields = storedFields();
    expectField(fields.value(QStringLiteral("TOTAL")), {{"LINHA", 1}});
    expectField(fields.value(QStringLiteral("CLIENTE")), {{"LINHA", 0}});
}

TEST_F(FieldBuilderTest, PageWithoutMainTableIsLeftAlone)
{
    // A null main table: the builder must succeed without adding anything.
    addPage(QStringLiteral("Banco de Dados"), QString());
    const FieldBuildResult result = montaCampos();
    EXPECT_EQ(result.status, Status::Done);
    EXPECT_EQ(result.added, 0);
    RowSet &tabelas = dados->Tabelas();
    // Either Tabelas was never opened, or it is open with no row.
    EXPECT_FALSE(tabelas.isOpen() && tabelas.rowCount() > 0);
}

TEST_F(FieldBuilderTest, ErrorEndsTheRunAtTheFailingColumn)
{
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    // The block is made by hand, before the builder runs, with a statement the builder does not
    // write itself.
    RowSet &tabelas = dados->Tabelas();
    tabelas.setParameter(QStringLiteral("PROJETO"), 1);
    tabelas.setParameter(QStringLiteral("PAGINA"), dados->Paginas().value(QStringLiteral("INDICE")));
    tabelas.open();
    ASSERT_EQ(tabelas.append(), RowSet::Outcome::Done);
    tabelas.setValue(QStringLiteral("NOME"), QStringLiteral("CLIENTES"));
    // EXTRA is no column of CLIENTES: its type cannot be asked.
    tabelas.setValue(QStringLiteral("STRINGSQL"),
                     QStringLiteral("SELECT ID, NOME, 1 AS EXTRA, CPF FROM CLIENTES"));
    ASSERT_EQ(tabelas.post(), RowSet::Outcome::Done);

    // The builder takes the existing block and walks its statement's columns in order.
    const FieldBuildResult result = montaCampos();
    EXPECT_EQ(result.status, Status::Failed);
    // ID and NOME, before EXTRA, were stored; CPF, after it, was never reached.
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(storedFields().keys(), (QStringList{"ID", "NOME"}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("EXTRA")))
        << ui.messages().first().toStdString();
    // The message shown and the error returned are the same text.
    EXPECT_EQ(ui.messages().first(), result.error);
    RowSet &campos = dados->Campos();
    // Campos is left browsing at its first row, not in the middle of an insert.
    EXPECT_EQ(campos.state(), RowSet::State::Browse);
    EXPECT_EQ(campos.currentRow(), 0);
}

TEST_F(FieldBuilderTest, RefusedRowStopsTheRunSilently)
{
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    ASSERT_EQ(montaCampos().status, Status::Done);
    // The page is locked after the first build; adding EMAIL then gives the next run a row to
    // insert.
    ASSERT_EQ(dados->lockPage(), RowSet::Outcome::Done);
    tabela->close();
    application.connection().executeImmediate(QStringLiteral("ALTER TABLE CLIENTES ADD EMAIL VARCHAR(80)"));
    ui.clear();

    const FieldBuildResult result = montaCampos();
    EXPECT_EQ(result.status, Status::Refused);
    // The only message is the lock notice; no database error follows.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Página Travada. Impossivel Incluir Campo")});
    EXPECT_FALSE(storedFields().contains(QStringLiteral("EMAIL")));
}

TEST_F(FieldBuilderTest, CacheHoldsTheRowsUntilGravarTudo)
{
    // The cache is enabled before the page is added, so the page row is held as well.
    ASSERT_TRUE(dados->setCacheEnabled(true));
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    const FieldBuildResult result = montaCampos();
    ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
    EXPECT_EQ(result.added, 5);
    // The data module shows the five rows while the repository has none.
    EXPECT_EQ(dados->Campos().rowCount(), 5);
    EXPECT_TRUE(storedFields().isEmpty());

    // Writing the held changes puts the same five rows into CAMPOS.
    ASSERT_EQ(dados->applyHeldChanges(), RowSet::Outcome::Done);
    EXPECT_EQ(storedFields().keys(), (QStringList{"CPF", "DATANASC", "FOTO", "ID", "NOME"}));
}

TEST_F(FieldBuilderTest, OlderBuilderRecordsStampColumnsOnce)
{
    // The older builder is run on PEDIDOS, which has eight stamp columns.
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("PEDIDOS"));
    const FieldBuildResult result = montaCampos2();
    ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
    const QVariant block = dados->Tabelas().value(QStringLiteral("INDICE"));
    const QMap<QString, QVariantMap> fields = storedFields();
    // Unlike the newer builder, the older one keeps the stamp columns as rows: 3 designed plus 8
    // stamps, 11 in all.
    EXPECT_EQ(fields.keys(), (QStringList{"CLIENTE", "DATAUSER1", "DATAUSER2", "ID", "IP1", "IP2", "TOTAL",
                                          "USER1", "USER2", "VERSAO1", "VERSAO2"}));
    for (const char *stamp : {"USER1", "DATAUSER1", "IP1", "VERSAO1", "USER2", "DATAUSER2", "IP2", "VERSAO2"})
        expectField(fields.value(QLatin1String(stamp)),
                    {{"LINHA", 999}, {"MARCADO", "N"}, {"INCLUIR", "N"}, {"MARCADO1", "N"}});
    expectField(
        fields.value(QStringLiteral("ID")),
        {{"CHAVEPRIMARIA", "S"}, {"DROPDOWNCOUNT", 75}, {"LINHA", 1}, {"TITULO", "Id"}, {"COMPRIMENTO", 12}});
    // No type rule of the older builder covers INTEGER: the list stays.
    expectField(fields.value(QStringLiteral("CLIENTE")),
                {{"TIPO", "LISTA"}, {"TABELAORIGEM", "CLIENTES"}, {"CAMPOCHAVE", "ID"}, {"COMPRIMENTO", 12}});

    // A rerun adds no second copy of any row, stamp rows included.
    EXPECT_EQ(montaCampos2().added, 0);
    EXPECT_EQ(storedFieldCount(block), 11);
}

TEST_F(FieldBuilderTest, OlderBuilderTakesTheDomain)
{
    // MATCHING (CAMPO) replaces any CPF domain row that exists and otherwise inserts one.
    repository->executeImmediate(QStringLiteral(
        "UPDATE OR INSERT INTO DOMINIOCAMPO (CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT, MASCARA) VALUES ('CPF', "
        "'CPF do cliente', 3, 100, '999.999.999-99') MATCHING (CAMPO)"));
    // The project type changes and Projeto is refreshed, so the build reads the new type.
    repository->executeImmediate(QStringLiteral("UPDATE PROJETO SET TIPO = 'DELPHI'"));
    dados->Projeto().refresh();
    addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
    ASSERT_EQ(montaCampos2().status, Status::Done);
    const QMap<QString, QVariantMap> fields = storedFields();
    // Title, widths and mask come from the domain; the domain's MASCARA lands in MASCARAS, and CPF
    // ends as TEXTO.
    expectField(fields.value(QStringLiteral("CPF")), {{"TITULO", "CPF do cliente"},
                                                      {"COMPRIMENTO", 3},
                                                      {"COMPRIMENTOEDIT", 100},
                                                      {"MASCARAS", "999.999.999-99"},
                                                      {"TIPO", "TEXTO"}});
    expectField(fields.value(QStringLiteral("DATANASC")), {{"TIPO", "DATA"}, {"DROPDOWNCOUNT", 100}});
    expectField(fields.value(QStringLiteral("FOTO")),
                {{"TIPO", "FOTO"}, {"TIPOCAMPO", "I"}, {"COMPRIMENTO", 12}});
}

} // namespace

// A new listing page over a table of more than 10,000 rows whose key has no
// descending index: the builder offers the index and creates it on Yes.
TEST_F(FieldBuilderTest, ListingPageOverALargeTableOffersTheKeysDescendingIndex)
{
    {
        // The tables are made through the data module's source connection, opened here if it is
        // closed.
        FirebirdConnection &origem = dados->BancoOrigem();
        if (!origem.isOpen())
            origem.open();
        origem.executeImmediate(QStringLiteral("CREATE TABLE GRANDE (ID INTEGER NOT NULL PRIMARY KEY, NOME "
                                               "VARCHAR(20))"));
        origem.executeImmediate(QStringLiteral("CREATE TABLE GRANDE_INDICE (ID INTEGER NOT NULL PRIMARY KEY)"));
        origem.executeImmediate(QStringLiteral("CREATE DESCENDING INDEX IDX_GI_DESC ON GRANDE_INDICE (ID)"));
        // 10001 rows each, one over the 10,000 of the heading comment.
        for (const char *table : {"GRANDE", "GRANDE_INDICE"})
            origem.executeImmediate(
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10001) DO BEGIN "
                               "INSERT INTO %1 (ID) VALUES (:I); I = I + 1; END END")
                    .arg(QLatin1String(table)));
    }
    // Counted through a separate connection to the application file, so only the committed index
    // is seen.
    const QString indexCount =
        QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IDX_GRANDE_ID_DESC'");
    struct Case
    {
        const char *name;
        QString tipo;
        QString table;
        int answer; // -1 no question, 0 No, 1 Yes
        // The number of indexes with the name expected after this case; only the accepted case
        // reaches 1.
        int indexes;
    };
    // Accepted comes last, so the index it creates cannot affect an earlier GRANDE case.
    const QList<Case> cases{
        {"a report page is not a listing", QStringLiteral("Relatório"), QStringLiteral("GRANDE"), -1, 0},
        {"a small table", QStringLiteral("Banco de Dados"), QStringLiteral("DEPENDENTES"), -1, 0},
        {"the key already has one", QStringLiteral("Banco de Dados"), QStringLiteral("GRANDE_INDICE"), -1, 0},
        {"declined", QStringLiteral("Banco de Dados"), QStringLiteral("GRANDE"), 0, 0},
        {"accepted", QStringLiteral("Banco de Dados"), QStringLiteral("GRANDE"), 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // The answer is queued before the build; allAnswersUsed then shows that the builder asked
        // for it.
        if (c.answer == 1)
            ui.answerYes();
        else if (c.answer == 0)
            ui.answerNo();
        addPage(c.tipo, c.table);
        const FieldBuildResult result = montaCampos();
        ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
        EXPECT_TRUE(ui.allAnswersUsed());
        // A question is expected exactly when an answer was queued.
        EXPECT_EQ(ui.texts(RecordingUserInteraction::Kind::Question).size(), c.answer < 0 ? 0 : 1);
        EXPECT_EQ(applicationValue(indexCount).toInt(), c.indexes);
    }
    // Messages are cleared on each pass, so after the loop only the accepted case's report
    // remains.
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Índice criado: CREATE DESCENDING INDEX "
                                                        "IDX_GRANDE_ID_DESC ON GRANDE (ID)")});
}
