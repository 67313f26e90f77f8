#pragma once

#include "shell/cli/CliCommandSyntax.h"

#include <QList>
#include <QString>

class CliArguments;
class CliContext;
class FirebirdConnection;

// Signs the command in as a designer user, with the login's own check
// (UserAuthentication: active user, exact password). The user code comes from
// --user (user 1, the administrator, when it is absent); the password from
// --password, else the environment variable PALOMIR_PASSWORD, else it is asked
// for on the terminal without echo. There is no default password: without a
// terminal and without either source the command is refused.
//
// Every failure is a one-attempt refusal: nothing is written to the
// repository about it.
namespace CliSignIn {

inline constexpr const char *passwordVariable = "PALOMIR_PASSWORD";

QList<CliOption> options();

// Returns the signed-in user's code; throws CliError when the check fails.
int signIn(FirebirdConnection &repository, const CliArguments &arguments, CliContext &context);

} // namespace CliSignIn
