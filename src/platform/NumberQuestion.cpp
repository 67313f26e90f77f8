/*
 * Asks for text through UserInteraction and converts it to an int. It returns nothing on cancel,
 * on blank input or on a non-number, and shows a warning first in the last case.
 */
#include "platform/NumberQuestion.h"

#include "platform/UserInteraction.h"

namespace NumberQuestion {

const QString prompt = QStringLiteral("Número");
const QString invalidNumber = QStringLiteral("\"%1\" não é um número.");

std::optional<int> ask(UserInteraction &interaction, const QString &title, const QString &text)
{
    const std::optional<QString> typed =
        interaction.askText(text.isEmpty() ? prompt : text, QString(), UserInteraction::Echo::Normal, title);
    if (!typed || typed->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // toInt fails on anything other than an optional sign and digits, and on values outside int's
    // range, for example "12a" or "3000000000".
    const int number = typed->trimmed().toInt(&ok);
    if (!ok) {
        interaction.showMessage(invalidNumber.arg(typed->trimmed()), UserInteraction::MessageKind::Warning);
        return std::nullopt;
    }
    return number;
}

} // namespace NumberQuestion
