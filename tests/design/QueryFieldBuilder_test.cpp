/*
 * Tests QueryFieldBuilder, which on saving a block's query adds a field row for each new result
 * column and removes rows of dropped ones. It also tests ConsultaSQL, which runs a typed statement
 * only if it cannot change the database. The fixture makes a page with one block holding the
 * query, and `saveQuery` edits STRINGSQL before calling the save handler, as a user would. Results
 * are read back through the fixture's stored-field helpers and compared column by column.
 */
#include "DesignFixture.h"

#include "design/ConsultaSQL.h"
#include "design/QueryFieldBuilder.h"

namespace {

using Status = FieldBuildResult::Status;

class QueryFieldBuilderTest : public DesignFixture
{
  protected:
    // A page on CLIENTES with one block of the given kind and query, current.
    void addBlock(const QString &query, const QString &tipo = QStringLiteral("M"))
    {
        // Tabelas is reopened on the new page before the append, so the block belongs to it and
        // stays current for the save.
        addPage(QStringLiteral("Banco de Dados"), QStringLiteral("CLIENTES"));
        RowSet &tabelas = dados->Tabelas();
        tabelas.close();
        tabelas.setParameter(QStringLiteral("PROJETO"), 1);
        tabelas.setParameter(QStringLiteral("PAGINA"), dados->Paginas().value(QStringLiteral("INDICE")));
        tabelas.open();
        ASSERT_EQ(tabelas.append(), RowSet::Outcome::Done);
        tabelas.setValue(QStringLiteral("NOME"), QStringLiteral("CLIENTES"));
        tabelas.setValue(QStringLiteral("TIPO"), tipo);
        tabelas.setValue(QStringLiteral("CAMPOLIGACAO"), QStringLiteral("CLIENTE"));
        tabelas.setValue(QStringLiteral("STRINGSQL"), query);
        ASSERT_EQ(tabelas.post(), RowSet::Outcome::Done);
    }

    // The user types a new query into the block and saves it.
    FieldBuildResult saveQuery(const QString &query)
    {
        RowSet &tabelas = dados->Tabelas();
        // The block row must enter edit mode before its query can be replaced.
        EXPECT_EQ(tabelas.edit(), RowSet::Outcome::Done);
        tabelas.setValue(QStringLiteral("STRINGSQL"), query);
        return gravar();
    }

    FieldBuildResult gravar(bool selectedOnly = false)
    {
        // selectedOnly stands for the "Somente Campos Selecionados" choice. Saving with it set is
        // refused, as SelectedFieldsFilterRefusesTheSave shows.
        return QueryFieldBuilder(*dados).BotaoGravarTabelaClick(selectedOnly);
    }

    // A virtual field added by hand in the grid.
    void addVirtual(const QString &campo, const QString &tipo)
    {
        // This row is appended through the grid rather than coming from the query, so a later save
        // must keep it.
        RowSet &campos = dados->Campos();
        ASSERT_EQ(campos.append(), RowSet::Outcome::Done);
        campos.setValue(QStringLiteral("CAMPO"), campo);
        campos.setValue(QStringLiteral("TIPO"), tipo);
        ASSERT_EQ(campos.post(), RowSet::Outcome::Done);
    }
};

TEST_F(QueryFieldBuilderTest, AddsARowPerResultColumn)
{
    addBlock(QStringLiteral("SELECT C.ID, C.NOME, C.CPF, P.TOTAL AS VALORTOTAL, C.DATANASC\r\n"
                            "FROM CLIENTES C JOIN PEDIDOS P ON P.CLIENTE = C.ID"));
    // There are five result columns, so five rows are added.
    const FieldBuildResult result = gravar();
    ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
    EXPECT_EQ(result.added, 5);
    const QMap<QString, QVariantMap> fields = storedFields();
    // NUMERO follows the column's position from 0. ORIGEM resolves the alias, so P.TOTAL is
    // recorded as PEDIDOS.TOTAL.
    expectField(fields.value(QStringLiteral("ID")), {{"NUMERO", 0},
                                                     {"CHAVEPRIMARIA", "S"},
                                                     {"TIPO", "INTEIRO"},
                                                     {"DROPDOWNCOUNT", 75},
                                                     {"COMPRIMENTO", 2},
                                                     {"INCLUIR", "N"},
                                                     {"MARCADO1", "N"},
                                                     {"OBRIGATORIO", "N"},
                                                     {"ORIGEM", "CLIENTES.ID"},
                                                     {"COMPRIMENTOEDIT", 11},
                                                     {"LEITURASOMENTE", "N"}});
    expectField(fields.value(QStringLiteral("NOME")), {{"NUMERO", 1},
                                                       {"CHAVEPRIMARIA", "N"},
                                                       {"TIPO", "TEXTO"},
                                                       {"TITULO", "Nome"},
                                                       {"COMPRIMENTO", 12},
                                                       {"TAMANHO", 60},
                                                       {"OBRIGATORIO", "S"},
                                                       {"COMPRIMENTOEDIT", 60}});
    expectField(fields.value(QStringLiteral("CPF")), {{"NUMERO", 2}, {"TIPO", "TEXTO"}, {"COMPRIMENTO", 3}});
    // The title comes from the column name VALORTOTAL with only its first letter upper-case.
    expectField(fields.value(QStringLiteral("VALORTOTAL")),
                {{"NUMERO", 3}, {"TIPO", "DINHEIRO"}, {"ORIGEM", "PEDIDOS.TOTAL"}, {"TITULO", "Valortotal"}});
    expectField(fields.value(QStringLiteral("DATANASC")), {{"TIPO", "DATA"}, {"DROPDOWNCOUNT", 100}});
    // Stored exactly as on screen.
    EXPECT_TRUE(dados->Tabelas()
                    .value(QStringLiteral("STRINGSQL"))
                    .toString()
                    .startsWith(QStringLiteral("SELECT C.ID")));
}

TEST_F(QueryFieldBuilderTest, DroppedColumnLosesItsRowButVirtualFieldsStay)
{
    addBlock(QStringLiteral("SELECT ID, NOME, CPF FROM CLIENTES"));
    ASSERT_EQ(gravar().added, 3);
    addVirtual(QStringLiteral("VIRTUAL"), QStringLiteral("TEXTO"));
    addVirtual(QStringLiteral("IDADE"), QStringLiteral("VIRTUAL"));

    // CPF leaves the query and FOTO enters it, so one row is deleted and one added.
    const FieldBuildResult result = saveQuery(QStringLiteral("SELECT ID, NOME, FOTO FROM CLIENTES"));
    ASSERT_EQ(result.status, Status::Done) << result.error.toStdString();
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.deleted, 1);
    // VIRTUAL is kept although its type is TEXTO, and IDADE is kept as well. Neither is a column
    // of the new query.
    EXPECT_EQ(storedFields().keys(), (QStringList{"FOTO", "ID", "IDADE", "NOME", "VIRTUAL"}));
    expectField(storedFields().value(QStringLiteral("FOTO")),
                {{"TIPO", "FOTO"}, {"TIPOCAMPO", "I"}, {"DROPDOWNCOUNT", 90}, {"COMPRIMENTO", 12}});
}

TEST_F(QueryFieldBuilderTest, StampColumnsAreRecordedOnceAsHiddenRows)
{
    // USER1, DATAUSER1 and IP1 are stamp columns, stored at LINHA 999 with every flag "N".
    addBlock(QStringLiteral("SELECT ID, USER1, DATAUSER1, IP1 FROM PEDIDOS"));
    ASSERT_EQ(gravar().added, 4);
    const QMap<QString, QVariantMap> fields = storedFields();
    expectField(fields.value(QStringLiteral("USER1")), {{"LINHA", 999},
                                                        {"MARCADO", "N"},
                                                        {"INCLUIR", "N"},
                                                        {"MARCADO1", "N"},
                                                        {"TIPO", "INTEIRO"},
                                                        {"COMPRIMENTO", 2}});
    expectField(fields.value(QStringLiteral("DATAUSER1")), {{"LINHA", 999}, {"TIPO", "DATA"}});
    expectField(fields.value(QStringLiteral("IP1")), {{"LINHA", 999}, {"TIPO", "INTEIRO"}});

    // A second save with the same query finds every column already recorded, so no row is
    // duplicated.
    const FieldBuildResult again = gravar();
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.deleted, 0);
    EXPECT_EQ(storedFieldCount(dados->Tabelas().value(QStringLiteral("INDICE"))), 4);
}

TEST_F(QueryFieldBuilderTest, NamedColumnsOfTheQuery)
{
    // Each column is an alias, and the types below follow these names, not the source columns.
    addBlock(QStringLiteral("SELECT NOME AS PROFISSIONAL, DATANASC AS PREVISAO, NOME AS OBSERVACAO, "
                            "CPF AS VENCIMENTO, ID AS ATIVO, NOME AS HORARIO FROM CLIENTES"),
             QStringLiteral("D"));
    ASSERT_EQ(gravar().status, Status::Done);
    const QMap<QString, QVariantMap> fields = storedFields();
    // PROFISSIONAL becomes a LISTA look-up on a table of the same name, keyed by ID and showing
    // NOME.
    expectField(fields.value(QStringLiteral("PROFISSIONAL")), {{"TIPO", "LISTA"},
                                                               {"MOSTRARCAMPO", "NOME"},
                                                               {"TABELAORIGEM", "PROFISSIONAL"},
                                                               {"CAMPOCHAVE", "ID"},
                                                               {"TAMANHO", 10},
                                                               {"COMPRIMENTO", 6},
                                                               {"COMPRIMENTOEDIT", 420}});
    expectField(fields.value(QStringLiteral("PREVISAO")), {{"TIPO", "DATA"}, {"TITULO", "Previsão"}});
    expectField(fields.value(QStringLiteral("OBSERVACAO")), {{"TIPO", "MEMO"}, {"TITULO", "Observação"}});
    expectField(fields.value(QStringLiteral("VENCIMENTO")), {{"TIPO", "DATA"}, {"DROPDOWNCOUNT", 100}});
    expectField(fields.value(QStringLiteral("ATIVO")),
                {{"TIPO", "ONOFF"}, {"DROPDOWNCOUNT", 50}, {"COMPRIMENTO", 1}});
    expectField(fields.value(QStringLiteral("HORARIO")), {{"TIPO", "HORA"}});
}

TEST_F(QueryFieldBuilderTest, SelectedFieldsFilterRefusesTheSave)
{
    addBlock(QStringLiteral("SELECT ID FROM CLIENTES"));
    // Saving with the selected-fields filter on is refused with its message, before any row is
    // written.
    const FieldBuildResult result = gravar(true);
    EXPECT_EQ(result.status, Status::Refused);
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Favor mudar \"Somente Campos Selecionados\" para unchecked")});
    EXPECT_EQ(storedFieldCount(dados->Tabelas().value(QStringLiteral("INDICE"))), 0);
}

TEST_F(QueryFieldBuilderTest, StatementThatChangesDataIsNeverRun)
{
    addBlock(QStringLiteral("SELECT ID FROM CLIENTES"));
    ASSERT_EQ(gravar().added, 1);
    // The DELETE is refused before it runs. The three CLIENTES rows survive, and the ID row from
    // the earlier save is not removed.
    const FieldBuildResult result = saveQuery(QStringLiteral("DELETE FROM CLIENTES"));
    EXPECT_EQ(result.status, Status::Refused);
    EXPECT_EQ(ui.messages(), QStringList{ConsultaSQL::refusalMessage});
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM CLIENTES")).toInt(), 3);
    EXPECT_EQ(storedFields().keys(), QStringList{QStringLiteral("ID")});
}

// No extra setup is needed: the DesignFixture's `dados` and `ui` are enough for ConsultaSQL.
class ConsultaSQLTest : public DesignFixture
{
};

TEST_F(ConsultaSQLTest, ShowsTheRowsOfASelect)
{
    ConsultaSQL consulta(*dados);
    // The statement runs in `dados`' IBTransaction1, and all rows are fetched before counting. Row
    // 2 is the third by ID.
    ASSERT_TRUE(consulta.executar(QStringLiteral("SELECT ID, NOME FROM CLIENTES ORDER BY ID")));
    consulta.rows().fetchAll();
    EXPECT_EQ(consulta.rows().rowCount(), 3);
    EXPECT_EQ(consulta.rows().valueAt(2, QStringLiteral("NOME")).toString(), QStringLiteral("Célia"));
    EXPECT_EQ(&consulta.rows().transaction(), &dados->IBTransaction1());
}

TEST_F(ConsultaSQLTest, RefusesStatementsThatWouldChangeTheDatabase)
{
    ConsultaSQL consulta(*dados);
    // The refused statements include lower-case keywords and leading spaces, tabs and line breaks,
    // so the check must look past both.
    for (const char *statement :
         {"CREATE TABLE X (A INTEGER)", "  alter table CLIENTES drop CPF", "\r\n\tDROP TABLE CLIENTES",
          "create generator G", "DELETE FROM CLIENTES", "UPDATE CLIENTES SET NOME = 'x'",
          "INSERT INTO CLIENTES (ID, NOME) VALUES (9, 'x')"}) {
        ui.clear();
        EXPECT_FALSE(consulta.executar(QString::fromLatin1(statement))) << statement;
        EXPECT_EQ(ui.messages(),
                  QStringList{QStringLiteral("Não é possivel Executar este tipo de comando nesta\r"
                                             "parte do sistema")})
            << statement;
    }
    // No row got the name 'x', and the CPF column still exists, so neither the data statements nor
    // the ALTER ran.
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE NOME <> 'x'")).toInt(), 3);
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                              "RDB$RELATION_NAME = 'CLIENTES' AND RDB$FIELD_NAME = 'CPF'"))
                  .toInt(),
              1);
}

TEST_F(ConsultaSQLTest, DatabaseErrorIsShownWithItsOwnText)
{
    ConsultaSQL consulta(*dados);
    // A failing SELECT shows one message that carries the database's own text, which names the
    // missing table.
    EXPECT_FALSE(consulta.executar(QStringLiteral("SELECT * FROM NAOEXISTE")));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().contains(QStringLiteral("NAOEXISTE")));
}

} // namespace
