/*
 * A frameless, rounded, modal login window whose widgets hand every edit, choice, button click and
 * key to a LoginController and follow its signals back. Code and password edits, name choices and
 * the three panels call the controller; its codeChanged, passwordChanged, focusRequested and
 * finished signals update the boxes, move the focus and close the dialog. An event filter on the
 * six controls asks the controller how each key press is handled, and tells it when the person
 * leaves the code box. The user list is read only at the first show, through openLogin, and
 * closing while the login is pending goes through the controller's sair.
 */
#include "shell/ui/TSenha.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>

#include "repository/RowSet.h"
#include "repository/RowSetTableModel.h"
#include "shell/ui/ButtonPanel.h"
#include "shell/ui/PasswordMaskStyle.h"
#include "shell/ui/ShellArtwork.h"

namespace {

// Keys that only move the focus or modify other keys are no business of the
// login's rules.
bool isNavigationOrModifier(int key)
{
    // Returning true makes handleKey pass the key on untouched, so Tab and Backtab keep Qt's own
    // focus movement and modifiers never reach the controller.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    return label;
}

} // namespace

TSenha::TSenha(TDados &dados, UserInteraction &interaction, const LoginMemory &memory, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_controller(dados, interaction),
      m_memory(memory)
{
    setObjectName(QStringLiteral("Senha"));
    setWindowTitle(QStringLiteral("Senha de Acesso ao Sistema"));
    setModal(true);
    setAutoFillBackground(true);
    // The window colour only shows because auto-fill is on, which paints the palette's Window role
    // behind the controls.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ShellArtwork::skyBlue());
    setPalette(colours);

    // The controls must exist before followController connects to them.
    buildControls();
    followController();
    // The height comes from the layout's hint; the width is at least 480 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

TSenha::~TSenha() = default;

void TSenha::buildControls()
{
    auto *product = new QLabel(QStringLiteral("PALOMIR"), this);
    QFont productFont = product->font();
    productFont.setPointSize(productFont.pointSize() + 10);
    productFont.setBold(true);
    product->setFont(productFont);
    product->setStyleSheet(QStringLiteral("color: #000080;"));
    product->setAlignment(Qt::AlignCenter);
    auto *welcome = new QLabel(QStringLiteral("Seja bem-vindo"), this);
    welcome->setAlignment(Qt::AlignCenter);
    QFont welcomeFont = welcome->font();
    welcomeFont.setPointSize(welcomeFont.pointSize() + 3);
    welcome->setFont(welcomeFont);

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Codigo"));
    // The length limit and the validator both cap the code; the pattern accepts zero to eight
    // digits, so a partly typed or empty code still counts as valid input.
    m_code->setMaxLength(LoginController::codeLength);
    m_code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), m_code));
    m_code->setToolTip(QStringLiteral("Codigo"));
    // Room for eight digits plus 16 pixels for the frame and margins.
    m_code->setFixedWidth(m_code->fontMetrics().horizontalAdvance(QStringLiteral("99999999")) + 16);

    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("Nome"));
    m_names->setToolTip(QStringLiteral("Nome"));
    m_names->setMaxVisibleItems(10);
    m_names->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Senha"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setToolTip(QStringLiteral("Digite a sua Senha"));
    // QWidget::setStyle does not take ownership, so the style is parented to the password box and
    // deleted with it.
    auto *mask = new PasswordMaskStyle();
    mask->setParent(m_password);
    m_password->setStyle(mask);

    m_eye = new QToolButton(this);
    m_eye->setObjectName(QStringLiteral("MostrarSenha"));
    m_eye->setIcon(ShellArtwork::eyeIcon());
    m_eye->setIconSize(QSize(20, 20));
    m_eye->setToolTip(QStringLiteral("Mostrar a Senha Digitada"));
    // Without focus the eye can be pressed without moving the focus out of the password box.
    m_eye->setFocusPolicy(Qt::NoFocus);
    m_eye->setAutoRaise(true);

    auto *note = new QLabel(
        QString::fromUtf8("Nota: a comparação da senha faz distinção entre letras maíusculas e minusculas"),
        this);
    note->setWordWrap(true);

    m_logar = new ButtonPanel(QStringLiteral("Logar"), this);
    m_sair = new ButtonPanel(QStringLiteral("Sair do Sistema"), this);
    m_limpar = new ButtonPanel(QStringLiteral("Limpar Senha"), this);

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->addWidget(caption(QStringLiteral("Codigo"), this), 0, 0);
    form->addWidget(caption(QStringLiteral("Nome"), this), 0, 1, 1, 2);
    form->addWidget(m_code, 1, 0);
    form->addWidget(m_names, 1, 1, 1, 2);
    form->addWidget(caption(QStringLiteral("Digite a sua Senha"), this), 2, 0, 1, 3);
    form->addWidget(m_password, 3, 0, 1, 2);
    form->addWidget(m_eye, 3, 2, Qt::AlignLeft);
    form->setColumnStretch(1, 1);

    auto *panels = new QHBoxLayout;
    panels->setSpacing(10);
    panels->addWidget(m_logar);
    panels->addWidget(m_sair);
    panels->addWidget(m_limpar);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(10);
    layout->addWidget(product);
    layout->addWidget(welcome);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addSpacing(4);
    layout->addLayout(panels);

    setTabOrder(m_code, m_names);
    setTabOrder(m_names, m_password);
    setTabOrder(m_password, m_logar);
    setTabOrder(m_logar, m_sair);
    setTabOrder(m_sair, m_limpar);

    // Only these six get the filter; events of any other object pass through controlOf's failed
    // lookup to the base filter.
    for (QWidget *control :
         {static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_names), static_cast<QWidget *>(m_password),
          static_cast<QWidget *>(m_logar), static_cast<QWidget *>(m_sair), static_cast<QWidget *>(m_limpar)})
        control->installEventFilter(this);
}

void TSenha::followController()
{
    LoginController &c = m_controller;
    // textEdited fires only for the person's edits, not for setText, so the controller writing the
    // text back does not call it again.
    connect(m_code, &QLineEdit::textEdited, &c, &LoginController::setCode);
    connect(m_password, &QLineEdit::textEdited, &c, &LoginController::setPassword);
    connect(m_names, &QComboBox::activated, &c, &LoginController::chooseUser);
    connect(m_logar, &ButtonPanel::clicked, &c, &LoginController::logar);
    connect(m_sair, &ButtonPanel::clicked, &c, &LoginController::sair);
    connect(m_limpar, &ButtonPanel::clicked, &c, &LoginController::limparSenha);
    // The password shows only while the eye is held down.
    connect(m_eye, &QToolButton::pressed, this, [this] { m_password->setEchoMode(QLineEdit::Normal); });
    connect(m_eye, &QToolButton::released, this, [this] { m_password->setEchoMode(QLineEdit::Password); });

    // Setting equal text would still move the cursor to the end, so the box is only written when
    // the controller's value differs, as when it clears or changes the code.
    connect(&c, &LoginController::codeChanged, this, [this](const QString &code) {
        if (m_code->text() != code)
            m_code->setText(code);
    });
    connect(&c, &LoginController::passwordChanged, this, [this](const QString &password) {
        if (m_password->text() != password)
            m_password->setText(password);
    });
    connect(&c, &LoginController::focusRequested, this, &TSenha::applyFocus);
    connect(&c, &LoginController::finished, this, &TSenha::finish);
}

void TSenha::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the screen's available area at every show.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The controller opens only once, even if the dialog is shown again.
    if (!m_opened) {
        m_opened = true;
        openLogin();
    }
}

void TSenha::openLogin()
{
    m_controller.open(m_memory);
    RowSet *users = m_controller.users();
    // With no open user list the name list stays empty and only "Sair do Sistema" is of use.
    if (!users || !users->isOpen())
        return; // the repository's message has been shown: only leaving is left
    m_names->setModel(new RowSetTableModel(*users, m_names));
    // columnIndex giving -1 for a missing NOME column falls back to column 0.
    m_names->setModelColumn(std::max(users->columnIndex(QStringLiteral("NOME")), 0));
    // When the controller moves the current user, as when a code is entered, the list shows the
    // same row.
    connect(users, &RowSet::currentRowChanged, m_names, &QComboBox::setCurrentIndex);
    m_names->setCurrentIndex(users->currentRow());
}

void TSenha::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // The mask is built from the current size, so it is rebuilt on every resize; without it the
    // frameless window would keep square corners.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

// A navy outline along the rounded edge, so the window stands out from
// whatever lies behind it.
void TSenha::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ShellArtwork::navy(), 2));
    painter.setBrush(Qt::NoBrush);
    // Inset by one pixel so the 2-pixel pen lies inside the mask instead of being cut off at the
    // edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius, cornerRadius);
}

QWidget *TSenha::widgetFor(Control control) const
{
    switch (control) {
    case Control::CodeBox:
        return m_code;
    case Control::NameList:
        return m_names;
    case Control::PasswordBox:
        return m_password;
    case Control::LogarPanel:
        return m_logar;
    case Control::SairPanel:
        return m_sair;
    case Control::LimparPanel:
        return m_limpar;
    }
    // Reached only for a value outside the six cases.
    return m_code;
}

bool TSenha::controlOf(const QObject *object, Control &control) const
{
    // Linear search over the six controls; false for any other object.
    for (Control candidate : {Control::CodeBox, Control::NameList, Control::PasswordBox, Control::LogarPanel,
                              Control::SairPanel, Control::LimparPanel}) {
        if (widgetFor(candidate) == object) {
            control = candidate;
            return true;
        }
    }
    return false;
}

void TSenha::applyFocus(Control control)
{
    // The controller moved the focus itself: leaving the code box this way
    // is not the person leaving it.
    m_applyingFocus = true;
    // setFocus sends the FocusOut to the filter before it returns, so the flag is still set when
    // eventFilter checks it.
    widgetFor(control)->setFocus(Qt::OtherFocusReason);
    m_applyingFocus = false;
}

bool TSenha::eventFilter(QObject *watched, QEvent *event)
{
    Control control;
    if (!controlOf(watched, control))
        return QDialog::eventFilter(watched, event);
    // The result of handleKey decides whether the widget still gets the key: true consumes it.
    if (event->type() == QEvent::KeyPress)
        return handleKey(control, static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::FocusOut && control == Control::CodeBox && !m_applyingFocus) {
        // Another window coming to the front (a message box, the list's
        // pop-up) does not leave the code box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Example: clicking into the name list gives a mouse reason and calls leaveCode; a message
        // box opening gives ActiveWindowFocusReason and does not.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_controller.leaveCode();
    }
    return QDialog::eventFilter(watched, event);
}

bool TSenha::handleKey(Control focused, QKeyEvent *event)
{
    if (isNavigationOrModifier(event->key()))
        return false;
    LoginController::Key key = LoginController::Key::Other;
    if (event->key() == Qt::Key_Escape)
        key = LoginController::Key::Escape;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = LoginController::Key::Enter;
    // PassOn lets the focused widget handle the key, FocusNext moves on as Tab would, and Swallow
    // drops the key.
    switch (m_controller.keyPressed(key, focused)) {
    case LoginController::KeyHandling::PassOn:
        return false;
    case LoginController::KeyHandling::FocusNext:
        focusNextChild();
        return true;
    case LoginController::KeyHandling::Swallow:
        return true;
    }
    // Reached only for a value outside the three cases; the key is dropped.
    return true;
}

void TSenha::reject()
{
    // Escape and closing the window land here; while the login is pending the controller decides,
    // and its finished signal closes the dialog.
    if (m_controller.result() == LoginController::Result::Pending)
        m_controller.sair(); // comes back through finish()
    else
        QDialog::reject();
}

void TSenha::finish(LoginController::Result result)
{
    // The base reject is called, not the overridden one, so a finished login is not handed back to
    // the controller.
    if (result == LoginController::Result::Accepted)
        accept();
    else
        QDialog::reject();
}
