/*
 * Tests the values new and edited rows receive before anything is typed. Appending fills per-table
 * defaults, a placeholder key and a creation stamp group of user, date, address and version.
 * Editing fills the change stamp group. In both cases the row stays unmodified. The user editor
 * row sets also store only a hash of each password and refuse a link to a project that does not
 * exist. expectStamp compares one stamp group with the session and the clock, and the cases share
 * it.
 */
#include "RulesFixture.h"

#include "platform/PasswordHash.h"
#include "repository/ColumnChecks.h"
#include "repository/UserAuthentication.h"

#include <QDateTime>

namespace {

using Outcome = RowSet::Outcome;

class RulesDefaultsTest : public RulesFixture
{
  protected:
    // The stamp group of the row set's current row: user, address, version,
    // and a time of the last minute.
    void expectStamp(RowSet &rows, const char *user, const char *date, const char *ip, const char *version,
                     const QVariant &expectedUser)
    {
        SCOPED_TRACE(QString::fromLatin1(user).toStdString());
        // expectedUser is compared through toInt, so a null QVariant expects 0.
        EXPECT_EQ(rows.value(QString::fromLatin1(user)).toInt(), expectedUser.toInt());
        EXPECT_EQ(rows.value(QString::fromLatin1(ip)).toString(), session.workstationAddress);
        EXPECT_EQ(rows.value(QString::fromLatin1(version)).toString(), session.versionText);
        const QDateTime when = rows.value(QString::fromLatin1(date)).toDateTime();
        const QDateTime now = QDateTime::currentDateTime();
        // Rebuilds the stamp from its date and time alone, so it compares as local time with now.
        // The test allows 60 seconds either way, which lets a stamp taken at append time pass.
        const QDateTime local(when.date(), when.time());
        EXPECT_LE(std::abs(local.secsTo(now)), 60) << local.toString(Qt::ISODate).toStdString();
    }
};

TEST_F(RulesDefaultsTest, NewFieldRowShowsDefaultsAndPlaceholderUntilTheDatabaseGivesItsKey)
{
    session.codusuario = QString::number(maria);
    openPage(pacientes, paciente);
    RowSet &campos = dados->Campos();
    ASSERT_EQ(campos.append(), Outcome::Done);

    // Each expected value is compared as text, so a null QVariant expects an empty string and
    // numbers match their printed form.
    const struct
    {
        const char *column;
        QVariant expected;
    } defaults[] = {
        {"INDICE", 999999},
        {"PROJETO", clinica},
        {"PAGINA", pacientes},
        {"TABELA", paciente},
        {"CAMPO", "VIRTUAL"},
        {"TAMANHO", 1},
        {"MARCADO", "S"},
        {"INCLUIR", "S"},
        {"MARCADO1", "S"},
        {"LEITURASOMENTE", "N"},
        {"VISIVEL", "S"},
        {"VISIVEL1", "S"},
        {"DROPDOWNCOUNT", 1},
        {"FONTSIZE", 8},
        {"FONT", "Verdana"},
        {"FONTCOLOR", "0"},
        {"MASCARAS", QVariant()},
        {"OBRIGATORIO", "N"},
        {"NIVELGRUPO", 0},
        {"ALINHAMENTO", "E"},
        {"ALINHAMENTO1", "E"},
        {"TOTALIZA", "N"},
        {"LINHA", 0},
        {"COMPRIMENTOFILTRO", 12},
        {"SEXO", "A"},
        {"USER2", QVariant()},
    };
    for (const auto &d : defaults)
        EXPECT_EQ(campos.value(QString::fromLatin1(d.column)).toString(), d.expected.toString()) << d.column;
    expectStamp(campos, "USER1", "DATAUSER1", "IP1", "VERSAO1", maria);
    // The viewer group (USERVISUALIZADOR, DATAVISUALIZADOR, IP3, VERSAO3) is stamped on append
    // like the creation group.
    expectStamp(campos, "USERVISUALIZADOR", "DATAVISUALIZADOR", "IP3", "VERSAO3", maria);
    EXPECT_FALSE(campos.isModified()) << "defaults alone are not a change";

    // COMPRIMENTO is the only value typed before the post.
    ASSERT_EQ(campos.setValue(QStringLiteral("COMPRIMENTO"), 4), Outcome::Done);
    ASSERT_EQ(campos.post(), Outcome::Done);
    // After the post, the database key replaces the placeholder and is larger than campoIp2.
    const int key = campos.value(QStringLiteral("INDICE")).toInt();
    EXPECT_NE(key, 999999);
    EXPECT_GT(key, campoIp2);
    // One concatenated read shows that the defaulted CAMPO and both stamp users were committed,
    // not only displayed.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT CAMPO || '/' || USER1 || '/' || IP1 || '/' || USERVISUALIZADOR "
                                 "FROM CAMPOS WHERE INDICE = :I"),
                  {{QStringLiteral("I"), key}})
            .toString(),
        QStringLiteral("VIRTUAL/%1/192.168.0.15/%1").arg(maria));
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Every other row set's defaults, with user 2 logged in so that the rows
// stamped by user 1 show.
TEST_F(RulesDefaultsTest, NewRowsOfEveryRowSetGetTheirDefaults)
{
    session.codusuario = QString::number(maria);
    openPage(pacientes, paciente);
    RowSet &sistema = dados->Sistema();
    // Sistema is moved to financeiro first, because the SISTEMA defaults of Menu and MenuLateral
    // are expected to come from it.
    ASSERT_TRUE(sistema.locate(QStringLiteral("INDICE"), financeiro));

    // Most USER1 stamps expect the session user, but MenuLateral and Botao expect user 1.
    const struct
    {
        const char *rowSet;
        const char *column;
        QVariant expected;
    } cases[] = {
        {"Sistema", "PROJETO", clinica},
        {"Paginas", "PROJETO", clinica},
        {"Paginas", "LARGURATAB", 780},
        {"Paginas", "ZEBRA", "N"},
        {"Paginas", "COLUNAS", 1},
        {"Paginas", "PANODEFUNDO", "fundo.jpg"},
        {"Paginas", "LINGUAGEM", "PHP"},
        {"Paginas", "CONEXAOASP", "openrs"},
        {"Paginas", "USER1", maria},
        {"Paginas", "IP1", "192.168.0.15"},
        {"Tabelas", "PROJETO", clinica},
        {"Tabelas", "PAGINA", pacientes},
        {"Tabelas", "EDITAVEL", "S"},
        {"Tabelas", "BOTAOEDICAO", "S"},
        {"Tabelas", "BOTAOINSERT", "S"},
        {"Tabelas", "BOTAOGRAVAR", "S"},
        {"Tabelas", "BOTAOEXCLUSAO", "S"},
        {"Tabelas", "LINHAPAGINA", 10},
        {"Tabelas", "MULTIEMPRESA", "N"},
        {"Tabelas", "ATIVO", "S"},
        {"Tabelas", "CABECALHO", "S"},
        {"Tabelas", "USER1", maria},
        {"Menu", "PROJETO", clinica},
        {"Menu", "ITEM", "Definido pelo usuário"},
        {"Menu", "ATIVO", "S"},
        {"Menu", "SISTEMA", financeiro},
        {"Menu", "SUBMENU", "N"},
        {"Menu", "USER1", maria},
        {"MenuLateral", "PROJETO", clinica},
        {"MenuLateral", "SISTEMA", financeiro},
        {"MenuLateral", "ATIVO", "S"},
        {"MenuLateral", "USER1", 1},
        {"MenuLateral", "VERSAO1", "Palomir-2.5.0"},
        {"MenuVert", "PROJETO", clinica},
        {"MenuVert", "PAGINA", pacientes},
        {"MenuVert", "ITEM", "0"},
        {"MenuVert", "ATIVO", "S"},
        {"Botao", "PAGINA", pacientes},
        {"Botao", "USER1", 1},
        {"Funcoes", "PROJETO", clinica},
        {"Funcoes", "PAGINA", pacientes},
        {"JavaScript", "PAGINA", pacientes},
        {"FuncoesPadroes", "USER1", maria},
        {"FuncoesPadroes", "USER2", QVariant()},
        {"Fontes", "PROJETO", clinica},
        {"Dominio", "TAMANHO", 12},
        // Last: a new project row moves the project's details away from the current system.
        {"Projeto", "USER1", maria},
        {"Projeto", "MODELOIA", "phi3:mini"},
        {"Projeto", "ENDPOINTIA", "http://localhost:11434/api/generate"},
        {"Projeto", "TEMPERATURA", 0.7},
        {"Projeto", "THREAD", 1},
        {"Projeto", "CORMENUDESTAQUE", "#87CEEB"},
    };
    // A row set that is not open yet is opened with SISTEMA bound to financeiro. Each case
    // appends, compares and cancels, so the next case starts from a browsing row set.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.rowSet) + "." + c.column);
        RowSet &rows = dados->rowSet(QString::fromLatin1(c.rowSet));
        if (!rows.isOpen()) {
            rows.setParameter(QStringLiteral("SISTEMA"), financeiro);
            rows.open();
        }
        ASSERT_EQ(rows.append(), Outcome::Done);
        const QVariant value = rows.value(QString::fromLatin1(c.column));
        // TEMPERATURA is a double, so it is compared numerically and not through its text.
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(value.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(value.toString(), c.expected.toString());
        EXPECT_FALSE(rows.isModified());
        rows.cancel();
    }
}

TEST_F(RulesDefaultsTest, NewLanguageSubstitutionBelongsToTheCurrentLanguage)
{
    // run returns the RETURNING value, here the new language's INDICE.
    const int php =
        run(QStringLiteral("INSERT INTO LINGUAGEM (DESCRICAO) VALUES ('PHP') RETURNING INDICE")).toInt();
    RowSet &linguagem = dados->rowSet(QStringLiteral("Linguagem"));
    linguagem.open();
    ASSERT_TRUE(linguagem.locate(QStringLiteral("INDICE"), php));
    RowSet &substituicoes = dados->rowSet(QStringLiteral("DefLinguagem"));
    substituicoes.open();
    // The new substitution's LINGUAGEMO is taken from the current Linguagem row.
    ASSERT_EQ(substituicoes.append(), Outcome::Done);
    EXPECT_EQ(substituicoes.value(QStringLiteral("LINGUAGEMO")).toInt(), php);
}

TEST_F(RulesDefaultsTest, EditingStampsTheChangeWithTheUserTheTableCallsFor)
{
    session.codusuario = QString::number(maria);
    openPage(pacientes, paciente);
    // Seeds a BOTAO row stamped by user 1, a MENULATERAL row with no system and a FUNCOESPADROES
    // row, so these row sets have rows to edit.
    run(QStringLiteral("INSERT INTO BOTAO (PAGINA, TITULO, LINK, USER1, DATAUSER1, IP1, VERSAO1) "
                       "VALUES (:P, 'Novo', '/novo', 1, CURRENT_TIMESTAMP, '1.1.1.1', 'x')"),
        {{QStringLiteral("P"), pacientes}});
    run(QStringLiteral(
            "INSERT INTO MENULATERAL (PROJETO, SISTEMA, DESCRICAO) VALUES (:P, NULL, 'Sem sistema')"),
        {{QStringLiteral("P"), clinica}});
    run(QStringLiteral("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO) VALUES ('mascara', 'funcoes.js')"));
    ASSERT_TRUE(dados->Sistema().locate(QStringLiteral("INDICE"), financeiro));

    // user2 is the expected change stamp. When fullStamp is false, only USER2 is checked, and
    // Projeto expects it to stay null on edit.
    const struct
    {
        const char *rowSet;
        QVariant user2;
        bool fullStamp;
    } cases[] = {
        {"Campos", maria, true}, {"Tabelas", maria, true},         {"Paginas", maria, true},
        {"Botao", 1, true},      {"FuncoesPadroes", maria, false}, {"Projeto", QVariant(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rowSet);
        RowSet &rows = dados->rowSet(QString::fromLatin1(c.rowSet));
        rows.open();
        ASSERT_EQ(rows.edit(), Outcome::Done);
        if (c.fullStamp)
            expectStamp(rows, "USER2", "DATAUSER2", "IP2", "VERSAO2", c.user2);
        else
            EXPECT_EQ(rows.value(QStringLiteral("USER2")), c.user2);
        EXPECT_FALSE(rows.isModified()) << "stamps alone are not a change";
        rows.cancel();
    }

    // A side-menu item without a system takes the current one, stamped by user 1.
    RowSet &menuLateral = dados->MenuLateral();
    // The side menu is reopened with a PROJETO filter. The row edited must be the one without a
    // system, since its SISTEMA is then expected to be financeiro.
    menuLateral.setSelectLine(1, QStringLiteral("WHERE PROJETO = :PROJETO"));
    menuLateral.open();
    ASSERT_EQ(menuLateral.edit(), Outcome::Done);
    EXPECT_EQ(menuLateral.value(QStringLiteral("SISTEMA")).toInt(), financeiro);
    expectStamp(menuLateral, "USER2", "DATAUSER2", "IP2", "VERSAO2", 1);
    menuLateral.cancel();
}

TEST_F(RulesDefaultsTest, UserEditorStampsWithUserOneAndKeepsOnlyTheHashOfAPassword)
{
    session.codusuario = QString::number(maria);
    RowSet &users = dados->rowSet(QStringLiteral("UserEditorUsers"));
    users.open();
    ASSERT_EQ(users.append(), Outcome::Done);
    // The new user shows the placeholder ID 9999 until the database gives the real one.
    EXPECT_EQ(users.value(QStringLiteral("ID")).toInt(), 9999);
    EXPECT_EQ(users.value(QStringLiteral("ATIVO")).toString(), QStringLiteral("S"));
    // The user editor stamps user 1 even though the session user is different.
    expectStamp(users, "USER1", "DATAUSER1", "IP1", "VERSAO1", 1);
    for (const auto &[column, value] : {std::pair{"NOME", "Zé Ninguém"},
                                        {"SENHA", "Nova Senha 1"},
                                        {"NASCIMENTO", "1990-05-01"},
                                        {"CIDADE", "Recife"},
                                        {"BAIRRO", "Boa Vista"}})
        ASSERT_EQ(users.setValue(QString::fromLatin1(column), QString::fromUtf8(value)), Outcome::Done);

    // CPF is required: the database refuses the row, which stays as typed.
    EXPECT_THROW((void)users.post(), FirebirdError);
    // The refused post leaves the row in Insert state with its typed values, so adding CPF is
    // enough to retry.
    EXPECT_EQ(users.state(), RowSet::State::Insert);
    EXPECT_EQ(users.value(QStringLiteral("NOME")).toString(), QStringLiteral("Zé Ninguém"));
    ASSERT_EQ(users.setValue(QStringLiteral("CPF"), QStringLiteral("12345678901")), Outcome::Done);
    ASSERT_EQ(users.post(), Outcome::Done);

    const int id = users.value(QStringLiteral("ID")).toInt();
    EXPECT_NE(id, 9999);
    const QString stored =
        committed(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = :I"), {{QStringLiteral("I"), id}})
            .toString();
    // The stored SENHA is a hash. Authenticating with the clear text shows that the hash was taken
    // once, even though the refused post came first.
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    UserAuthentication authentication(*seeder);
    EXPECT_EQ(authentication.check(id, QStringLiteral("Nova Senha 1")), UserAuthentication::Result::Accepted)
        << "a post retried after a refusal must not hash the hash";

    // An edit that leaves the password alone keeps the stored hash; a new one replaces it.
    ASSERT_EQ(users.edit(), Outcome::Done);
    expectStamp(users, "USER2", "DATAUSER2", "IP2", "VERSAO2", 1);
    ASSERT_EQ(users.setValue(QStringLiteral("APELIDO"), QStringLiteral("Zé")), Outcome::Done);
    ASSERT_EQ(users.post(), Outcome::Done);
    // An edit that does not touch SENHA leaves the stored text equal to the hash read before it.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = :I"), {{QStringLiteral("I"), id}}),
        stored);
    ASSERT_EQ(users.edit(), Outcome::Done);
    ASSERT_EQ(users.setValue(QStringLiteral("SENHA"), QStringLiteral("outra")), Outcome::Done);
    ASSERT_EQ(users.post(), Outcome::Done);
    EXPECT_EQ(authentication.check(id, QStringLiteral("outra")), UserAuthentication::Result::Accepted);
}

TEST_F(RulesDefaultsTest, ProjectLinksBelongToTheEditedUserAndNameAnExistingProject)
{
    RowSet &users = dados->rowSet(QStringLiteral("UserEditorUsers"));
    users.open();
    // Placing the user editor on a user makes new project links default USUARIO to that user.
    ASSERT_TRUE(users.locate(QStringLiteral("ID"), maria));
    RowSet &links = dados->rowSet(QStringLiteral("UserEditorProjectLinks"));
    links.open();
    ASSERT_EQ(links.append(), Outcome::Done);
    // The new link shows the placeholder ID 99999 and is stamped by user 1.
    EXPECT_EQ(links.value(QStringLiteral("ID")).toInt(), 99999);
    EXPECT_EQ(links.value(QStringLiteral("USUARIO")).toInt(), maria);
    EXPECT_EQ(links.value(QStringLiteral("USER1")).toInt(), 1);

    // An unknown project is refused with Aborted. The projectNotFound message is shown and the
    // column is left null.
    EXPECT_EQ(links.setValue(QStringLiteral("PROJETO"), 424242), Outcome::Aborted);
    EXPECT_EQ(ui.messages(), QStringList{ColumnChecks::projectNotFound});
    EXPECT_TRUE(links.value(QStringLiteral("PROJETO")).isNull());

    ASSERT_EQ(links.setValue(QStringLiteral("PROJETO"), isolado), Outcome::Done);
    // A valid project fills NOME from that project's row before the post.
    EXPECT_EQ(links.value(QStringLiteral("NOME")).toString(), QStringLiteral("Sem Vínculo"));
    ASSERT_EQ(links.post(), Outcome::Done);
    EXPECT_NE(links.value(QStringLiteral("ID")).toInt(), 99999);
    // Exactly one committed link joins the user and isolado.
    EXPECT_EQ(
        committed(QStringLiteral("SELECT COUNT(*) FROM PROJETO_USUARIO WHERE USUARIO = :U AND PROJETO = :P"),
                  {{QStringLiteral("U"), maria}, {QStringLiteral("P"), isolado}})
            .toInt(),
        1);
}

} // namespace
