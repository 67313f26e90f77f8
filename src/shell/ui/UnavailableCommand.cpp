/*
 * Builds the "not yet available" message for a command and wires a button or action so that using
 * it shows that message through the given UserInteraction. Each bound control is also marked with
 * the palomirUnavailable property. The caption passed in names the command when given; otherwise
 * the control's own text is used, or a button's tooltip when its text is empty.
 */
#include "shell/ui/UnavailableCommand.h"

#include "platform/UserInteraction.h"

#include <QAbstractButton>
#include <QAction>

namespace UnavailableCommand {

namespace {

// Captions may carry accelerators and line breaks; the message names the
// command as it reads.
QString plain(const QString &caption)
{
    // Accelerators go and line breaks become spaces; simplified() then trims and collapses runs of
    // blanks, so "&Baixar\r\nUnidade" reads "Baixar Unidade".
    QString text = caption;
    text.remove(u'&');
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.simplified();
}

} // namespace

QString message(const QString &caption)
{
    return QStringLiteral("\"%1\" ainda não está disponível nesta versão do Palomir.").arg(plain(caption));
}

void bind(QAbstractButton *button, UserInteraction &interaction, const QString &caption)
{
    // The name is fixed here, so a caption changed after binding does not change the message.
    const QString name = caption.isEmpty() ? (button->text().isEmpty() ? button->toolTip() : button->text()) : caption;
    button->setProperty("palomirUnavailable", true);
    // The connection's context is the button, so it ends with the button; the interaction is held
    // by reference and must outlive it.
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [&interaction, name] { interaction.showMessage(message(name)); });
}

void bind(QAction *action, UserInteraction &interaction, const QString &caption)
{
    const QString name = caption.isEmpty() ? action->text() : caption;
    action->setProperty("palomirUnavailable", true);
    // Same as for buttons: the context is the action, and the name is fixed at bind time.
    QObject::connect(action, &QAction::triggered, action, [&interaction, name] { interaction.showMessage(message(name)); });
}

} // namespace UnavailableCommand
