/*
 * Builds a fresh repository in a temporary directory for each test and seeds it over a separate
 * Firebird connection. It then creates the TDados data module from the same parameters, a Session
 * and a recording user interaction. Seeding finishes in the constructor before the module exists,
 * and each run call commits on its own, so the module only ever sees committed data. openProject
 * and openPage repeat the workspace's order of moves: Projeto filtered by the session user, then
 * Sistema and Paginas, then Tabelas for a page and Campos for the current block. The integer
 * members hold the keys that seeding returned.
 */
#pragma once

#include "support/RecordingUserInteraction.h"

#include "platform/ConnectionParameters.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "repository/RepositoryBootstrap.h"
#include "repository/TDados.h"
#include "shell/Session.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QVariantHash>

#include <gtest/gtest.h>

#include <memory>

// A repository made the way the program makes it on a first start, with one
// small project, and the data module on it.
//
//   users     1 Administrador (made by the bootstrap), 2 Maria Souza
//   projects  clinica "Clínica Central" (PHP), linked to users 1 and 2, with
//             two systems; isolado "Sem Vínculo", linked to nobody
//   pages     pacientes "Pacientes" (Banco de Dados, file "pacientes"),
//             formulario "Formulário" (Ficha Forms), ficha "Ficha Paciente"
//             (Ficha (Banco de Dados))
//   blocks    of pacientes: paciente (master PACIENTE, insert button "S",
//             ORDEM 2) and consulta (detail CONSULTA, insert button "N",
//             ORDEM 1); of formulario: anamnese; of ficha: fichaBloco
//   fields    of paciente: ID, NOME, CPF (group "1 - Dados Gerais", line 1),
//             OBS (no group, line 2) and the audit field IP2
class RulesFixture : public ::testing::Test
{
  protected:
    // Order matters: the file path needs dir, the seeder needs a bootstrapped database, seed needs
    // the seeder, and dados is built last over the seeded data.
    RulesFixture()
    {
        parameters = ConnectionParameters(dir.filePath(QStringLiteral("PROJETOS.FDB")), 3,
                                          QStringLiteral("SYSDBA"), QString());
        // The bootstrap creates the repository as on a first start, including user 1, and stamps
        // its own rows with the two values given.
        RepositoryBootstrap(parameters)
            .prepare(QStringLiteral("Senha do Administrador"),
                     {QStringLiteral("10.0.0.1"), QStringLiteral("Palomir-1.0")});
        seeder = std::make_unique<FirebirdConnection>(parameters);
        seeder->open();
        seed();
        // User 1 is the default session user; a test changes codusuario before opening anything
        // when it needs another.
        session.codusuario = QStringLiteral("1");
        session.workstationAddress = QStringLiteral("192.168.0.15");
        session.versionText = QStringLiteral("Palomir-2.5.0");
        dados = std::make_unique<TDados>(parameters, session, ui);
    }

    // The module and the seeder connection are closed explicitly; dir, the first member, is
    // destroyed last and removes the database file.
    ~RulesFixture() override
    {
        dados.reset();
        seeder.reset();
    }

    // Runs one statement in a transaction of its own on a second connection
    // and commits; returns the first column of its RETURNING row, if any.
    QVariant run(const QString &sql, const QVariantHash &values = {})
    {
        FirebirdTransaction transaction(*seeder);
        FirebirdStatement statement(transaction, sql);
        for (auto it = values.begin(); it != values.end(); ++it)
            statement.setParameter(it.key(), it.value());
        statement.execute();
        QVariant returned;
        // Only statements that return columns are stepped, so a plain INSERT or UPDATE returns a
        // null QVariant.
        if (statement.columnCount() > 0 && statement.next())
            returned = statement.value(0);
        statement.close();
        // Committing each statement separately makes the change visible to the module's own
        // connection.
        transaction.commit();
        return returned;
    }

    // What another session sees: committed work only.
    QVariant committed(const QString &sql, const QVariantHash &values = {}) { return run(sql, values); }

    // Inserts a CAMPOS row of clinica on the given page and block and returns its INDICE; each
    // extra column becomes both a column name and a parameter of the same name.
    int addField(int block, int page, const QString &campo, const QVariantHash &columns = {})
    {
        QStringList names{QStringLiteral("PROJETO"), QStringLiteral("PAGINA"), QStringLiteral("TABELA"),
                          QStringLiteral("CAMPO")};
        QVariantHash values{{QStringLiteral("PROJETO"), clinica},
                            {QStringLiteral("PAGINA"), page},
                            {QStringLiteral("TABELA"), block},
                            {QStringLiteral("CAMPO"), campo}};
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            values.insert(it.key(), it.value());
        }
        // Parameters are bound by name, so the unspecified iteration order of QVariantHash cannot
        // put a value under the wrong column; for example, addField(paciente, pacientes,
        // "DATASINC") binds :PROJETO, :PAGINA, :TABELA and :CAMPO.
        QStringList markers;
        for (const QString &name : names)
            markers << u':' + name;
        return run(QStringLiteral("INSERT INTO CAMPOS (%1) VALUES (%2) RETURNING INDICE")
                       .arg(names.join(u','), markers.join(u',')),
                   values)
            .toInt();
    }

    // The workspace's moves: the user's projects, then a project, its pages,
    // a page and its blocks, a block and its fields.
    void openProject()
    {
        RowSet &projeto = dados->Projeto();
        // Projeto lists only the projects linked to the session user, which is why isolado never
        // appears.
        projeto.setParameter(QStringLiteral("ID"), session.codusuario.toInt());
        projeto.open();
        // A failed ASSERT here returns only from this helper, and the calling test goes on
        // running.
        ASSERT_TRUE(projeto.locate(QStringLiteral("PROJETO"), clinica));
        dados->Sistema().open();
        RowSet &paginas = dados->Paginas();
        paginas.setParameter(QStringLiteral("PROJETO"), clinica);
        paginas.open();
    }

    void openPage(int page, int block = 0)
    {
        // Paginas is opened only once; later calls just move its current row.
        if (!dados->Paginas().isOpen())
            openProject();
        ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), page));
        RowSet &tabelas = dados->Tabelas();
        // Tabelas is closed before its parameters change, and then reopened for the new page.
        tabelas.close();
        tabelas.setParameter(QStringLiteral("PROJETO"), clinica);
        tabelas.setParameter(QStringLiteral("PAGINA"), page);
        tabelas.open();
        // With block 0, Tabelas stays on its first row, which for pacientes is the master
        // PACIENTE.
        if (block != 0) {
            ASSERT_TRUE(tabelas.locate(QStringLiteral("INDICE"), block));
        }
        RowSet &campos = dados->Campos();
        campos.close();
        // Campos is filtered by the INDICE of whichever block Tabelas is on at this point.
        campos.setParameter(QStringLiteral("TABELA"), tabelas.value(QStringLiteral("INDICE")));
        campos.open();
    }

    QTemporaryDir dir;
    ConnectionParameters parameters;
    std::unique_ptr<FirebirdConnection> seeder;
    Session session;
    RecordingUserInteraction ui;
    std::unique_ptr<TDados> dados;

    // All keys are 0 until seed fills them from the RETURNING clauses.
    int maria = 0;
    int clinica = 0, isolado = 0;
    int atendimento = 0, financeiro = 0;
    int pacientes = 0, formulario = 0, ficha = 0;
    int paciente = 0, consulta = 0, anamnese = 0, fichaBloco = 0;
    int campoId = 0, campoNome = 0, campoCpf = 0, campoObs = 0, campoIp2 = 0;

  private:
    // Inserts run in dependency order (user, projects, links, systems, pages, blocks, fields),
    // each using keys returned earlier.
    void seed()
    {
        maria = run(QStringLiteral("INSERT INTO USUARIOS (NOME, ATIVO, CPF, NASCIMENTO, CIDADE, BAIRRO) "
                                   "VALUES ('Maria Souza', 'S', '', CURRENT_DATE, '', '') RETURNING ID"))
                    .toInt();
        clinica =
            run(QStringLiteral("INSERT INTO PROJETO (NOME, TIPO, PANODEFUNDO, BANCO, SENHA, DIALETO) VALUES "
                               "('Clínica Central', 'PHP', 'fundo.jpg', '/dados/clinica.fdb', 'segredo', 3) "
                               "RETURNING PROJETO"))
                .toInt();
        isolado = run(QStringLiteral("INSERT INTO PROJETO (NOME) VALUES ('Sem Vínculo') RETURNING PROJETO"))
                      .toInt();
        // Links user 1 and the seeded user to clinica; isolado gets no link.
        for (int user : {1, maria})
            run(QStringLiteral("INSERT INTO PROJETO_USUARIO (PROJETO, USUARIO, USER1, DATAUSER1) "
                               "VALUES (:P, :U, 1, CURRENT_TIMESTAMP)"),
                {{QStringLiteral("P"), clinica}, {QStringLiteral("U"), user}});
        // The systems get explicit INDICE values, with financeiro set 1000 above atendimento so
        // the two can never be equal.
        atendimento = clinica;
        financeiro = clinica + 1000;
        run(QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (:I, :P, 'Atendimento')"),
            {{QStringLiteral("I"), atendimento}, {QStringLiteral("P"), clinica}});
        run(QStringLiteral("INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (:I, :P, 'Financeiro')"),
            {{QStringLiteral("I"), financeiro}, {QStringLiteral("P"), clinica}});

        // Every page is placed under atendimento, with PAGINACAO 10 and TRAVADO 'N', which leaves
        // it unlocked.
        const auto page = [this](const char *titulo, const char *tipo, const char *arquivo) {
            return run(QStringLiteral(
                           "INSERT INTO PAGINAS (PROJETO, SISTEMA, PAGINACAO, TITULO, TIPO, NOMEARQUIVO, "
                           "TRAVADO) VALUES (:P, :S, 10, :T, :K, :A, 'N') RETURNING INDICE"),
                       {{QStringLiteral("P"), clinica},
                        {QStringLiteral("S"), atendimento},
                        {QStringLiteral("T"), QString::fromUtf8(titulo)},
                        {QStringLiteral("K"), QString::fromUtf8(tipo)},
                        {QStringLiteral("A"), QString::fromUtf8(arquivo)}})
                .toInt();
        };
        pacientes = page("Pacientes", "Banco de Dados", "pacientes");
        formulario = page("Formulário", "Ficha Forms", "formulario");
        ficha = page("Ficha Paciente", "Ficha (Banco de Dados)", "ficha");

        const auto block = [this](int onPage, const char *nome, const char *tipo, int ordem,
                                  const char *insere) {
            return run(QStringLiteral("INSERT INTO TABELAS (PROJETO, PAGINA, NOME, TIPO, ORDEM, BOTAOINSERT) "
                                      "VALUES (:P, :G, :N, :T, :O, :I) RETURNING INDICE"),
                       {{QStringLiteral("P"), clinica},
                        {QStringLiteral("G"), onPage},
                        {QStringLiteral("N"), QString::fromLatin1(nome)},
                        {QStringLiteral("T"), QString::fromLatin1(tipo)},
                        {QStringLiteral("O"), ordem},
                        {QStringLiteral("I"), QString::fromLatin1(insere)}})
                .toInt();
        };
        // Master and detail are given ORDEM 2 and 1, so a list that puts masters first cannot be
        // relying on ORDEM.
        paciente = block(pacientes, "PACIENTE", "M", 2, "S");
        consulta = block(pacientes, "CONSULTA", "D", 1, "N");
        anamnese = block(formulario, "ANAMNESE", "M", 1, "S");
        fichaBloco = block(ficha, "PACIENTE", "M", 1, "S");

        const QString group = QStringLiteral("1 - Dados Gerais");
        // Builds the listing, insert and edit-form flags; OBRIGATORIO is always 'N'.
        const auto flags = [](const char *marcado, const char *incluir, const char *marcado1) {
            return QVariantHash{{QStringLiteral("MARCADO"), QString::fromLatin1(marcado)},
                                {QStringLiteral("INCLUIR"), QString::fromLatin1(incluir)},
                                {QStringLiteral("MARCADO1"), QString::fromLatin1(marcado1)},
                                {QStringLiteral("OBRIGATORIO"), QStringLiteral("N")}};
        };
        QVariantHash id = flags("S", "N", "S");
        id.insert({{QStringLiteral("GRUPO"), group},
                   {QStringLiteral("LINHA"), 1},
                   {QStringLiteral("COMPRIMENTO"), 2},
                   {QStringLiteral("TIPO"), QStringLiteral("INTEIRO")}});
        campoId = addField(paciente, pacientes, QStringLiteral("ID"), id);
        QVariantHash nome = flags("S", "S", "S");
        nome.insert({{QStringLiteral("GRUPO"), group},
                     {QStringLiteral("LINHA"), 1},
                     {QStringLiteral("COMPRIMENTO"), 6},
                     {QStringLiteral("TIPO"), QStringLiteral("TEXTO")}});
        campoNome = addField(paciente, pacientes, QStringLiteral("NOME"), nome);
        // CPF is not listed (MARCADO 'N') but is on the edit form; the display tests rely on this
        // split.
        QVariantHash cpf = flags("N", "S", "S");
        cpf.insert({{QStringLiteral("GRUPO"), group},
                    {QStringLiteral("LINHA"), 1},
                    {QStringLiteral("COMPRIMENTO"), 3},
                    {QStringLiteral("TIPO"), QStringLiteral("CPF")}});
        campoCpf = addField(paciente, pacientes, QStringLiteral("CPF"), cpf);
        QVariantHash obs = flags("S", "S", "S");
        obs.insert({{QStringLiteral("LINHA"), 2},
                    {QStringLiteral("COMPRIMENTO"), 12},
                    {QStringLiteral("TIPO"), QStringLiteral("MEMO")}});
        campoObs = addField(paciente, pacientes, QStringLiteral("OBS"), obs);
        // IP2 gets no group, line or width.
        campoIp2 = addField(paciente, pacientes, QStringLiteral("IP2"), flags("S", "N", "N"));
    }
};
