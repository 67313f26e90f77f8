/*
 * Reports which repository the commands would use and whether it exists, without signing in. A
 * local repository is judged by missing(), while a remote one is judged by trying to open a
 * connection. Three key=value lines follow in a fixed order: repositorio, config, then existe.
 */
#include "shell/cli/StatusCommand.h"

#include "shell/cli/CliContext.h"
#include "shell/cli/CliRepository.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"

CliCommandSyntax StatusCommand::syntax() const
{
    return {QStringLiteral("status"),
            QStringLiteral("mostra qual repositório os comandos usam e se ele existe (sem entrar)"),
            {CliRepository::option()},
            QStringLiteral("Saída: linhas chave=valor (repositorio, config, existe=S|N).")};
}

void StatusCommand::run(const CliArguments &arguments, CliContext &context)
{
    const CliRepository repository = CliRepository::resolve(arguments, context.ui());
    bool exists = !repository.missing();
    if (exists && repository.parameters().isRemote()) {
        // A server can only say by being asked.
        try {
            // Only a FirebirdError counts as absence: its message goes to the user and existe
            // becomes N. Any other exception ends the command.
            FirebirdConnection(repository.parameters()).open();
        } catch (const FirebirdError &error) {
            context.tell(error.message());
            exists = false;
        }
    }
    context.result(QStringLiteral("repositorio=") + repository.connectionText());
    context.result(QStringLiteral("config=") + repository.configPath());
    context.result(QStringLiteral("existe=") + (exists ? u'S' : u'N'));
}
