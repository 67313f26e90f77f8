#pragma once

#include <QDialog>

#include "shell/LoginController.h"
#include "shell/LoginMemory.h"

class ButtonPanel;
class QComboBox;
class QLineEdit;
class QToolButton;
class TDados;
class UserInteraction;

// The login window "Senha de Acesso ao Sistema": a borderless sky-blue
// window with rounded corners, centred on the screen. It forwards what the
// person types, chooses and presses to the LoginController and follows it:
// the boxes' texts, where the focus goes, and the end of the login
// (accepted; rejected when cancelled or after the tenth wrong password).
//
// The window sees every key before its controls. The user list is read and
// the form pre-filled from user.ini when the window is first shown.
class TSenha : public QDialog
{
    Q_OBJECT

  public:
    TSenha(TDados &dados, UserInteraction &interaction, const LoginMemory &memory, QWidget *parent = nullptr);
    ~TSenha() override;

    LoginController &controller() { return m_controller; }

    QLineEdit *codeBox() const { return m_code; }
    QComboBox *nameList() const { return m_names; }
    QLineEdit *passwordBox() const { return m_password; }
    QToolButton *eyeButton() const { return m_eye; }
    ButtonPanel *logarPanel() const { return m_logar; }
    ButtonPanel *sairPanel() const { return m_sair; }
    ButtonPanel *limparPanel() const { return m_limpar; }

    static constexpr int cornerRadius = 10;

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    using Control = LoginController::Control;

    void buildControls();
    void followController();
    void openLogin();
    void applyFocus(Control control);
    QWidget *widgetFor(Control control) const;
    bool controlOf(const QObject *object, Control &control) const;
    bool handleKey(Control focused, QKeyEvent *event);
    void finish(LoginController::Result result);

    LoginController m_controller;
    LoginMemory m_memory;
    QLineEdit *m_code = nullptr;
    QComboBox *m_names = nullptr;
    QLineEdit *m_password = nullptr;
    QToolButton *m_eye = nullptr;
    ButtonPanel *m_logar = nullptr;
    ButtonPanel *m_sair = nullptr;
    ButtonPanel *m_limpar = nullptr;
    bool m_opened = false;
    bool m_applyingFocus = false;
};
