/*
 * Runs a command and turns the exceptions it knows into an error message, so slots get a bool back
 * instead of an exception.
 */
#include "shell/ui/WorkspaceContext.h"

#include "generation/GenerationError.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"


#include <exception>

// True only when the command finishes; handlers are tried in order, with std::exception text
// decoded from the local 8-bit encoding, and other throws pass out unchanged.
bool WorkspaceContext::run(const std::function<void()> &command) const
{
    try {
        command();
        return true;
    } catch (const FirebirdError &error) {
        interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    } catch (const GenerationError &error) {
        interaction.showMessage(error.message(), UserInteraction::MessageKind::Error);
    } catch (const std::exception &error) {
        interaction.showMessage(QString::fromLocal8Bit(error.what()), UserInteraction::MessageKind::Error);
    }
    return false;
}
