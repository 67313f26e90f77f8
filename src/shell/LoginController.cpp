/*
 * Runs the login as state plus signals. open() reads the active users, the setters mirror the code
 * and password boxes, and signIn() checks the password of the row the code locates. m_result
 * starts Pending, and every action checks pending(); once finish() sets Accepted, Cancelled or
 * Blocked, further input is ignored. Focus requests and the result go out as signals and are also
 * kept for the getters.
 */
#include "shell/LoginController.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "repository/UserAuthentication.h"
#include "shell/LoginMemory.h"

const QString LoginController::userListSql =
    QStringLiteral("SELECT * FROM USUARIOS WHERE ATIVO = 'S' ORDER BY NOME");
const QString LoginController::userNotFound = QStringLiteral("Usuário não Encontrado!");
const QString LoginController::userNotFoundTitle = QStringLiteral("Erro");
const QString LoginController::passwordBlocked =
    QStringLiteral("Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema");

const QString LoginController::newPasswordTitle = QStringLiteral("Nova senha");
const QString LoginController::blankPasswordPrompt =
    QStringLiteral("Este usuário ainda não tem senha. Escolha uma senha para entrar:");
const QString LoginController::changePasswordPrompt =
    QStringLiteral("Sua senha precisa ser trocada antes de entrar. Digite a nova senha:");
const QString LoginController::confirmNewPasswordPrompt = QStringLiteral("Digite a nova senha outra vez:");
const QString LoginController::blankPasswordRefused = QStringLiteral("A senha não pode ficar em branco.");
const QString LoginController::passwordsDiffer = QStringLiteral("As senhas digitadas não conferem.");

namespace {

const QString kId = QStringLiteral("ID");

// Keeps the digits and cuts them to codeLength: "12a-345678901" becomes "12345678".
QString onlyDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits.left(LoginController::codeLength);
}

} // namespace

QString LoginController::wrongPassword(int remaining)
{
    return QStringLiteral("Senha Invalida. restam ") + QString::number(remaining) + QStringLiteral(" vezes");
}

LoginController::LoginController(TDados &dados, UserInteraction &interaction, QObject *parent)
    : QObject(parent), m_dados(dados), m_interaction(interaction)
{
}

bool LoginController::listOpen() const
{
    // m_users stays null until open() reaches Usuarios, so every use of the list checks this
    // first.
    return m_users && m_users->isOpen();
}

bool LoginController::open(const LoginMemory &memory)
{
    try {
        // The first statement on the repository: an unreachable server or
        // wrong credentials show up here.
        m_users = &m_dados.Usuarios();
        // Closed first so that the new select text is the one that runs; first() then makes the
        // first user the current row.
        m_users->close();
        m_users->setSelectLines({userListSql});
        m_users->open();
        m_users->first();
    } catch (const FirebirdError &error) {
        showDatabaseError(error.message());
        requestFocus(Control::CodeBox);
        return false;
    }

    if (memory.isEmpty()) {
        requestFocus(Control::CodeBox);
        return true;
    }
    // The remembered code goes through setCode, so it is filtered to digits; the password is
    // filled even when the code matched nobody.
    setCode(memory.code());
    const bool found = selectUserOfCode();
    setPassword(memory.password());
    // A code nobody answers to keeps the focus where it can be corrected.
    if (found)
        requestFocus(m_password.isEmpty() ? Control::PasswordBox : Control::LogarPanel);
    return true;
}

void LoginController::setCode(const QString &text)
{
    const QString code = onlyDigits(text);
    // Equal text changes nothing and emits nothing, so echoing the signal back into the box cannot
    // loop.
    if (code == m_code)
        return;
    m_code = code;
    emit codeChanged(m_code);
}

void LoginController::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    emit passwordChanged(m_password);
}

void LoginController::chooseUser(int row)
{
    // Calls made before the list is open or after the login ended, and rows out of range, are
    // ignored. The row's ID replaces the code, but the current row moves only on a later lookup.
    if (!pending() || !listOpen() || row < 0 || row >= m_users->rowCount())
        return;
    setCode(m_users->valueAt(row, kId).toString());
}

void LoginController::leaveCode()
{
    // An empty code is left alone, so leaving a blank box shows no error.
    if (pending() && !m_code.isEmpty())
        selectUserOfCode();
}

// The code check: the listed user with that key becomes the current one.
bool LoginController::selectUserOfCode()
{
    bool found = false;
    try {
        // An empty code fails without a query; locate moves the current row onto the user with
        // that ID. Eight digits at most keep toInt below 100000000, within an int.
        found = !m_code.isEmpty() && listOpen() && m_users->locate(kId, m_code.toInt());
    } catch (const FirebirdError &error) {
        showDatabaseError(error.message());
        requestFocus(Control::CodeBox);
        return false;
    }
    if (!found) {
        refuseUnknownUser();
        return false;
    }
    requestFocus(Control::PasswordBox);
    return true;
}

bool LoginController::codeNamesCurrentUser() const
{
    // False right after chooseUser: the code has changed but the current row has not, which sends
    // signIn through the lookup first.
    return !m_code.isEmpty() && listOpen() && m_users->currentRow() >= 0 &&
           m_users->value(kId).toString() == m_code;
}

void LoginController::logar()
{
    if (!pending())
        return;
    // The focus moves to the password box, but the check still runs with the empty password.
    if (m_password.isEmpty())
        requestFocus(Control::PasswordBox);
    signIn();
}

void LoginController::sair()
{
    if (pending())
        finish(Result::Cancelled);
}

void LoginController::limparSenha()
{
    if (!pending())
        return;
    setPassword(QString());
    requestFocus(Control::PasswordBox);
}

LoginController::KeyHandling LoginController::keyPressed(Key key, Control focused)
{
    if (!pending())
        return KeyHandling::Swallow;
    if (key == Key::Escape) {
        sair();
        return KeyHandling::Swallow;
    }
    // Enter with a typed password signs in from any control; a password of blanks alone does not
    // count as typed.
    const bool passwordTyped = !m_password.trimmed().isEmpty();
    if (key == Key::Enter && passwordTyped) {
        signIn();
        return KeyHandling::Swallow;
    }
    switch (focused) {
    case Control::LogarPanel:
        if (passwordTyped)
            signIn();
        else
            requestFocus(Control::PasswordBox);
        return KeyHandling::Swallow;
    case Control::LimparPanel:
        limparSenha();
        return KeyHandling::Swallow;
    case Control::SairPanel:
        sair();
        return KeyHandling::Swallow;
    default:
        // Enter on any other control moves to the next one; other keys reach the control.
        return key == Key::Enter ? KeyHandling::FocusNext : KeyHandling::PassOn;
    }
}

// The password check against the user the code box names.
void LoginController::signIn()
{
    // A name chosen in the list, or a code typed and not yet checked: the
    // password must be compared with that user's, never another's.
    if (!codeNamesCurrentUser()) {
        if (m_code.isEmpty()) {
            refuseUnknownUser();
            return;
        }
        if (!selectUserOfCode())
            return;
    }
    UserAuthentication::Result verdict;
    try {
        // A database error here shows its message and leaves the attempt count unchanged.
        m_dados.ensureRepositoryOpen();
        verdict = UserAuthentication(m_dados.BancoProjeto()).check(m_code.toInt(), m_password);
    } catch (const FirebirdError &error) {
        showDatabaseError(error.message());
        return;
    }
    switch (verdict) {
    case UserAuthentication::Result::Accepted:
        succeed();
        break;
    case UserAuthentication::Result::UnknownUser: // blocked since the list was read
        refuseUnknownUser();
        break;
    case UserAuthentication::Result::WrongPassword:
        countFailure();
        break;
    case UserAuthentication::Result::NewPasswordRequired:
        // An empty password gets the "no password yet" prompt, any other the "must change" one. On
        // cancel or refusal the password is cleared and the result stays Pending.
        if (chooseNewPassword(m_password.isEmpty())) {
            succeed();
        } else {
            setPassword(QString());
            requestFocus(Control::PasswordBox);
        }
        break;
    }
}

// Asks for the new password until it is typed twice alike and not blank;
// stores it. False when the person cancelled or the repository refused.
bool LoginController::chooseNewPassword(bool blank)
{
    // Repeats on a blank or mismatched answer; cancel on either prompt ends with false.
    for (;;) {
        const std::optional<QString> chosen =
            m_interaction.askText(blank ? blankPasswordPrompt : changePasswordPrompt, QString(),
                                  UserInteraction::Echo::Hidden, newPasswordTitle);
        if (!chosen)
            return false;
        // Only the blank test trims: the password stored is the text as typed, blanks included.
        if (chosen->trimmed().isEmpty()) {
            m_interaction.showMessage(blankPasswordRefused, UserInteraction::MessageKind::Warning,
                                      newPasswordTitle);
            continue;
        }
        const std::optional<QString> again = m_interaction.askText(
            confirmNewPasswordPrompt, QString(), UserInteraction::Echo::Hidden, newPasswordTitle);
        if (!again)
            return false;
        if (*again != *chosen) {
            m_interaction.showMessage(passwordsDiffer, UserInteraction::MessageKind::Warning,
                                      newPasswordTitle);
            continue;
        }
        try {
            // Stored for the user of the code, the same user located before the check.
            UserAuthentication(m_dados.BancoProjeto()).setNewPassword(m_code.toInt(), *chosen);
        } catch (const FirebirdError &error) {
            showDatabaseError(error.message());
            return false;
        }
        return true;
    }
}

void LoginController::refuseUnknownUser()
{
    m_interaction.showMessage(userNotFound, UserInteraction::MessageKind::Error, userNotFoundTitle);
    requestFocus(Control::CodeBox);
}

void LoginController::countFailure()
{
    // On the ninth failure the count is 9, so only "restam 1 vezes" appears. On the tenth the
    // blocked message shows, then "restam 0 vezes", and finish(Blocked) ends the login.
    ++m_failedAttempts;
    const bool blocked = m_failedAttempts >= attemptLimit;
    if (blocked)
        m_interaction.showMessage(passwordBlocked, UserInteraction::MessageKind::Error);
    m_interaction.showMessage(wrongPassword(attemptLimit - m_failedAttempts),
                              UserInteraction::MessageKind::Warning);
    setPassword(QString());
    requestFocus(Control::PasswordBox);
    if (blocked)
        finish(Result::Blocked);
}

void LoginController::succeed()
{
    // Taken from the current row, which signIn made the user of the code.
    m_userId = m_users->value(kId).toInt();
    m_dados.session().codusuario = QString::number(m_userId);
    m_dados.Projeto().setParameter(kId, m_userId);
    m_permissions = LoginMenuPermissions::ofCurrentUser(*m_users);
    finish(Result::Accepted);
}

void LoginController::finish(Result result)
{
    // Set before the signal, so handlers already see the final result().
    m_result = result;
    emit finished(result);
}

void LoginController::requestFocus(Control control)
{
    // Kept before the signal, so requestedFocus() matches what handlers receive.
    m_focus = control;
    emit focusRequested(control);
}

void LoginController::showDatabaseError(const QString &message)
{
    m_interaction.showMessage(message, UserInteraction::MessageKind::Error);
}
