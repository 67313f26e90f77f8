#pragma once

#include <QString>

#include <optional>

class UserInteraction;

// Asks for a row number (a page, a project, a system) in a text prompt:
// nothing when the person cancels or leaves it empty, nothing and a warning
// when what was typed is not a whole number. The number never reaches SQL as
// text.
namespace NumberQuestion {

extern const QString prompt;        // "Número"
extern const QString invalidNumber; // %1: what was typed

std::optional<int> ask(UserInteraction &interaction, const QString &title, const QString &prompt = {});

} // namespace NumberQuestion
