/*
 * Exercises the TSenha login window against a test repository of three users, the third stored
 * with status "B". Each test builds a fresh window through showLogin, optionally seeded from
 * user.ini text read for a fixed login name, and waits until it is active. The window is then
 * driven with real key and mouse events, so focus moves and panel reactions run as they would for
 * a person. Results are read from the dialog result, the controller's result, the session's user
 * code and the messages the recording interaction collected.
 */
#include "WidgetTestApplication.h"
#include "shell/LoginTestRepository.h"

#include "repository/RowSet.h"
#include "shell/LoginMemory.h"
#include "shell/ui/ButtonPanel.h"
#include "shell/ui/ShellArtwork.h"
#include "shell/ui/TSenha.h"
#include "support/QtPrinting.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Result = LoginController::Result;

class TSenhaTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        repo.addUser({1, QStringLiteral("Ana"), QStringLiteral("Segredo 1")});
        repo.addUser({2, QStringLiteral("Bruno"), QStringLiteral("bruno-2")});
        // User 3 carries "B" as its fourth field; the blocked-user test expects code 3 to be
        // refused and left out of the name list.
        repo.addUser({3, QStringLiteral("Carla"), QStringLiteral("carla"), "B"});
    }

    // Shows the login as the main window would, pre-filled from this user.ini.
    TSenha &showLogin(const QByteArray &userIni = {})
    {
        // An empty argument means there is no ini at all, so a default LoginMemory is used.
        // Otherwise the text is written to a file and read back for the login name that the
        // [usuario] section is keyed on.
        const LoginMemory memory =
            userIni.isEmpty() ? LoginMemory()
                              : LoginMemory::read(repo.writeUserIni(userIni), QStringLiteral("maria"));
        // Assigning the unique_ptr destroys any earlier window, which lets a test call showLogin
        // more than once.
        login = std::make_unique<TSenha>(repo.dados, repo.ui, memory);
        login->show();
        login->activateWindow();
        // Key clicks and focus checks act on the active window, so an inactive login would make
        // the later focus assertions meaningless.
        EXPECT_TRUE(QTest::qWaitForWindowActive(login.get()));
        return *login;
    }

    // Types a code and leaves the code box with Tab, as a person does.
    void typeCode(const QString &code)
    {
        login->codeBox()->setFocus();
        QTest::keyClicks(login->codeBox(), code);
        // Tab is what leaves the box and makes the code get checked; keyClicks alone leaves focus
        // in the code box.
        QTest::keyClick(login->codeBox(), Qt::Key_Tab);
    }

    QWidget *focused() const { return QApplication::focusWidget(); }

    LoginTestRepository repo;
    std::unique_ptr<TSenha> login;
};

TEST_F(TSenhaTest, WrongPasswordsCountDownAndTheTenthClosesTheWindow)
{
    showLogin();
    typeCode(QStringLiteral("1"));
    ASSERT_EQ(focused(), login->passwordBox());
    EXPECT_EQ(login->nameList()->currentText(), QStringLiteral("Ana"));
    for (int attempt = 1; attempt <= 10; ++attempt) {
        SCOPED_TRACE(attempt);
        repo.ui.clear();
        // Differs from the stored "Segredo 1" only in case, so each attempt fails only because the
        // comparison is case-sensitive.
        QTest::keyClicks(login->passwordBox(), QStringLiteral("segredo 1"));
        QTest::keyClick(login->passwordBox(), Qt::Key_Return);
        QStringList expected;
        // Worked example: attempt 3 expects only "restam 7 vezes"; attempt 10 expects the blocked
        // message first and then "restam 0 vezes".
        if (attempt == 10)
            expected << QStringLiteral(
                "Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema");
        expected << QStringLiteral("Senha Invalida. restam %1 vezes").arg(10 - attempt);
        EXPECT_EQ(repo.ui.messages(), expected);
        EXPECT_TRUE(login->passwordBox()->text().isEmpty());
        // The window stays open for attempts 1 to 9 and closes on the tenth.
        EXPECT_EQ(login->isVisible(), attempt < 10);
    }
    EXPECT_EQ(login->result(), QDialog::Rejected);
    EXPECT_EQ(login->controller().result(), Result::Blocked);
    // A blocked login leaves no user code in the session.
    EXPECT_TRUE(repo.dados.session().codusuario.isEmpty());
}

TEST_F(TSenhaTest, PrefillsFromUserIniAndSignsInFromTheLogarPanel)
{
    // [usuario] maps the login name to code 2, while [main] holds usuario=1 and a password. The
    // checks expect code 2, so the per-login entry wins over [main], and the saved password is
    // still filled in.
    showLogin("[usuario]\nmaria=2\n[main]\nusuario=1\nsenha=bruno-2\n");
    EXPECT_EQ(login->codeBox()->text(), QStringLiteral("2"));
    EXPECT_EQ(login->nameList()->currentText(), QStringLiteral("Bruno"));
    EXPECT_EQ(login->passwordBox()->text(), QStringLiteral("bruno-2"));
    // With code, name and password all prefilled, focus starts on the Logar panel, which is
    // already navy.
    ASSERT_EQ(focused(), login->logarPanel());
    EXPECT_EQ(login->logarPanel()->background(), ShellArtwork::navy());

    // Return on the focused panel signs in user 2 with the prefilled password and raises no
    // message.
    QTest::keyClick(login->logarPanel(), Qt::Key_Return);
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(repo.dados.session().codusuario, QStringLiteral("2"));
    EXPECT_TRUE(repo.ui.messages().isEmpty());
}

TEST_F(TSenhaTest, BlockedUserIsRefusedAndTheCodeBoxKeepsTheFocus)
{
    showLogin();
    typeCode(QStringLiteral("3"));
    // Exactly one event is recorded: the not-found error with title "Erro", with no countdown
    // message.
    ASSERT_EQ(repo.ui.events().size(), 1);
    EXPECT_EQ(repo.ui.events().first().text, QString::fromUtf8("Usuário não Encontrado!"));
    EXPECT_EQ(repo.ui.events().first().title, QStringLiteral("Erro"));
    EXPECT_EQ(focused(), login->codeBox());
    // The blocked user is neither selected nor offered anywhere in the name list.
    EXPECT_NE(login->nameList()->currentText(), QStringLiteral("Carla"));
    for (int row = 0; row < login->nameList()->count(); ++row)
        EXPECT_NE(login->nameList()->itemText(row), QStringLiteral("Carla"));
}

TEST_F(TSenhaTest, EscapeCancelsFromAnyControl)
{
    // Escape closes the window, so each pass builds a new one through showLogin before it picks
    // the control to press Escape in.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        showLogin();
        QWidget *target = which == 0   ? static_cast<QWidget *>(login->codeBox())
                          : which == 1 ? static_cast<QWidget *>(login->passwordBox())
                                       : static_cast<QWidget *>(login->limparPanel());
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_EQ(login->result(), QDialog::Rejected);
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(login->controller().result(), Result::Cancelled);
    }
}

TEST_F(TSenhaTest, EyeButtonShowsThePasswordOnlyWhileHeldDown)
{
    showLogin();
    QTest::keyClicks(login->passwordBox(), QStringLiteral("abc"));
    EXPECT_EQ(login->passwordBox()->echoMode(), QLineEdit::Password);
    // The mask character comes from the style hint rather than from the line edit, so that is
    // where '*' is checked.
    EXPECT_EQ(login->passwordBox()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                       login->passwordBox()),
              int(u'*'));
    EXPECT_EQ(login->eyeButton()->toolTip(), QStringLiteral("Mostrar a Senha Digitada"));
    // The password shows only between press and release, and the typed text survives the toggling.
    QTest::mousePress(login->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(login->passwordBox()->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(login->eyeButton(), Qt::LeftButton);
    EXPECT_EQ(login->passwordBox()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login->passwordBox()->text(), QStringLiteral("abc"));
}

TEST_F(TSenhaTest, ButtonPanelsTurnNavyWhileFocusedAndAct)
{
    showLogin();
    const QList<ButtonPanel *> panels{login->logarPanel(), login->sairPanel(), login->limparPanel()};
    // Focusing a panel must turn it navy and leave both others white, so exactly one panel is navy
    // at a time.
    for (ButtonPanel *panel : panels) {
        SCOPED_TRACE(panel->caption().toStdString());
        panel->setFocus(Qt::TabFocusReason);
        for (ButtonPanel *other : panels)
            EXPECT_EQ(other->background(), other == panel ? ShellArtwork::navy() : QColor(Qt::white));
    }
    // Moving focus away from all panels resets every one of them to white.
    login->passwordBox()->setFocus();
    for (ButtonPanel *panel : panels)
        EXPECT_EQ(panel->background(), QColor(Qt::white));

    // "Limpar Senha" empties the password and goes back to it.
    QTest::keyClicks(login->passwordBox(), QStringLiteral("abc"));
    QTest::mouseClick(login->limparPanel(), Qt::LeftButton);
    EXPECT_TRUE(login->passwordBox()->text().isEmpty());
    EXPECT_EQ(focused(), login->passwordBox());
    EXPECT_TRUE(login->isVisible());

    // A key on "Sair do Sistema" leaves.
    login->sairPanel()->setFocus(Qt::TabFocusReason);
    // Space on a focused panel acts like a click; on this panel that cancels the login.
    QTest::keyClick(login->sairPanel(), Qt::Key_Space);
    EXPECT_EQ(login->controller().result(), Result::Cancelled);
}

TEST_F(TSenhaTest, NameChosenInTheListFillsTheCodeBoxAndEnterSignsThatUserIn)
{
    showLogin();
    login->nameList()->setFocus();
    // The list's selection drives the code box, so moving from the first to the second user puts
    // "2" there.
    QTest::keyClick(login->nameList(), Qt::Key_Down); // Ana -> Bruno
    EXPECT_EQ(login->codeBox()->text(), QStringLiteral("2"));
    QTest::keyClicks(login->passwordBox(), QStringLiteral("bruno-2"));
    // Key_Enter (the keypad key) signs in just as Return does.
    QTest::keyClick(login->passwordBox(), Qt::Key_Enter);
    EXPECT_EQ(login->result(), QDialog::Accepted);
    // After the sign-in, the Usuarios row set is left on the user who signed in.
    EXPECT_EQ(repo.dados.Usuarios().value(QStringLiteral("NOME")).toString(), QStringLiteral("Bruno"));
}

TEST_F(TSenhaTest, EnterWithoutAPasswordMovesToTheNextControl)
{
    showLogin();
    login->codeBox()->setFocus();
    QTest::keyClicks(login->codeBox(), QStringLiteral("1"));
    // Return in the code box moves focus on as Tab would.
    QTest::keyClick(login->codeBox(), Qt::Key_Return);
    // Leaving the code box checked the code: on to the password.
    EXPECT_EQ(focused(), login->passwordBox());
    // Return with an empty password moves on to the Logar panel instead of attempting a sign-in,
    // so no message is recorded.
    QTest::keyClick(login->passwordBox(), Qt::Key_Return);
    EXPECT_EQ(focused(), login->logarPanel());
    EXPECT_TRUE(repo.ui.messages().isEmpty());
}

TEST_F(TSenhaTest, LooksAsDescribedAndLeavesAScreenshot)
{
    // Only [main] usuario is set, so the window opens with code 1 and no password.
    TSenha &window = showLogin("[main]\nusuario=1\n");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Senha de Acesso ao Sistema"));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.palette().color(QPalette::Window), ShellArtwork::skyBlue());
    // Rounded corners: the very corner is cut away, the edge's middle is not.
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(window.mask().contains(QPoint(window.width() - 1, window.height() - 1)));
    EXPECT_TRUE(window.mask().contains(QPoint(window.width() / 2, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(TSenha::cornerRadius, TSenha::cornerRadius)));

    QStringList labels;
    for (const QLabel *label : window.findChildren<QLabel *>())
        labels << label->text();
    // Every listed text must appear exactly as written among the window's labels.
    for (const char *text :
         {"PALOMIR", "Seja bem-vindo", "Codigo", "Nome", "Digite a sua Senha",
          "Nota: a comparação da senha faz distinção entre letras maíusculas e minusculas"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(window.logarPanel()->caption(), QStringLiteral("Logar"));
    EXPECT_EQ(window.sairPanel()->caption(), QStringLiteral("Sair do Sistema"));
    EXPECT_EQ(window.limparPanel()->caption(), QStringLiteral("Limpar Senha"));
    EXPECT_EQ(window.nameList()->maxVisibleItems(), 10);
    // The code box accepts at most 8 characters.
    EXPECT_EQ(window.codeBox()->maxLength(), 8);

    // The image goes to the test artifact path; a non-zero file size shows it was actually
    // written.
    const QString screenshot = testArtifactPath(QStringLiteral("TSenha.png"));
    ASSERT_TRUE(window.grab().save(screenshot));
    EXPECT_GT(QFileInfo(screenshot).size(), 0);
}

} // namespace
