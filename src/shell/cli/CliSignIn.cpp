/*
 * Signs a command in as a designer user. signIn() reads the user code (1 by default), then takes
 * the password from --password, else the environment variable, else a hidden prompt on the
 * terminal. It maps UserAuthentication's verdict either to the user code or to a CliError with
 * status 1. A failure reading the users is turned into a CliError as well.
 */
#include "shell/cli/CliSignIn.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/UserAuthentication.h"

namespace CliSignIn {

namespace {

const QString kUser = QStringLiteral("user");
const QString kPassword = QStringLiteral("password");

// --password wins even when empty ("--password=" stops the search with an empty password). The
// environment variable counts only when it is non-empty. A prompt that gets no answer ends the
// command with a hint naming both sources.
QString password(int userId, const CliArguments &arguments, CliContext &context)
{
    if (arguments.has(kPassword))
        return arguments.value(kPassword);
    const QString fromEnvironment = context.environment(QString::fromLatin1(passwordVariable));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const std::optional<QString> typed = context.ui().askText(
        QStringLiteral("Senha do usuário %1").arg(userId), QString(), UserInteraction::Echo::Hidden);
    if (!typed)
        throw CliError(QStringLiteral("Informe a senha do usuário %1 com --password ou na variável %2.")
                           .arg(userId)
                           .arg(QString::fromLatin1(passwordVariable)));
    return *typed;
}

} // namespace

QList<CliOption> options()
{
    return {
        {kUser, QStringLiteral("N"),
         QStringLiteral("código do usuário do designer (padrão: 1, o administrador)")},
        {kPassword, QStringLiteral("SENHA"),
         QStringLiteral("senha do usuário; sem ela vale a variável %1, senão é pedida no terminal")
             .arg(QString::fromLatin1(passwordVariable))},
    };
}

int signIn(FirebirdConnection &repository, const CliArguments &arguments, CliContext &context)
{
    // A non-positive --user is a usage error, because integer() keeps its minimum of 1.
    const int userId = arguments.integer(kUser, 1);
    const QString typed = password(userId, arguments, context);
    UserAuthentication::Result result;
    try {
        // Only database failures are caught here; the verdict itself is handled by the switch
        // below.
        result = UserAuthentication(repository).check(userId, typed);
    } catch (const FirebirdError &error) {
        throw CliError(
            QStringLiteral("Não foi possível ler os usuários do repositório: %1").arg(error.message()));
    }
    switch (result) {
    case UserAuthentication::Result::Accepted:
        return userId;
    case UserAuthentication::Result::UnknownUser:
        throw CliError(QStringLiteral("Usuário não Encontrado! (código %1, ou usuário inativo)").arg(userId));
    // A wrong password leaves the switch and falls through to the refusal at the end.
    case UserAuthentication::Result::WrongPassword:
        break;
    case UserAuthentication::Result::NewPasswordRequired:
        // Scripts sign in with a password they were given (a generated one
        // included); nobody signs in without one.
        if (!typed.isEmpty())
            return userId;
        // Reached only with an empty password, so a user without a password cannot be used from
        // the command line.
        throw CliError(QStringLiteral("O usuário %1 não tem senha: defina uma no designer (palomir) antes de "
                                      "usá-lo aqui.")
                           .arg(userId));
    }
    // Reached for WrongPassword and for any verdict the switch does not return or throw for.
    throw CliError(QStringLiteral("Senha Invalida. (usuário %1)").arg(userId));
}

} // namespace CliSignIn
