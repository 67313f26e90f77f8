#include "design/DesignFixture.h"

#include "datatools/DataConsole.h"
#include "datatools/ResultExport.h"
#include "platform/FirebirdError.h"
#include "repository/RowSetTableModel.h"

#include <QFile>

// The console over the clinic's database (BancoOrigem of the open project).
class DataConsoleTest : public DesignFixture
{
  protected:
    DataConsoleTest() : console(*dados, ui) { console.reloadTables(); }

    QStringList columnNames(const QString &table)
    {
        console.selectTable(table);
        QStringList names;
        for (const DataConsole::Column &column : console.columns())
            names.append(column.campo);
        return names;
    }

    DataConsole console;
};

TEST_F(DataConsoleTest, ListsTablesAndTheColumnsWithTheirTypes)
{
    EXPECT_TRUE(console.tables().contains(QStringLiteral("PACIENTE")));
    EXPECT_FALSE(console.tables().contains(QStringLiteral("RDB$RELATIONS")));
    EXPECT_EQ(console.NomeTabelaUso, console.tables().first());
    console.selectTable(QStringLiteral("CLIENTES"));
    EXPECT_EQ(console.caption(), QStringLiteral("Manipulador de Banco de Dados: CLIENTES"));
    QStringList shown;
    for (const DataConsole::Column &column : console.columns())
        shown.append(column.campo + u':' + column.tipo);
    // The clinic's database is UTF8: its text columns are wide strings.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ID:ftInteger"), QStringLiteral("NOME:ftWideString"),
                                  QStringLiteral("CPF:ftWideString"), QStringLiteral("DATANASC:ftDate"),
                                  QStringLiteral("FOTO:ftBlob")}));
}

TEST_F(DataConsoleTest, TheCommandBoxHelpers)
{
    EXPECT_EQ(DataConsole::doubleClickText(QString(), QStringLiteral("PACIENTE")), QStringLiteral("SELECT * FROM PACIENTE"));
    EXPECT_EQ(DataConsole::doubleClickText(QStringLiteral("SELECT *\nFROM"), QStringLiteral("PACIENTE")),
              QStringLiteral("SELECT *\nFROM\nPACIENTE"));
    EXPECT_EQ(DataConsole::scriptForAllTables(QStringLiteral("ADD OBS VARCHAR(100)\n"),
                                              {QStringLiteral("A"), QStringLiteral("B")}),
              QStringLiteral("ALTER TABLE A ADD OBS VARCHAR(100)\n;\nALTER TABLE B ADD OBS VARCHAR(100)\n;\n"));
}

TEST_F(DataConsoleTest, ExecutarTellsStructureFromQueriesFromRowChanges)
{
    const DataConsole::Outcome script = console.Executar(QStringLiteral("ADD OBS VARCHAR(100)"), true);
    EXPECT_EQ(script.kind, DataConsole::Outcome::Kind::Script);
    EXPECT_TRUE(script.box.startsWith(QStringLiteral("ALTER TABLE ") + console.tables().first() +
                                      QStringLiteral(" ADD OBS VARCHAR(100)\n;\n")));
    EXPECT_FALSE(columnNames(QStringLiteral("CLIENTES")).contains(QStringLiteral("OBS")));

    EXPECT_EQ(console.Executar(QStringLiteral("  alter table CLIENTES add OBS varchar(10)"), false).kind,
              DataConsole::Outcome::Kind::Structure);
    EXPECT_TRUE(columnNames(QStringLiteral("CLIENTES")).contains(QStringLiteral("OBS")));
    EXPECT_EQ(console.Executar(QStringLiteral("CREATE TABLE NOTAS (ID INTEGER)"), false).kind,
              DataConsole::Outcome::Kind::Structure);
    EXPECT_EQ(console.Executar(QStringLiteral("select * from CLIENTES"), false).kind, DataConsole::Outcome::Kind::Query);
    EXPECT_THROW(console.Executar(QStringLiteral("SELEC nada"), false), FirebirdError);
}

TEST_F(DataConsoleTest, RowChangesWaitForConfirmOrUndo)
{
    const DataConsole::Outcome changed =
        console.Executar(QStringLiteral("UPDATE CLIENTES SET NOME = 'Ana Maria' WHERE ID = 1"), false);
    EXPECT_EQ(changed.kind, DataConsole::Outcome::Kind::RowsChanged);
    EXPECT_EQ(changed.rowsAffected, 1);
    EXPECT_TRUE(console.hasPendingChanges());
    // Another session does not see it yet, and structure changes wait.
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT NOME FROM CLIENTES WHERE ID = 1")).toString(), QStringLiteral("Ana"));
    EXPECT_THROW(console.Executar(QStringLiteral("ALTER TABLE CLIENTES ADD X INTEGER"), false), FirebirdError);
    console.desfazer();
    EXPECT_FALSE(console.hasPendingChanges());

    console.Executar(QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (10, 'Dora')"), false);
    console.confirmar();
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT NOME FROM CLIENTES WHERE ID = 10")).toString(), QStringLiteral("Dora"));
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT NOME FROM CLIENTES WHERE ID = 1")).toString(), QStringLiteral("Ana"));
}

TEST_F(DataConsoleTest, AChangeOfEveryRowAsksFirst)
{
    ui.answerNo();
    EXPECT_EQ(console.Executar(QStringLiteral("DELETE FROM PEDIDOS"), false).kind, DataConsole::Outcome::Kind::Declined);
    EXPECT_FALSE(console.hasPendingChanges());
    EXPECT_EQ(ui.texts(RecordingUserInteraction::Kind::Question),
              QStringList{QStringLiteral("O comando não tem WHERE e vai alterar todos os registros da tabela. Deseja "
                                         "continuar?")});
    ui.answerYes();
    EXPECT_EQ(console.Executar(QStringLiteral("UPDATE PEDIDOS SET TOTAL = 0"), false).rowsAffected, 2);
    console.desfazer();
    // With its own WHERE nothing is asked.
    console.Executar(QStringLiteral("DELETE FROM PEDIDOS WHERE ID = 2"), false);
    console.desfazer();
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(ui.texts(RecordingUserInteraction::Kind::Question).size(), 2);
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT COUNT(*) FROM PEDIDOS")).toInt(), 2);
}

TEST_F(DataConsoleTest, GeneratorTriggerAndColumnDrop)
{
    application.connection().executeImmediate(QStringLiteral("CREATE TABLE NOTAS (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(20))"));
    console.selectTable(QStringLiteral("NOTAS"));
    EXPECT_TRUE(console.criarGenerator());
    EXPECT_TRUE(console.criarTrigger());
    application.connection().executeImmediate(QStringLiteral("INSERT INTO NOTAS (TEXTO) VALUES ('a')"));
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT ID FROM NOTAS")).toInt(), 1);

    console.excluirCampo(QStringLiteral("TEXTO "));
    EXPECT_EQ(columnNames(QStringLiteral("NOTAS")), QStringList{QStringLiteral("ID")});
    console.excluirCampo(QStringLiteral("NAO_EXISTE")); // silently rolled back
    EXPECT_TRUE(ui.messages().isEmpty());

    console.selectTable(QString());
    EXPECT_FALSE(console.criarGenerator());
    EXPECT_EQ(ui.messages(), QStringList{DataConsole::semTabela});
}

TEST_F(DataConsoleTest, AuditColumnsAddWhatIsMissing)
{
    application.connection().executeImmediate(
        QStringLiteral("CREATE TABLE METADE (ID INTEGER NOT NULL PRIMARY KEY, USER1 INTEGER NOT NULL, DATAUSER1 TIMESTAMP NOT NULL)"));
    console.selectTable(QStringLiteral("METADE"));
    const QStringList failed = console.incluirCamposAuditoria();
    EXPECT_EQ(failed, (QStringList{QStringLiteral("ALTER TABLE METADE ADD USER1 INTEGER NOT NULL"),
                                   QStringLiteral("ALTER TABLE METADE ADD DATAUSER1 TIMESTAMP NOT NULL")}));
    EXPECT_EQ(ui.messages(), (QStringList{QStringLiteral("Erro na Criação dos Campos"),
                                          QStringLiteral("Erro na Criação dos Campos"), QStringLiteral("Campos Adicionados")}));
    EXPECT_EQ(columnNames(QStringLiteral("METADE")),
              (QStringList{QStringLiteral("ID"), QStringLiteral("USER1"), QStringLiteral("DATAUSER1"), QStringLiteral("IP1"),
                           QStringLiteral("VERSAO1"), QStringLiteral("USER2"), QStringLiteral("DATAUSER2"),
                           QStringLiteral("IP2"), QStringLiteral("VERSAO2")}));
    ui.clear();
    console.auditoriaDadosSensiveis();
    EXPECT_TRUE(columnNames(QStringLiteral("METADE")).contains(QStringLiteral("USERVISUALIZADOR")));
    console.auditoriaDadosSensiveis();
    EXPECT_EQ(ui.messages(), (QStringList{QStringLiteral("Campos Adicionados"), QStringLiteral("Erro na Criação dos Campos")}));
}

TEST_F(DataConsoleTest, DroppingATable)
{
    console.Executar(QStringLiteral("CREATE TABLE RASCUNHO (ID INTEGER)"), false);
    console.reloadTables();
    console.selectTable(QStringLiteral("RASCUNHO"));
    console.excluirTabela();
    EXPECT_FALSE(console.reloadTables().contains(QStringLiteral("RASCUNHO")));
}

TEST_F(DataConsoleTest, OneKeyedTableGivesAnEditableGrid)
{
    console.abrirConsulta(QStringLiteral("SELECT ID, NOME FROM CLIENTES ORDER BY ID"));
    ASSERT_TRUE(console.consultaEditavel());
    RowSetTableModel model(console.ConsultaSQL());
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Bruna")));
    EXPECT_TRUE(console.hasPendingChanges());
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT NOME FROM CLIENTES WHERE ID = 2")).toString(), QStringLiteral("Bruno"));
    console.confirmar();
    EXPECT_EQ(applicationValue(QStringLiteral("SELECT NOME FROM CLIENTES WHERE ID = 2")).toString(), QStringLiteral("Bruna"));

    for (const QString &sql : {QStringLiteral("SELECT NOME FROM CLIENTES"),
                               QStringLiteral("SELECT C.ID, P.ID AS PEDIDO FROM CLIENTES C JOIN PEDIDOS P ON P.CLIENTE = C.ID"),
                               QStringLiteral("SELECT ID, UPPER(NOME) AS NOME FROM CLIENTES"),
                               QStringLiteral("SELECT B, X FROM COMPOSTA")}) {
        console.abrirConsulta(sql);
        EXPECT_FALSE(console.consultaEditavel()) << sql.toStdString();
    }
    console.abrirConsulta(QStringLiteral("SELECT A, B, X FROM COMPOSTA"));
    EXPECT_TRUE(console.consultaEditavel());
}

TEST_F(DataConsoleTest, ExportWritesTheRowsAsCsv)
{
    application.connection().executeImmediate(QStringLiteral("UPDATE CLIENTES SET NOME = 'Ana; \"Aninha\"' WHERE ID = 1"));
    console.abrirConsulta(QStringLiteral("SELECT ID, NOME, DATANASC FROM CLIENTES ORDER BY ID"));
    RowSetTableModel model(console.ConsultaSQL());
    const QString path = folder.filePath(QStringLiteral("clientes.csv"));
    ResultExport::toCsv(model, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFID;NOME;DATANASC\r\n1;\"Ana; \"\"Aninha\"\"\";\r\n2;Bruno;\r\n3;C\xC3\xA9lia;\r\n"));
}
