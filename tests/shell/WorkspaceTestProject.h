/*
 * Sets up a gtest fixture with a throwaway repository database and a second application database.
 * Rows go straight into the repository through Firebird statements, and a TDados data module is
 * wired to both databases with a recording user interface. SetUp must run first. It creates the
 * CLIENTES and CIDADES tables, the user row, and the project with its link to that user, then
 * marks user 1 as the session's user. Each test calls addStandardPages itself, which stores the
 * keys of the first two pages in clientes and cidades for later navigation.
 */
#pragma once

#include "repository/RepositoryTestDatabase.h"
#include "support/RecordingUserInteraction.h"
#include "support/TemporaryDatabase.h"

#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/PasswordHash.h"
#include "repository/TDados.h"
#include "shell/Session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A small project in a real embedded repository, designed against a real
// embedded application database, with the data module over it and user 1
// signed in. The project "Clínica" (1, PHP) gets, with addStandardPages(),
// pages in four menu columns, a login page, a sheet page and a page no menu
// item names; it has no system yet.
class WorkspaceTestProject : public ::testing::Test
{
  protected:
    // Key of the only project SetUp inserts; addPage and addMenuItem always write their rows under
    // this key, whatever key addProject was given.
    static constexpr int project = 1;

    void SetUp() override
    {
        // These tables go into the database that addProject records as the project's BANCO;
        // CLIENTES and CIDADES are the tables the standard pages name as TABELAPADRAO.
        createApplicationTables();
        addUser();
        addProject(project, QString::fromUtf8("Clínica"), QStringLiteral("PHP"));
        // Set only after the user row exists; it is the text form of the ID 1 that addUser
        // inserts.
        session.codusuario = QStringLiteral("1");
    }

    // --- repository rows ---------------------------------------------------
    void run(const QString &sql, const QVariantHash &parameters = {})
    {
        // Each call runs in a transaction of its own and commits before returning, so the row is
        // committed before the test goes on.
        FirebirdTransaction transaction(repo.connection());
        FirebirdStatement statement(transaction, sql);
        // Parameters bind by name, so the order of the hash does not matter.
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            statement.setParameter(it.key(), it.value());
        statement.execute();
        transaction.commit();
    }

    // Reads one value back through the repository connection, used for checks and for keys the
    // database generated.
    QVariant stored(const QString &sql, const QVariantHash &parameters = {})
    {
        return scalar(repo.connection(), sql, parameters);
    }

    void addUser()
    {
        // The password goes in through PasswordHash::hash rather than as the plain word, and
        // CRIARPAGINA and USUARIOS are both 'S' for this user.
        run(QStringLiteral("INSERT INTO USUARIOS (ID, NOME, SENHA, ATIVO, CPF, NASCIMENTO, CIDADE, BAIRRO, "
                           "CRIARPAGINA, USUARIOS) VALUES (1, 'Ana', :SENHA, 'S', '12345678901', CURRENT_DATE, "
                           "'Recife', 'Boa Vista', 'S', 'S')"),
            {{QStringLiteral("SENHA"), PasswordHash::hash(QStringLiteral("segredo"))}});
    }

    void addProject(int key, const QString &nome, const QString &tipo)
    {
        // CAMINHO points inside the scratch folder and BANCO at the temporary application
        // database, so whatever the project writes or reads stays within the test's temporaries.
        run(QStringLiteral("INSERT INTO PROJETO (PROJETO, NOME, TIPO, CAMINHO, BANCO, DIALETO, USUARIO, SITE) "
                           "VALUES (:PROJETO, :NOME, :TIPO, :CAMINHO, :BANCO, 3, 'SYSDBA', 'http://localhost')"),
            {{QStringLiteral("PROJETO"), key},
             {QStringLiteral("NOME"), nome},
             {QStringLiteral("TIPO"), tipo},
             {QStringLiteral("CAMINHO"), siteFolder()},
             {QStringLiteral("BANCO"), application.path()}});
        // Links the project to user 1 and reuses the project key as the link's ID.
        run(QStringLiteral("INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO, USER1, DATAUSER1) "
                           "VALUES (:ID, :PROJETO, 1, 1, CURRENT_TIMESTAMP)"),
            {{QStringLiteral("ID"), key}, {QStringLiteral("PROJETO"), key}});
    }

    // The page's key is read back as MAX(INDICE) after the insert, which relies on INDICE growing
    // with each insert and on no other writer in between; sistema defaults to a null QVariant, so
    // the page gets no system.
    int addPage(const QString &titulo, const QString &tipo, const QString &arquivo, const QString &tabela,
                const QVariant &sistema = QVariant())
    {
        run(QStringLiteral("INSERT INTO PAGINAS (PROJETO, SISTEMA, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, "
                           "TABELAPADRAO, LINGUAGEM, CAMINHO, TRAVADO) VALUES (:PROJETO, :SISTEMA, 20, :TITULO, "
                           ":TIPO, :ARQUIVO, :TABELA, 'PHP', 'cadastros', 'N')"),
            {{QStringLiteral("PROJETO"), project},
             {QStringLiteral("SISTEMA"), sistema},
             {QStringLiteral("TITULO"), titulo},
             {QStringLiteral("TIPO"), tipo},
             {QStringLiteral("ARQUIVO"), arquivo},
             {QStringLiteral("TABELA"), tabela}});
        return stored(QStringLiteral("SELECT MAX(INDICE) FROM PAGINAS")).toInt();
    }

    // ITEM and DESCRICAO both get descricao, and sistema defaults to 1, unlike pages, which
    // default to no system.
    void addMenuItem(const QString &descricao, int horizontal, const QString &http = QString(),
                     const QVariant &sistema = 1)
    {
        run(QStringLiteral("INSERT INTO MENU (PROJETO, SISTEMA, ITEM, HORIZONTAL, VERTICAL, ATIVO, DESCRICAO, HTTP) "
                           "VALUES (:PROJETO, :SISTEMA, :ITEM, :HORIZONTAL, 0, 'S', :DESCRICAO, :HTTP)"),
            {{QStringLiteral("PROJETO"), project},
             {QStringLiteral("SISTEMA"), sistema},
             {QStringLiteral("ITEM"), descricao},
             {QStringLiteral("HORIZONTAL"), horizontal},
             {QStringLiteral("DESCRICAO"), descricao},
             {QStringLiteral("HTTP"), http}});
    }

    // Pages in each menu column, a login page, a sheet and one no item names.
    void addStandardPages()
    {
        // Only the first two pages keep their generated keys; the other keys are dropped.
        clientes = addPage(QStringLiteral("Cadastro de Clientes"), QStringLiteral("Banco de Dados"),
                           QStringLiteral("clientes"), QStringLiteral("CLIENTES"));
        cidades = addPage(QStringLiteral("Cidades"), QStringLiteral("Banco de Dados"), QStringLiteral("cidades"),
                          QStringLiteral("CIDADES"));
        addPage(QStringLiteral("Relatório de Clientes"), QStringLiteral("Relatório"), QStringLiteral("relclientes"),
                QStringLiteral("CLIENTES"));
        // The login page names no table, so a null QString is bound to TABELAPADRAO.
        addPage(QStringLiteral("Entrada"), QStringLiteral("Login"), QStringLiteral("login"), QString());
        addPage(QStringLiteral("Ficha do Cliente"), QStringLiteral("Ficha (Banco de Dados)"), QStringLiteral("ficha"),
                QStringLiteral("CLIENTES"));
        // No menu item added below carries this title, so this is the page no item names.
        addPage(QStringLiteral("Sem Menu"), QStringLiteral("Banco de Dados"), QStringLiteral("semmenu"),
                QStringLiteral("CIDADES"));
        addMenuItem(QStringLiteral("Cadastro de Clientes"), 0);
        addMenuItem(QStringLiteral("Cidades"), 1);
        addMenuItem(QStringLiteral("Relatório de Clientes"), 2);
        // Both column-3 items reach the login page's file by address rather than by title: one as
        // /LOGIN.PHP, one as login.php, differing in case and in the leading slash.
        addMenuItem(QStringLiteral("Portaria"), 3, QStringLiteral("/LOGIN.PHP"));
        addMenuItem(QStringLiteral("Outra"), 3, QStringLiteral("login.php"));
    }

    void createApplicationTables()
    {
        FirebirdConnection &connection = application.connection();
        connection.executeImmediate(QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER NOT NULL PRIMARY KEY, "
                                                   "NOME VARCHAR(60), EMAIL VARCHAR(60), NASCIMENTO DATE)"));
        connection.executeImmediate(
            QStringLiteral("CREATE TABLE CIDADES (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60))"));
    }

    // Only builds the path; nothing here creates the folder.
    QString siteFolder() const { return scratch.path() + QStringLiteral("/site"); }

    RepositoryTestDatabase repo;
    TemporaryDatabase application{3, QStringLiteral("app.fdb")};
    QTemporaryDir scratch;
    Session session{QString(), QStringLiteral("10.0.0.7"), QStringLiteral("Palomir-teste")};
    RecordingUserInteraction ui;
    // Declared after repo, session and ui because its initializer reads them, and members are
    // built in declaration order.
    TDados dados{repo.parameters(), session, ui};
    // Zero until addStandardPages stores the generated page keys here and in cidades.
    int clientes = 0;
    int cidades = 0;
};
