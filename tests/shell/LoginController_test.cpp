/*
 * Tests LoginController against a LoginTestRepository database, with a RecordingUserInteraction
 * that captures dialogs and answers prompts. A login runs open with a LoginMemory, then setCode
 * and leaveCode to look up and select the user, then setPassword, then logar or keyPressed. The
 * outcome is read from result(), failedAttempts(), requestedFocus(), the recorded messages and the
 * session and Usuarios rows. The six fixture users cover active, blocked and cancelled accounts, a
 * password kept as plain text and an account with no password.
 */
#include "LoginTestRepository.h"

#include "repository/RowSet.h"
#include "shell/LoginController.h"
#include "shell/LoginMemory.h"
#include "support/QtPrinting.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Control = LoginController::Control;
using Key = LoginController::Key;
using KeyHandling = LoginController::KeyHandling;
using Result = LoginController::Result;
using Kind = RecordingUserInteraction::Kind;

// Ana (1) and Bruno (2) are active, Carla (3) blocked, Davi (4) cancelled,
// Eva (5) still has a password kept in plain text, Fábio (6) has none.
class LoginControllerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Ana alone gets permission columns, USUARIOS and DOMINIO; the success test expects
        // exactly these two menu entries.
        repo.addUser({1,
                      QStringLiteral("Ana"),
                      QStringLiteral("Segredo 1"),
                      "S",
                      {QStringLiteral("USUARIOS"), QStringLiteral("DOMINIO")}});
        repo.addUser({2, QStringLiteral("Bruno"), QStringLiteral("bruno-2")});
        repo.addUser({3, QStringLiteral("Carla"), QStringLiteral("carla"), "B"});
        repo.addUser({4, QStringLiteral("Davi"), QStringLiteral("davi"), "N"});
        // The sixth value marks Eva's password as stored as plain text, and the seventh leaves
        // Fábio with no password, as the class comment describes.
        repo.addUser({5, QStringLiteral("Eva"), QStringLiteral("Abc123"), "S", {}, true});
        repo.addUser({6, QString::fromUtf8("Fábio"), QString(), "S", {}, false, true});
    }

    // Opens the login with nothing pre-filled and the code typed and left.
    void openAs(const QString &code)
    {
        // An ASSERT failure here returns only from openAs; the calling test goes on running.
        ASSERT_TRUE(login.open(LoginMemory()));
        login.setCode(code);
        login.leaveCode();
    }

    QStringList messages() const { return repo.ui.messages(); }

    LoginTestRepository repo;
    // Built on the repository's dados and ui, so every dialog the controller raises is recorded in
    // repo.ui.
    LoginController login{repo.dados, repo.ui};
};

TEST_F(LoginControllerTest, ListsActiveUsersByNameStartingWithTheFirst)
{
    ASSERT_TRUE(login.open(LoginMemory()));
    ASSERT_NE(login.users(), nullptr);
    RowSet &users = *login.users();
    users.fetchAll();
    QStringList names;
    for (int row = 0; row < users.rowCount(); ++row)
        names << users.valueAt(row, QStringLiteral("NOME")).toString();
    // Carla ("B") and Davi ("N") are left out, so only active users are listed, and they are
    // listed by name.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("Eva"),
                                  QString::fromUtf8("Fábio")}));
    EXPECT_EQ(users.selectSql(), LoginController::userListSql);
    // After open, the first name is current and focus is asked for the code box.
    EXPECT_EQ(users.currentRow(), 0);
    EXPECT_EQ(login.requestedFocus(), Control::CodeBox);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LoginControllerTest, CodeCheckSelectsTheUserOrRefusesUnknownBlockedAndCancelledOnes)
{
    const struct
    {
        const char *code;
        const char *selected; // nullptr: refused
    } cases[] = {{"2", "Bruno"}, {"3", nullptr}, {"4", nullptr}, {"77", nullptr}, {"5", "Eva"}};
    ASSERT_TRUE(login.open(LoginMemory()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        // Clearing per case leaves events() holding only this case's dialog, so the size check of
        // 1 holds.
        repo.ui.clear();
        login.setCode(QString::fromLatin1(c.code));
        login.leaveCode();
        if (c.selected) {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(login.users()->value(QStringLiteral("NOME")).toString(),
                      QString::fromLatin1(c.selected));
            EXPECT_EQ(login.requestedFocus(), Control::PasswordBox);
        } else {
            ASSERT_EQ(repo.ui.events().size(), 1);
            EXPECT_EQ(repo.ui.events().first().text, QString::fromUtf8("Usuário não Encontrado!"));
            EXPECT_EQ(repo.ui.events().first().title, QStringLiteral("Erro"));
            EXPECT_EQ(repo.ui.events().first().messageKind, UserInteraction::MessageKind::Error);
            EXPECT_EQ(login.requestedFocus(), Control::CodeBox);
        }
    }
}

TEST_F(LoginControllerTest, CodeBoxTakesAtMostEightDigits)
{
    // Non-digits are dropped, giving "123456789", and the result is cut to eight digits:
    // "12345678".
    login.setCode(QStringLiteral("12a3-456789"));
    EXPECT_EQ(login.code(), QStringLiteral("12345678"));
}

TEST_F(LoginControllerTest, ComparesThePasswordExactly)
{
    const struct
    {
        const char *code;
        const char *typed;
        Result expected;
    } cases[] = {
        {"1", "Segredo 1", Result::Accepted}, {"1", "segredo 1", Result::Pending},
        {"1", "Segredo 1 ", Result::Pending}, {"1", "", Result::Pending},
        {"5", "Abc123", Result::Accepted},    {"5", "abc123", Result::Pending},
        {"6", "x", Result::Pending}, // no password stored: see BlankPassword...

    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " / " + c.typed);
        // A new controller per case keeps failed attempts from adding up across cases.
        LoginController attempt(repo.dados, repo.ui);
        ASSERT_TRUE(attempt.open(LoginMemory()));
        attempt.setCode(QString::fromLatin1(c.code));
        attempt.leaveCode();
        attempt.setPassword(QString::fromUtf8(c.typed));
        attempt.logar();
        EXPECT_EQ(attempt.result(), c.expected);
        EXPECT_EQ(attempt.failedAttempts(), c.expected == Result::Accepted ? 0 : 1);
    }
}

// Fábio has no password: the login asks for one, refuses a blank one and two
// that differ, and lets him in once it is stored; cancelling keeps the login.
TEST_F(LoginControllerTest, BlankPasswordSignsInOnlyAfterANewOneIsChosen)
{
    openAs(QStringLiteral("6"));
    // The first prompt is cancelled: nothing is counted as a failure and focus returns to the
    // password box.
    repo.ui.cancelText();
    login.logar();
    EXPECT_EQ(login.result(), Result::Pending);
    EXPECT_EQ(login.failedAttempts(), 0);
    EXPECT_EQ(login.requestedFocus(), Control::PasswordBox);
    ASSERT_EQ(repo.ui.events().size(), 1);
    EXPECT_EQ(repo.ui.events().first().text, LoginController::blankPasswordPrompt);
    EXPECT_EQ(repo.ui.events().first().echo, UserInteraction::Echo::Hidden);

    repo.ui.clear();
    // The answers go prompt then confirm: "" is refused at once, "nova" then "outra" differ, and
    // "Nova 6" twice is stored. That uses all five answers and gives two messages.
    for (const char *answer : {"", "nova", "outra", "Nova 6", "Nova 6"})
        repo.ui.answerText(QString::fromUtf8(answer));
    login.logar();
    EXPECT_TRUE(repo.ui.allAnswersUsed());
    EXPECT_EQ(messages(),
              (QStringList{LoginController::blankPasswordRefused, LoginController::passwordsDiffer}));
    EXPECT_EQ(login.result(), Result::Accepted);
    // The stored value is checked with PasswordHash::matches, so it is a hash of "Nova 6" and not
    // the typed text.
    EXPECT_TRUE(PasswordHash::matches(
        scalar(repo.db.connection(), QStringLiteral("SELECT SENHA FROM USUARIOS WHERE ID = 6")).toString(),
        QStringLiteral("Nova 6")));

    // Fábio now has a stored password, so a login with none typed is a plain wrong password:
    // Pending with one failed attempt.
    LoginController again(repo.dados, repo.ui);
    ASSERT_TRUE(again.open(LoginMemory()));
    again.setCode(QStringLiteral("6"));
    again.leaveCode();
    again.logar();
    EXPECT_EQ(again.result(), Result::Pending);
    EXPECT_EQ(again.failedAttempts(), 1);
}

// A password the user was asked to change (a generated one) opens only after
// the change.
TEST_F(LoginControllerTest, PasswordToBeChangedIsChangedBeforeSigningIn)
{
    // With SOLICITASENHA set, the right old password leads to a new-password prompt and a confirm
    // prompt. After the change the flag is written back as "N".
    repo.db.connection().executeImmediate(
        QStringLiteral("UPDATE USUARIOS SET SOLICITASENHA = 'S' WHERE ID = 2"));
    openAs(QStringLiteral("2"));
    login.setPassword(QStringLiteral("bruno-2"));
    repo.ui.answerText(QStringLiteral("Bruno 2025"));
    repo.ui.answerText(QStringLiteral("Bruno 2025"));
    login.logar();
    EXPECT_EQ(login.result(), Result::Accepted);
    EXPECT_EQ(repo.ui.texts(Kind::TextPrompt), (QStringList{LoginController::changePasswordPrompt,
                                                            LoginController::confirmNewPasswordPrompt}));
    EXPECT_EQ(scalar(repo.db.connection(), QStringLiteral("SELECT SOLICITASENHA FROM USUARIOS WHERE ID = 2"))
                  .toString(),
              QStringLiteral("N"));
}

TEST_F(LoginControllerTest, WrongPasswordsCountDownAndTheTenthEndsTheLogin)
{
    openAs(QStringLiteral("1"));
    QSignalSpy finished(&login, &LoginController::finished);
    for (int attempt = 1; attempt <= 9; ++attempt) {
        repo.ui.clear();
        login.setPassword(QStringLiteral("errada"));
        login.logar();
        // The remaining count is 10 minus the attempts so far: 9 after the first failure, down to
        // 1 after the ninth. The typed password is cleared each time.
        EXPECT_EQ(messages(),
                  QStringList{QStringLiteral("Senha Invalida. restam %1 vezes").arg(10 - attempt)});
        EXPECT_EQ(login.failedAttempts(), attempt);
        EXPECT_TRUE(login.password().isEmpty());
        EXPECT_EQ(login.requestedFocus(), Control::PasswordBox);
        EXPECT_EQ(login.result(), Result::Pending);
    }
    // An unknown code in between does not reset the counter.
    login.setCode(QStringLiteral("3"));
    login.leaveCode();
    login.setCode(QStringLiteral("1"));
    login.leaveCode();

    repo.ui.clear();
    login.setPassword(QStringLiteral("errada"));
    login.logar();
    // The tenth failure shows the block message and then "restam 0 vezes". It ends with Blocked
    // and emits finished exactly once carrying that result.
    EXPECT_EQ(
        messages(),
        (QStringList{QStringLiteral("Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema"),
                     QStringLiteral("Senha Invalida. restam 0 vezes")}));
    EXPECT_EQ(login.result(), Result::Blocked);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().value<Result>(), Result::Blocked);

    // Once ended, nothing more is compared.
    login.setPassword(QStringLiteral("Segredo 1"));
    login.logar();
    EXPECT_EQ(login.result(), Result::Blocked);
    EXPECT_TRUE(repo.dados.session().codusuario.isEmpty());
}

TEST_F(LoginControllerTest, SuccessSetsTheSessionUserTheProjectListAndTheMenuEntries)
{
    repo.addProject(7, QStringLiteral("Linked"));
    // Project 8 has no PROJETO_USUARIO row, so after Ana signs in only project 7 is listed.
    repo.addProject(8, QStringLiteral("Not linked")); // made by Ana, but no link yet
    repo.db.connection().executeImmediate(
        QStringLiteral("INSERT INTO PROJETO_USUARIO (ID, PROJETO, USUARIO, USER1, DATAUSER1) VALUES (1, 7, "
                       "1, 1, CURRENT_TIMESTAMP)"));
    openAs(QStringLiteral("1"));
    login.setPassword(QStringLiteral("Segredo 1"));
    login.logar();
    ASSERT_EQ(login.result(), Result::Accepted);
    EXPECT_EQ(login.userId(), 1);
    EXPECT_EQ(repo.dados.session().codusuario, QStringLiteral("1"));
    // On success the Projeto list is parameterised by the user's ID, here 1.
    EXPECT_EQ(repo.dados.Projeto().parameter(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(repo.dados.Usuarios().value(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));
    RowSet &projects = repo.dados.Projeto();
    projects.open();
    projects.fetchAll();
    ASSERT_EQ(projects.rowCount(), 1);
    EXPECT_EQ(projects.value(QStringLiteral("PROJETO")).toInt(), 7);

    // A default LoginMenuPermissions with just Ana's two entries set means any other entry turning
    // on fails the comparison.
    LoginMenuPermissions expected;
    expected.cadastroDeUsuarios = true;
    expected.cadastroDeDominios = true;
    EXPECT_EQ(login.permissions(), expected);
}

TEST_F(LoginControllerTest, PermissionsFollowEachColumn)
{
    // Each permission column maps to one LoginMenuPermissions member, held as a pointer to member.
    const struct
    {
        const char *column;
        bool LoginMenuPermissions::*entry;
    } cases[] = {
        {"DOMINIO", &LoginMenuPermissions::cadastroDeDominios},
        {"LINGUAGENS", &LoginMenuPermissions::conversorDeLinguagens},
        {"MENUJAVASCRIPT", &LoginMenuPermissions::cadastroDeFuncoesPadroes},
        {"USUARIOS", &LoginMenuPermissions::cadastroDeUsuarios},
        {"CONFIGURACAO", &LoginMenuPermissions::configuracaoDoSistema},
        {"CRIARPAGINA", &LoginMenuPermissions::criarNovaPagina},
    };
    int id = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // Each case adds a new user from ID 10 upward, with that one column and password "x".
        repo.addUser(
            {id, QStringLiteral("Z%1").arg(id), QStringLiteral("x"), "S", {QString::fromLatin1(c.column)}});
        LoginController attempt(repo.dados, repo.ui);
        ASSERT_TRUE(attempt.open(LoginMemory()));
        // No leaveCode is called here, and logar is still expected to accept the user from the
        // code alone.
        attempt.setCode(QString::number(id++));
        attempt.setPassword(QStringLiteral("x"));
        attempt.logar();
        ASSERT_EQ(attempt.result(), Result::Accepted);
        LoginMenuPermissions expected;
        // Sets the one member this column should grant; every other entry must stay false.
        expected.*c.entry = true;
        EXPECT_EQ(attempt.permissions(), expected);
    }
}

TEST_F(LoginControllerTest, PrefillsFromUserIniWithTheAccountsEntryWinning)
{
    const struct
    {
        const char *name;
        QByteArray ini;
        QString code;
        QString password;
        Control focus;
        QStringList messages;
    } cases[] = {
        {"account entry wins",
         "[usuario]\nmaria=2\n[main]\nusuario=1\nsenha=bruno-2\n",
         QStringLiteral("2"),
         QStringLiteral("bruno-2"),
         Control::LogarPanel,
         {}},
        {"common code without a password",
         "[main]\nusuario=1\n",
         QStringLiteral("1"),
         QString(),
         Control::PasswordBox,
         {}},
        {"blocked user",
         "[main]\nusuario=3\nsenha=carla\n",
         QStringLiteral("3"),
         QStringLiteral("carla"),
         Control::CodeBox,
         {QString::fromUtf8("Usuário não Encontrado!")}},
        {"nothing for this account", "[usuario]\njose=2\n", QString(), QString(), Control::CodeBox, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repo.ui.clear();
        // writeUserIni saves the bytes as a file, and read picks out the entries for the account
        // "maria".
        const LoginMemory memory = LoginMemory::read(repo.writeUserIni(c.ini), QStringLiteral("maria"));
        LoginController attempt(repo.dados, repo.ui);
        ASSERT_TRUE(attempt.open(memory));
        EXPECT_EQ(attempt.code(), c.code);
        EXPECT_EQ(attempt.password(), c.password);
        EXPECT_EQ(attempt.requestedFocus(), c.focus);
        EXPECT_EQ(messages(), c.messages);
        // The selected row is checked only when a code was filled in and accepted.
        if (c.messages.isEmpty() && !c.code.isEmpty()) {
            EXPECT_EQ(attempt.users()->value(QStringLiteral("ID")).toString(), c.code);
        }
    }
}

TEST_F(LoginControllerTest, KeysFollowTheFocusedControl)
{
    const struct
    {
        const char *name;
        Key key;
        Control focused;
        const char *password;
        KeyHandling handling;
        Result result;
        Control focus; // where the focus was sent last
        const char *passwordAfter;
    } cases[] = {
        {"Esc in the code box", Key::Escape, Control::CodeBox, "x", KeyHandling::Swallow, Result::Cancelled,
         Control::PasswordBox, "x"},
        {"Esc on Logar", Key::Escape, Control::LogarPanel, "", KeyHandling::Swallow, Result::Cancelled,
         Control::PasswordBox, ""},
        {"Enter with a password signs in", Key::Enter, Control::NameList, "bruno-2", KeyHandling::Swallow,
         Result::Accepted, Control::PasswordBox, "bruno-2"},
        {"Enter with a blank password moves on", Key::Enter, Control::CodeBox, "  ", KeyHandling::FocusNext,
         Result::Pending, Control::PasswordBox, "  "},
        {"Enter on Logar with a blank password", Key::Enter, Control::LogarPanel, "", KeyHandling::Swallow,
         Result::Pending, Control::PasswordBox, ""},
        {"a letter on Logar with the password", Key::Other, Control::LogarPanel, "bruno-2",
         KeyHandling::Swallow, Result::Accepted, Control::PasswordBox, "bruno-2"},
        {"a letter on Limpar Senha", Key::Other, Control::LimparPanel, "abc", KeyHandling::Swallow,
         Result::Pending, Control::PasswordBox, ""},
        {"Enter on Sair do Sistema", Key::Enter, Control::SairPanel, "", KeyHandling::Swallow,
         Result::Cancelled, Control::PasswordBox, ""},
        {"a letter in the password box", Key::Other, Control::PasswordBox, "abc", KeyHandling::PassOn,
         Result::Pending, Control::PasswordBox, "abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        repo.ui.clear();
        LoginController attempt(repo.dados, repo.ui);
        ASSERT_TRUE(attempt.open(LoginMemory()));
        // leaveCode on code 2 asks focus for the password box, and no case here sends it
        // elsewhere.
        attempt.setCode(QStringLiteral("2"));
        attempt.leaveCode();
        attempt.setPassword(QString::fromLatin1(c.password));
        EXPECT_EQ(attempt.keyPressed(c.key, c.focused), c.handling);
        EXPECT_EQ(attempt.result(), c.result);
        EXPECT_EQ(attempt.requestedFocus(), c.focus);
        EXPECT_EQ(attempt.password(), QString::fromLatin1(c.passwordAfter));
        // None of these keys counts a failure or shows a message, even Enter on Logar with a blank
        // password.
        EXPECT_EQ(attempt.failedAttempts(), 0);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(LoginControllerTest, NameChosenInTheListIsTheUserWhosePasswordIsCompared)
{
    ASSERT_TRUE(login.open(LoginMemory()));
    login.users()->fetchAll();
    int brunoRow = -1;
    for (int row = 0; row < login.users()->rowCount(); ++row) {
        if (login.users()->valueAt(row, QStringLiteral("NOME")).toString() == QLatin1String("Bruno"))
            brunoRow = row;
    }
    ASSERT_GE(brunoRow, 0);
    login.users()->first(); // Ana is the current user
    // chooseUser fills in Bruno's code but leaves the users() cursor on Ana, as the next check
    // shows.
    login.chooseUser(brunoRow);
    EXPECT_EQ(login.code(), QStringLiteral("2"));
    EXPECT_EQ(login.users()->value(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));

    // Ana's password does not sign Bruno in, and counts as Bruno's wrong one.
    login.setPassword(QStringLiteral("Segredo 1"));
    login.keyPressed(Key::Enter, Control::PasswordBox);
    EXPECT_EQ(login.result(), Result::Pending);
    EXPECT_EQ(login.failedAttempts(), 1);

    login.setPassword(QStringLiteral("bruno-2"));
    login.keyPressed(Key::Enter, Control::PasswordBox);
    ASSERT_EQ(login.result(), Result::Accepted);
    EXPECT_EQ(login.userId(), 2);
    EXPECT_EQ(repo.dados.Usuarios().value(QStringLiteral("NOME")).toString(), QStringLiteral("Bruno"));
}

TEST_F(LoginControllerTest, LogarWithoutACodeIsRefused)
{
    // With no code the login refuses with the not-found message and counts no attempt.
    ASSERT_TRUE(login.open(LoginMemory()));
    login.setPassword(QStringLiteral("Segredo 1"));
    login.logar();
    EXPECT_EQ(login.result(), Result::Pending);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("Usuário não Encontrado!")});
    EXPECT_EQ(login.failedAttempts(), 0);
}

TEST_F(LoginControllerTest, UserBlockedAfterTheListWasReadIsRefused)
{
    openAs(QStringLiteral("2"));
    // Bruno is blocked after leaveCode selected him, so logar checks his status again and refuses
    // him.
    repo.db.connection().executeImmediate(QStringLiteral("UPDATE USUARIOS SET ATIVO = 'B' WHERE ID = 2"));
    login.setPassword(QStringLiteral("bruno-2"));
    login.logar();
    EXPECT_EQ(login.result(), Result::Pending);
    EXPECT_EQ(messages(), QStringList{QString::fromUtf8("Usuário não Encontrado!")});
}

TEST(LoginControllerRepository, UnreachableRepositoryShowsTheDatabaseMessage)
{
    QTemporaryDir folder;
    Session session;
    RecordingUserInteraction ui;
    // The database lies in a folder that does not exist, so open fails.
    TDados dados(ConnectionParameters(folder.filePath(QStringLiteral("nada/PROJETOS.FDB")), 3,
                                      QStringLiteral("SYSDBA"), QString()),
                 session, ui);
    LoginController login(dados, ui);
    EXPECT_FALSE(login.open(LoginMemory()));
    // The failure is shown as one non-empty error message.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_FALSE(ui.messages().first().isEmpty());
    EXPECT_EQ(ui.events().first().messageKind, UserInteraction::MessageKind::Error);

    // Without an open repository, logar stays Pending, while sair still cancels.
    login.setCode(QStringLiteral("1"));
    login.setPassword(QStringLiteral("x"));
    login.logar();
    EXPECT_EQ(login.result(), LoginController::Result::Pending);
    login.sair();
    EXPECT_EQ(login.result(), LoginController::Result::Cancelled);
}

} // namespace
