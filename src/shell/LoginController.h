#pragma once

#include <QObject>
#include <QString>

#include "shell/LoginMenuPermissions.h"

class LoginMemory;
class RowSet;
class TDados;
class UserInteraction;

// The login, without its window: which user is signing in, the password
// check with its attempt counter and messages, and the keyboard rules of the
// form. The window (TSenha) forwards what the person types and presses and
// follows the signals: the texts of the code and password boxes, where the
// focus goes, and the end of the login.
//
// The user list is the data module's `Usuarios` row set (active users by
// name). Its current row is the user being signed in, and after a
// successful login the logged-in user for the whole run; the user's key then
// goes into the session (the user of every audit stamp) and into the
// parameter of the project list, which offers only the user's projects.
//
// The password is compared exactly (letter case and blanks count) through
// UserAuthentication, so a password still kept in plain text is replaced by
// its one-way form on the first login. Whoever signs in is always the user
// whose code is in the code box: a code typed or a name chosen in the list
// is looked up before the password is compared.
//
// Nobody enters with a blank password, nor with one the user was asked to
// change (a generated one): the login asks for a new password, twice,
// stores it and only then lets the user in; cancelling leaves the login
// open.
class LoginController : public QObject
{
    Q_OBJECT

  public:
    // The controls of the form the rules speak of.
    enum class Control { CodeBox, NameList, PasswordBox, LogarPanel, SairPanel, LimparPanel };
    enum class Key { Escape, Enter, Other };
    // What the window does with a key once the controller has seen it.
    enum class KeyHandling { PassOn, Swallow, FocusNext };
    enum class Result { Pending, Accepted, Cancelled, Blocked };
    Q_ENUM(Control)
    Q_ENUM(Result)

    // The tenth wrong password ends the program.
    static constexpr int attemptLimit = 10;
    static constexpr int codeLength = 8;

    static const QString userListSql;
    static const QString userNotFound;
    static const QString userNotFoundTitle;
    static const QString passwordBlocked;
    // Asked when the password matched but may not open the designer as it is.
    static const QString newPasswordTitle;
    static const QString blankPasswordPrompt;
    static const QString changePasswordPrompt;
    static const QString confirmNewPasswordPrompt;
    static const QString blankPasswordRefused;
    static const QString passwordsDiffer;
    // "Senha Invalida. restam N vezes"
    static QString wrongPassword(int remaining);

    LoginController(TDados &dados, UserInteraction &interaction, QObject *parent = nullptr);

    // Re-opens the user list on its first user and pre-fills the form from
    // user.ini. False when the repository could not be read (its message has
    // been shown; the list stays empty and only leaving is possible).
    bool open(const LoginMemory &memory);

    // The name list's rows; nullptr until open() reached the repository.
    RowSet *users() const { return m_users; }

    QString code() const { return m_code; }
    // As typed: only digits are kept, at most eight.
    void setCode(const QString &text);
    QString password() const { return m_password; }
    void setPassword(const QString &text);
    // A name chosen in the list: its key goes into the code box; the user
    // is looked up when the code box is left.
    void chooseUser(int row);
    // The code box was left.
    void leaveCode();

    // The three button panels.
    void logar();
    void sair();
    void limparSenha();

    // A key pressed anywhere on the form while focused has the focus; the
    // form sees it before the control does.
    KeyHandling keyPressed(Key key, Control focused);

    int failedAttempts() const { return m_failedAttempts; }
    Result result() const { return m_result; }
    // Where the focus was last sent.
    Control requestedFocus() const { return m_focus; }
    // The logged-in user's key; 0 before the login succeeded.
    int userId() const { return m_userId; }
    // What the logged-in user may open; nothing before the login succeeded.
    LoginMenuPermissions permissions() const { return m_permissions; }

  signals:
    void codeChanged(const QString &code);
    void passwordChanged(const QString &password);
    void focusRequested(LoginController::Control control);
    void finished(LoginController::Result result);

  private:
    bool pending() const { return m_result == Result::Pending; }
    bool selectUserOfCode();
    bool codeNamesCurrentUser() const;
    bool listOpen() const;
    void signIn();
    bool chooseNewPassword(bool blank);
    void refuseUnknownUser();
    void countFailure();
    void succeed();
    void finish(Result result);
    void requestFocus(Control control);
    void showDatabaseError(const QString &message);

    TDados &m_dados;
    UserInteraction &m_interaction;
    RowSet *m_users = nullptr;
    QString m_code;
    QString m_password;
    int m_failedAttempts = 0;
    Result m_result = Result::Pending;
    Control m_focus = Control::CodeBox;
    int m_userId = 0;
    LoginMenuPermissions m_permissions;
};
