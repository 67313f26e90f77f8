#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class UserInteraction;

// A control whose operation this build does not have yet. It is there,
// captioned and hinted like the others, and says so plainly when used
// instead of doing nothing.
namespace UnavailableCommand {

// "<caption>" ainda não está disponível nesta versão do Palomir.
QString message(const QString &caption);

void bind(QAbstractButton *button, UserInteraction &interaction, const QString &caption = QString());
void bind(QAction *action, UserInteraction &interaction, const QString &caption = QString());

} // namespace UnavailableCommand
