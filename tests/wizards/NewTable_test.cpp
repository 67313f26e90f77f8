/*
 * Tests NewTable, which runs the table dialog's DDL on the opened project's application database
 * in one of three modes, the mode being picked by modeFor. Each test opens the project in SetUp,
 * builds a Request, runs it, and then checks the messages recorded by the fixture's ui and the
 * catalogue as a separate connection sees it. CreateTable asks for confirmation first, and a No
 * writes nothing. Failures, including names that are not plain identifiers, return false with a
 * message that starts with the mode's prefix. They leave the fixture's tables CIDADES and CLIENTES
 * and their columns as they were.
 */
#include "WizardFixture.h"

#include "wizards/NewTable.h"

namespace {

using Mode = NewTable::Mode;

// The table dialog's statements on the project's application database.
class NewTableTest : public WizardFixture
{
  protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Opens the project so that its application database, the one NewTable alters, is
        // connected.
        openProject();
    }

    // The size defaults to "1", which only the sized types read.
    NewTable::Request request(const QString &table, const QString &column, const QString &type,
                              const QString &size = QStringLiteral("1"))
    {
        NewTable::Request r;
        r.table = table;
        r.column = column;
        r.type = type;
        r.size = size;
        return r;
    }

    // Asked on a connection of its own, so nothing the designer holds open hides it.
    QVariantList catalogue(const QString &sql, const QVariantHash &parameters = {})
    {
        // A new connection built from the application database's parameters and opened only for
        // this query.
        FirebirdConnection connection(application.parameters());
        connection.open();
        return firstColumn(connection, sql, parameters);
    }

    QStringList tables()
    {
        QStringList names;
        // Only user tables are listed, since a NULL system flag counts as 0; ORDER BY 1 sorts by
        // name so the result can be compared with fixed lists.
        for (const QVariant &name :
             catalogue(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")))
            names << name.toString();
        return names;
    }

    // "TYPE/LENGTH/NULLFLAG" of a column.
    QString columnShape(const QString &table, const QString &column)
    {
        // For example, a nullable VARCHAR(60) gives "37/60/0"; a missing length or null flag is
        // read as 0.
        const QVariantList shape = catalogue(
            QStringLiteral("SELECT F.RDB$FIELD_TYPE || '/' || COALESCE(F.RDB$CHARACTER_LENGTH, 0) || '/' || "
                           "COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :T AND "
                           "RF.RDB$FIELD_NAME = :C"),
            {{QStringLiteral("T"), table}, {QStringLiteral("C"), column}});
        // Returns an empty string when the column does not exist.
        return shape.isEmpty() ? QString() : shape.first().toString();
    }
};

TEST_F(NewTableTest, CreatesATableWithItsKeyAfterConfirmation)
{
    // Cleared first so that the later check shows that run set it to 1.
    tabela.NaoTemNovoCampo = 0;
    ui.answerYes();
    // The column name has spaces around it and is still accepted, so run drops them instead of
    // refusing the name.
    NewTable::Request r =
        request(QStringLiteral("PRODUTOS"), QStringLiteral(" ID "), QStringLiteral("INTEGER"));
    r.notNull = true;
    r.primaryKey = true;
    EXPECT_TRUE(NewTable(dados, tabela).run(Mode::CreateTable, r));
    EXPECT_EQ(tabela.NaoTemNovoCampo, 1);
    // Two events: the confirmation question and then the success message.
    ASSERT_EQ(ui.events().size(), 2);
    EXPECT_EQ(ui.events().at(0).text, QStringLiteral("Deseja Realmente Criar a Nova Tabela?"));
    EXPECT_EQ(ui.events().at(0).title, QString::fromUtf8("Confirmação"));
    EXPECT_EQ(ui.events().at(1).text, QStringLiteral("Tabela Criarda"));
    EXPECT_TRUE(tables().contains(QStringLiteral("PRODUTOS")));
    EXPECT_EQ(
        catalogue(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_TYPE) FROM RDB$RELATION_CONSTRAINTS WHERE "
                                 "RDB$RELATION_NAME = 'PRODUTOS' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
        QVariantList{QStringLiteral("PRIMARY KEY")});
}

// The table of a listing that will grow: its key also gets the descending
// index the listing walks (newest rows first) without sorting the table.
TEST_F(NewTableTest, CreatesTheDescendingIndexOnTheKeyWhenAsked)
{
    ui.answerYes();
    // A lower-case table name; the catalogue is then searched for CONSULTAS in upper case.
    NewTable::Request r =
        request(QStringLiteral("consultas"), QStringLiteral("id"), QStringLiteral("INTEGER"));
    r.notNull = true;
    r.primaryKey = true;
    r.descendingIndex = true;
    EXPECT_TRUE(NewTable(dados, tabela).run(Mode::CreateTable, r));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Tabela Criarda")});
    // RDB$INDEX_TYPE = 1 picks only descending indices; each row reads "index/column".
    const QString descending =
        QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) || '/' || TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN "
                       "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = :T "
                       "AND I.RDB$INDEX_TYPE = 1");
    // The index is named from the table and the column, for example IDX_CONSULTAS_ID_DESC, and
    // covers the key column only.
    EXPECT_EQ(catalogue(descending, {{QStringLiteral("T"), QStringLiteral("CONSULTAS")}}),
              QVariantList{QStringLiteral("IDX_CONSULTAS_ID_DESC/ID")});

    // Without the key there is nothing to index; unasked, no index.
    ui.clear();
    // Each CreateTable run asks again, so a Yes is queued before each one.
    ui.answerYes();
    r.table = QStringLiteral("NOTAS");
    r.primaryKey = false;
    // NOTAS still has descendingIndex set but no primary key, so it gets no descending index.
    EXPECT_TRUE(NewTable(dados, tabela).run(Mode::CreateTable, r));
    ui.answerYes();
    r.table = QStringLiteral("RECADOS");
    r.primaryKey = true;
    r.descendingIndex = false;
    EXPECT_TRUE(NewTable(dados, tabela).run(Mode::CreateTable, r));
    for (const QString &table : {QStringLiteral("NOTAS"), QStringLiteral("RECADOS")})
        EXPECT_EQ(catalogue(descending, {{QStringLiteral("T"), table}}), QVariantList{}) << table.toStdString();
}

TEST_F(NewTableTest, ANoCreatesNothing)
{
    ui.answerNo();
    EXPECT_FALSE(NewTable(dados, tabela)
                     .run(Mode::CreateTable, request(QStringLiteral("PRODUTOS"), QStringLiteral("ID"),
                                                     QStringLiteral("INTEGER"))));
    // Still only the fixture's two tables.
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("CIDADES"), QStringLiteral("CLIENTES")}));
}

TEST_F(NewTableTest, AddsAndThenChangesAColumn)
{
    // No answer is queued because AddColumn does not ask; its only message is the success one.
    NewTable::Request added = request(QStringLiteral("CLIENTES"), QStringLiteral("APELIDO"),
                                      QStringLiteral("VARCHAR"), QStringLiteral("60"));
    EXPECT_TRUE(NewTable(dados, tabela).run(Mode::AddColumn, added));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Campo Adicionado")});
    // 37 is VARCHAR.
    EXPECT_EQ(columnShape(QStringLiteral("CLIENTES"), QStringLiteral("APELIDO")), QStringLiteral("37/60/0"));

    ui.clear();
    NewTable::Request changed = added;
    changed.size = QStringLiteral("80");
    changed.notNull = true;
    EXPECT_TRUE(NewTable(dados, tabela).run(Mode::ChangeColumn, changed));
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("Campo Atualizado")});
    // Both the length (60 to 80) and the null flag (0 to 1) changed in the one ChangeColumn run.
    EXPECT_EQ(columnShape(QStringLiteral("CLIENTES"), QStringLiteral("APELIDO")), QStringLiteral("37/80/1"));
}

TEST_F(NewTableTest, TheServersRefusalComesAfterTheModesPrefix)
{
    FirebirdConnection &app = application.connection();
    // A row with a NULL NOME makes the server refuse the NOT NULL change that follows.
    app.executeImmediate(QStringLiteral("INSERT INTO CLIENTES (ID, NOME) VALUES (1, NULL)"));
    NewTable::Request r =
        request(QStringLiteral("CLIENTES"), QStringLiteral("NOME"), QStringLiteral("INTEGER"));
    r.notNull = true;
    // The message is the mode's prefix, then the server's text, then a fixed hint about not null
    // columns.
    EXPECT_FALSE(NewTable(dados, tabela).run(Mode::ChangeColumn, r));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(QString::fromUtf8("Erro na Alteração do Campo:")));
    EXPECT_TRUE(ui.messages().first().endsWith(
        QString::fromUtf8(". Se for not null e já possuir valor, a atualização irá dar erro")));

    ui.clear();
    // NOME already exists on CLIENTES, so adding it fails, and the server's text follows the
    // prefix.
    EXPECT_FALSE(NewTable(dados, tabela)
                     .run(Mode::AddColumn, request(QStringLiteral("CLIENTES"), QStringLiteral("NOME"),
                                                   QStringLiteral("DATE"))));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(QString::fromUtf8("Erro na Criação do Campo:")));
    EXPECT_GT(ui.messages().first().size(), QString::fromUtf8("Erro na Criação do Campo:").size());
}

TEST_F(NewTableTest, RefusesNamesThatAreNotPlainIdentifiersOrListedNames)
{
    struct Case
    {
        Mode mode;
        const char *table;
        const char *column;
        const char *prefix;
    };
    // Covers an appended statement, a column list, a quoted name, a leading digit, an empty name,
    // an ALTER clause hidden in the table name, and a table that does not exist.
    const Case cases[] = {
        {Mode::CreateTable, "X(ID INTEGER); DROP TABLE CLIENTES; --", "ID", "Erro na Criação da Tabela:"},
        {Mode::CreateTable, "PRODUTOS", "ID INTEGER, SENHA VARCHAR(10)", "Erro na Criação da Tabela:"},
        {Mode::CreateTable, "\"CLIENTES\"", "ID", "Erro na Criação da Tabela:"},
        {Mode::CreateTable, "1ABC", "ID", "Erro na Criação da Tabela:"},
        {Mode::CreateTable, "", "ID", "Erro na Criação da Tabela:"},
        {Mode::AddColumn, "CLIENTES", "X INTEGER, Y", "Erro na Criação do Campo:"},
        {Mode::AddColumn, "CLIENTES DROP NOME, ADD Z", "Z", "Erro na Criação do Campo:"},
        {Mode::ChangeColumn, "CLIENTES", "NOME TYPE INTEGER, DROP EMAIL", "Erro na Alteração do Campo:"},
        {Mode::ChangeColumn, "NAOEXISTE", "NOME", "Erro na Alteração do Campo:"},
    };
    for (const Case &c : cases) {
        ui.clear();
        // A Yes is queued so that no CreateTable refusal can come from a No to the confirmation.
        if (c.mode == Mode::CreateTable)
            ui.answerYes();
        EXPECT_FALSE(NewTable(dados, tabela)
                         .run(c.mode, request(QString::fromUtf8(c.table), QString::fromUtf8(c.column),
                                              QStringLiteral("INTEGER"))))
            << c.table << " / " << c.column;
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_TRUE(ui.messages().last().startsWith(QString::fromUtf8(c.prefix)))
            << c.table << " / " << c.column;
    }
    // No case created or dropped a table, or changed the two columns the cases aimed at.
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("CIDADES"), QStringLiteral("CLIENTES")}));
    EXPECT_EQ(columnShape(QStringLiteral("CLIENTES"), QStringLiteral("EMAIL")), QStringLiteral("37/60/0"));
    EXPECT_EQ(columnShape(QStringLiteral("CLIENTES"), QStringLiteral("NOME")), QStringLiteral("37/60/0"));
}

// A true first flag gives CreateTable whatever the second; when the first is false, the second
// picks AddColumn when true and ChangeColumn when false.
TEST(NewTableModeTest, FollowsTheCallersFlags)
{
    EXPECT_EQ(NewTable::modeFor(true, false), Mode::CreateTable);
    EXPECT_EQ(NewTable::modeFor(true, true), Mode::CreateTable);
    EXPECT_EQ(NewTable::modeFor(false, true), Mode::AddColumn);
    EXPECT_EQ(NewTable::modeFor(false, false), Mode::ChangeColumn);
}

} // namespace
