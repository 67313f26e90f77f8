/*
 * Checks the table of named row-set definitions against real databases. Every name must appear
 * once and every statement must prepare. Writes must cover every table column, and filter lines,
 * order lines and master links must fit their statements. An insert, refresh, modify and delete
 * round trip must work for each definition. The fixture keeps two databases: the repository with
 * the shipped schema, and an application database that holds only the MENU table, generator and
 * trigger from applicationMenu. connectionFor picks between them by the definition's connection.
 * Later tests load rows and run one definition's select through select to check its filtering and
 * ordering.
 */
#include "RepositoryTestDatabase.h"

#include "platform/ColumnInfo.h"
#include "platform/FieldTypeCode.h"
#include "platform/FirebirdError.h"
#include "platform/SqlScript.h"
#include "repository/RowSetDefinitions.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTime>

#include <gtest/gtest.h>

namespace {

using Parameters = QVariantHash;

// The application database's access menu as generated sites keep it.
const char *const applicationMenu = R"(
CREATE TABLE MENU (ID INTEGER NOT NULL PRIMARY KEY, SISTEMA INTEGER, ITEM VARCHAR(40) NOT NULL,
  DESCRICAO VARCHAR(60), ATIVO CHAR(1), HTTP VARCHAR(100), USER1 INTEGER NOT NULL,
  DATAUSER1 TIMESTAMP NOT NULL, IP1 VARCHAR(16) NOT NULL, VERSAO1 VARCHAR(20) NOT NULL, USER2 INTEGER,
  DATAUSER2 TIMESTAMP, IP2 VARCHAR(16), VERSAO2 VARCHAR(20), EMPRESA INTEGER);
CREATE SEQUENCE GEN_MENU;
SET TERM ^ ;
CREATE TRIGGER MENU_BI FOR MENU ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_MENU, 1);
END^
SET TERM ; ^
)";

class RowSetDefinitionsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The script switches the terminator with SET TERM so the semicolons inside the trigger
        // body do not end the statement early.
        SqlScript(application.connection()).execute(QString::fromLatin1(applicationMenu));
    }

    FirebirdConnection &connectionFor(const RowSetDefinition &definition)
    {
        // BancoFirebird definitions go to the application database; every other kind reads the
        // repository.
        return definition.connection == RowSetConnection::BancoFirebird ? application.connection()
                                                                        : repository.connection();
    }

    // The values of one column over the rows a definition's select returns.
    QVariantList select(const QString &name, const Parameters &parameters, const QString &column)
    {
        // byName throws std::out_of_range for a name it does not know, as the first test checks.
        const RowSetDefinition &definition = RowSetDefinitions::byName(name);
        FirebirdTransaction transaction(connectionFor(definition));
        FirebirdStatement query(transaction, definition.selectSql());
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            query.setParameter(it.key(), it.value());
        query.execute();
        QVariantList values;
        while (query.next())
            values << query.value(column);
        return values;
    }

    void run(const QString &sql) { repository.connection().executeImmediate(sql); }

    RepositoryTestDatabase repository;
    // A second embedded file with a name of its own, so it does not clash with the repository
    // file.
    TemporaryDatabase application{3, QStringLiteral("aplicacao.fdb")};
};

// RDB$FIELD_POSITION gives the columns in declaration order, and TRIM drops catalogue padding.
QStringList tableColumns(FirebirdConnection &connection, const QString &table)
{
    QStringList names;
    for (const QVariant &name : firstColumn(connection,
                                            "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                            "WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION",
                                            {{QStringLiteral("T"), table}}))
        names << name.toString();
    return names;
}

TEST_F(RowSetDefinitionsTest, EveryNamedRowSetIsDefinedOnce)
{
    const QStringList expected{"Projeto",         "Sistema",
                               "Paginas",         "Tabelas",
                               "Campos",          "Menu",
                               "MenuLateral",     "MenuVert",
                               "Botao",           "Funcoes",
                               "JavaScript",      "FuncoesPadroes",
                               "Fontes",          "Linguagem",
                               "DefLinguagem",    "Dominio",
                               "Configuracao",    "Usuarios",
                               "Projeto_Usuario", "MenuOrigem",
                               "UserEditorUsers", "UserEditorProjectLinks"};
    QSet<QString> names;
    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        EXPECT_FALSE(names.contains(definition.name)) << "defined twice: " << definition.name.toStdString();
        names.insert(definition.name);
    }
    EXPECT_EQ(names, QSet<QString>(expected.begin(), expected.end()));
    // An unknown name must throw rather than hand back some default definition.
    EXPECT_THROW(RowSetDefinitions::byName(QStringLiteral("Inexistente")), std::out_of_range);
}

TEST_F(RowSetDefinitionsTest, EveryStatementPreparesAgainstTheRealSchema)
{
    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        SCOPED_TRACE(definition.name.toStdString());
        // All five statements of a definition are prepared in one transaction, and each failure is
        // recorded so the remaining ones are still tried.
        FirebirdTransaction transaction(connectionFor(definition));
        const struct
        {
            const char *what;
            QString sql;
        } statements[] = {{"select", definition.selectSql()},
                          {"refresh", definition.refreshSql},
                          {"insert", definition.insertSql},
                          {"modify", definition.modifySql},
                          {"delete", definition.deleteSql}};
        for (const auto &statement : statements) {
            try {
                FirebirdStatement prepared(transaction, statement.sql);
                if (QLatin1String(statement.what) == QLatin1String("select")) {
                    // The select's named parameters, in prepared order, must equal the
                    // definition's parameters list.
                    EXPECT_EQ(prepared.parameterNames(), definition.parameters);
                }
            } catch (const FirebirdError &error) {
                ADD_FAILURE() << statement.what << ": " << error.message().toStdString() << "\n"
                              << statement.sql.toStdString();
            }
        }
    }
}

TEST_F(RowSetDefinitionsTest, WritesEveryColumnOfTheTable)
{
    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        SCOPED_TRACE(definition.name.toStdString());
        if (definition.connection == RowSetConnection::BancoFirebird)
            continue; // the application's MENU may carry columns of its own
        QStringList expected = tableColumns(repository.connection(), definition.table);
        ASSERT_FALSE(expected.isEmpty());
        // Usuarios leaves SENHA out of its writes, so the row set never writes the password; every
        // other column must be written, in table order.
        if (definition.name == QLatin1String("Usuarios"))
            expected.removeAll(QStringLiteral("SENHA"));
        EXPECT_EQ(definition.writtenColumns, expected);
        // The key column must be a real column of the table.
        EXPECT_TRUE(expected.contains(definition.keyColumn));
    }
}

TEST_F(RowSetDefinitionsTest, LinesAndMasterLinksFitTheirStatements)
{
    QHash<QString, const RowSetDefinition *> seen;
    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        SCOPED_TRACE(definition.name.toStdString());
        // A negative index means the definition has no such line.
        if (definition.filterLine >= 0) {
            // QList::value gives an empty string for an index past the end, so a wrong index fails
            // the check instead of crashing.
            EXPECT_TRUE(definition.selectLines.value(definition.filterLine).startsWith(u"WHERE"));
        }
        if (definition.orderLine >= 0) {
            EXPECT_TRUE(definition.selectLines.value(definition.orderLine).startsWith(u"ORDER BY"));
        }
        for (const RowSetMasterLink &link : definition.masterLinks) {
            // seen holds only definitions listed earlier, so value() returns nullptr when a master
            // comes after its detail in all().
            const RowSetDefinition *master = seen.value(link.masterRowSet);
            ASSERT_NE(master, nullptr) << "master " << link.masterRowSet.toStdString() << " must come first";
            EXPECT_TRUE(definition.parameters.contains(link.parameter));
            FirebirdTransaction transaction(connectionFor(*master));
            FirebirdStatement masterSelect(transaction, master->selectSql());
            // columnIndex is negative when the master's select lacks the column the link reads its
            // value from.
            EXPECT_GE(masterSelect.columnIndex(link.masterColumn), 0) << link.masterColumn.toStdString();
        }
        seen.insert(definition.name, &definition);
    }
}

// A value every column of that type accepts.
QVariant sampleValue(const ColumnInfo &column)
{
    // Chosen by the column's type code; 1.5 fits the scaled numeric columns such as NUMERIC(4,1),
    // and 1 fits every integer width.
    switch (column.typeCode) {
    case FieldTypeCode::ftSmallint:
    case FieldTypeCode::ftInteger:
    case FieldTypeCode::ftLargeint:
        return 1;
    case FieldTypeCode::ftBCD:
        return 1.5;
    case FieldTypeCode::ftDate:
        return QDate(2024, 5, 17);
    case FieldTypeCode::ftTime:
        return QTime(8, 30);
    case FieldTypeCode::ftDateTime:
        return QDateTime(QDate(2024, 5, 17), QTime(8, 30), Qt::UTC);
    case FieldTypeCode::ftBlob:
        return QByteArray("\x89PNG", 4);
    default:
        return QStringLiteral("S"); // text columns and text blobs
    }
}

TEST_F(RowSetDefinitionsTest, RowsAreInsertedWithTheDatabasesKeyThenReadModifiedAndDeletedByKey)
{
    run("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO) VALUES ('mascara', 'funcoes.js')"); // key 1
    // Keys typed by the user rather than drawn from a generator.
    const QSet<QString> suppliedKeys{QStringLiteral("SISTEMA"), QStringLiteral("CONFIGURACAO")};

    for (const RowSetDefinition &definition : RowSetDefinitions::all()) {
        SCOPED_TRACE(definition.name.toStdString());
        FirebirdTransaction transaction(connectionFor(definition));
        FirebirdStatement shape(transaction, QStringLiteral("SELECT * FROM ") + definition.table);
        QHash<QString, ColumnInfo> columns;
        for (const ColumnInfo &column : shape.columns())
            columns.insert(column.name.trimmed(), column);
        // The key goes to the key parameter and to its OLD_ form, with which modify and delete
        // find the row; every other parameter gets a sample of its column's type.
        const auto bind = [&](FirebirdStatement &statement, const QVariant &key) {
            for (const QString &name : statement.parameterNames()) {
                if (name == definition.keyColumn || name == QStringLiteral("OLD_") + definition.keyColumn)
                    statement.setParameter(name, key);
                else
                    statement.setParameter(name, sampleValue(columns.value(name)));
            }
        };

        // A null key lets the generator fill it, a definition's placeholder must be replaced by
        // the generator, and SISTEMA and CONFIGURACAO take a typed key, 77 here.
        QVariant newKey;
        if (definition.newKeyPlaceholder != 0)
            newKey = definition.newKeyPlaceholder;
        else if (suppliedKeys.contains(definition.table))
            newKey = 77;
        FirebirdStatement insert(transaction, definition.insertSql);
        bind(insert, newKey);
        insert.execute();
        // insertSql must return the inserted row so that the key the database settled on can be
        // read.
        ASSERT_TRUE(insert.next());
        const QVariant key = insert.value(definition.keyColumn);
        ASSERT_FALSE(key.isNull());
        if (suppliedKeys.contains(definition.table)) {
            EXPECT_EQ(key.toInt(), 77);
        } else {
            // The USUARIOS generator is GEN_USUARIO; all the others are GEN_ followed by the table
            // name.
            const QString generator = definition.table == u"USUARIOS"
                                          ? QStringLiteral("GEN_USUARIO")
                                          : QStringLiteral("GEN_") + definition.table;
            // The key must equal the generator's current value, so a placeholder was not stored.
            EXPECT_EQ(key.toLongLong(), connectionFor(definition).generatorValue(generator));
        }

        FirebirdStatement select(transaction, definition.selectSql());
        FirebirdStatement refresh(transaction, definition.refreshSql);
        bind(refresh, key);
        refresh.execute();
        ASSERT_TRUE(refresh.next());
        QStringList selectNames, refreshNames;
        for (const ColumnInfo &column : select.columns())
            selectNames << column.name.trimmed();
        for (const ColumnInfo &column : refresh.columns())
            refreshNames << column.name.trimmed();
        // refresh re-reads one row by key and must give the same columns in the same order as the
        // select.
        EXPECT_EQ(refreshNames, selectNames) << "refresh reads the row the way the select does";
        refresh.close();

        FirebirdStatement modify(transaction, definition.modifySql);
        bind(modify, key);
        modify.execute();
        // Exactly one changed row shows that binding the key reaches the inserted row alone.
        EXPECT_EQ(modify.rowsAffected(), 1);

        FirebirdStatement remove(transaction, definition.deleteSql);
        bind(remove, key);
        remove.execute();
        EXPECT_EQ(remove.rowsAffected(), 1);
        // Rolled back so every definition starts from the same data and leaves nothing behind.
        transaction.rollback();
    }
}

TEST_F(RowSetDefinitionsTest, ProjetoListsOnlyTheUsersLinkedProjectsNewestFirst)
{
    run("INSERT INTO PROJETO (NOME) VALUES ('Clínica')");
    run("INSERT INTO PROJETO (NOME) VALUES ('Estoque')");
    run("INSERT INTO PROJETO (NOME) VALUES ('Convênios')");
    // Each pair fills PROJETO and USUARIO: user 7 is linked to project 1 twice and to project 3,
    // and user 8 to project 2.
    for (const char *link : {"1, 7", "1, 7", "3, 7", "2, 8"})
        run(QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, DATAUSER1) "
                           "VALUES (%1, 1, CURRENT_TIMESTAMP)")
                .arg(QString::fromLatin1(link)));
    // User 7 gets Convênios (3) then Clínica (1): newest first, and the doubled link still yields
    // one row.
    EXPECT_EQ(select(QStringLiteral("Projeto"), {{QStringLiteral("ID"), 7}}, QStringLiteral("NOME")),
              (QVariantList{QStringLiteral("Convênios"), QStringLiteral("Clínica")}));
    EXPECT_TRUE(
        select(QStringLiteral("Projeto"), {{QStringLiteral("ID"), 9}}, QStringLiteral("NOME")).isEmpty());
}

TEST_F(RowSetDefinitionsTest, CamposHidesAuditRowsAndPutsFieldsWithoutGroupLast)
{
    const char *rows[] = {
        "'NOME', '01Geral', '02Pessoal', 1", "'IP2', '01Geral', NULL, 0",
        "'DATASINC', '01Geral', NULL, 0",    "'CPF', '01Geral', NULL, 0",
        "'RG', '01Geral', '  ', 2",          "'EMAIL', '01Geral', '01Contato', 5",
        "'OBS', '02Notas', '01Texto', 0",    "'VERSAO', '01Geral', NULL, 0",
    };
    for (const char *row : rows)
        run(QStringLiteral("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO, TABULACAO, GRUPO, LINHA) "
                           "VALUES (1, 1, 10, %1)")
                .arg(QString::fromLatin1(row)));
    run("INSERT INTO CAMPOS (PROJETO, PAGINA, TABELA, CAMPO) VALUES (1, 1, 11, 'OUTRA')");
    // TABELA 10 only, so OUTRA is left out; IP2, DATASINC and VERSAO are audit rows and hidden.
    // Within 01Geral, EMAIL (01Contato) and NOME (02Pessoal) come first, then CPF and RG, whose
    // blank group is stored as none, ordered by LINHA 0 and 2; OBS under 02Notas comes last.
    EXPECT_EQ(select(QStringLiteral("Campos"), {{QStringLiteral("TABELA"), 10}}, QStringLiteral("CAMPO")),
              (QVariantList{"EMAIL", "NOME", "CPF", "RG", "OBS"}));
}

TEST_F(RowSetDefinitionsTest, TabelasPutsMastersFirstAndReadsEmptyColumnsBack)
{
    run("INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM, DESCRICAO, TIPOTABELA, BOTAOIMPRIME) "
        "VALUES (1, 5, 'ITENS', 'D', 1, 'Itens do pedido', 'hover', 'S')");
    run("INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM, DESCRICAO) "
        "VALUES (1, 5, 'PEDIDOS', 'M', 9, '')");
    run("INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM) VALUES (1, 5, 'ANEXOS', 'D', 1)");
    run("INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM) VALUES (1, 6, 'OUTRA', 'M', 0)");
    const Parameters page{{QStringLiteral("PROJETO"), 1}, {QStringLiteral("PAGINA"), 5}};
    // Page 5 only, so OUTRA is left out; PEDIDOS, the master ('M'), leads despite ORDEM 9, then
    // ANEXOS and ITENS, both with ORDEM 1.
    EXPECT_EQ(select(QStringLiteral("Tabelas"), page, QStringLiteral("NOME")),
              (QVariantList{"PEDIDOS", "ANEXOS", "ITENS"}));
    // An empty or missing DESCRICAO reads back as the table's name, both for the '' of PEDIDOS and
    // for the NULL of ANEXOS.
    EXPECT_EQ(select(QStringLiteral("Tabelas"), page, QStringLiteral("DESCRICAO")),
              (QVariantList{"PEDIDOS", "ANEXOS", "Itens do pedido"}));
    // A missing TIPOTABELA reads as 'display', and missing BOTAOIMPRIME and BOTAOWHATSAPP read as
    // 'N'.
    EXPECT_EQ(select(QStringLiteral("Tabelas"), page, QStringLiteral("TIPOTABELA")),
              (QVariantList{"display", "display", "hover"}));
    EXPECT_EQ(select(QStringLiteral("Tabelas"), page, QStringLiteral("BOTAOIMPRIME")),
              (QVariantList{"N", "N", "S"}));
    EXPECT_EQ(select(QStringLiteral("Tabelas"), page, QStringLiteral("BOTAOWHATSAPP")),
              (QVariantList{"N", "N", "N"}));
}

TEST_F(RowSetDefinitionsTest, JavaScriptLeavesOutRowsOfDeletedLibraryFunctions)
{
    run("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO, FUNCAO) VALUES ('mascara', 'funcoes.js', 'function "
        "m(){}')");
    run("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO) VALUES ('cpf', 'cpf.js')");
    run("INSERT INTO JAVASCRIPT (PAGINA, FUNCAO) VALUES (3, 1)");
    run("INSERT INTO JAVASCRIPT (PAGINA, FUNCAO) VALUES (3, 2)");
    // Deleting library function 2 leaves the JAVASCRIPT row that refers to it, and the select must
    // skip that row.
    run("DELETE FROM FUNCOESPADROES WHERE INDICE = 2");
    const Parameters page{{QStringLiteral("INDICE"), 3}};
    EXPECT_EQ(select(QStringLiteral("JavaScript"), page, QStringLiteral("NOME")), QVariantList{"mascara"});
    EXPECT_EQ(select(QStringLiteral("JavaScript"), page, QStringLiteral("EXIBEFUNCAO")),
              QVariantList{"function m(){}"});
}

TEST_F(RowSetDefinitionsTest, UsuariosListsActiveUsersByName)
{
    // fromUtf8 because the accented literal is written in UTF-8; the second value fills ATIVO.
    for (const char *row : {"'Zélia', 'S'", "'Ana', 'S'", "'Bruno', 'B'", "'Carla', 'N'"})
        run(QStringLiteral("INSERT INTO USUARIOS (NOME, ATIVO, CPF, NASCIMENTO, CIDADE, BAIRRO) "
                           "VALUES (%1, '', CURRENT_DATE, '', '')")
                .arg(QString::fromUtf8(row)));
    // Only ATIVO 'S' is listed, ordered by name; the 'B' and 'N' users are left out.
    EXPECT_EQ(select(QStringLiteral("Usuarios"), {}, QStringLiteral("NOME")), (QVariantList{"Ana", "Zélia"}));
    // UserEditorUsers lists every user, whatever ATIVO holds.
    EXPECT_EQ(select(QStringLiteral("UserEditorUsers"), {}, QStringLiteral("NOME")).size(), 4);
}

} // namespace
