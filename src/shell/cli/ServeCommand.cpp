/*
 * Starts PHP's built-in server on the selected project's folder and keeps it running until a stop
 * signal arrives or the server ends on its own. run() first checks the arguments, the project and
 * its folder. It then finds PHP through the embedded Firebird environment, settles the port and
 * starts the server. After that it polls the stop signals and the server in turn. Every refusal
 * before the start is a CliError, so nothing runs on a busy port or a missing folder.
 */
#include "shell/cli/ServeCommand.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"
#include "shell/cli/CliWorkspace.h"
#include "shell/cli/LocalPort.h"
#include "shell/cli/PhpDevServer.h"
#include "shell/cli/ProjectSelection.h"
#include "shell/cli/StopSignals.h"

#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "repository/TDados.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kPort = QStringLiteral("port");

} // namespace

CliCommandSyntax ServeCommand::syntax() const
{
    return {
        QStringLiteral("serve"),
        QStringLiteral("serve a pasta do projeto com o servidor embutido do PHP em 127.0.0.1"),
        QList<CliOption>{ProjectSelection::projectOption(),
                         {kPort, QStringLiteral("P"),
                          QStringLiteral("porta (padrão %1; 0 escolhe uma porta livre)").arg(defaultPort)}} +
            CliWorkspace::options(),
        QStringLiteral("Escreve o endereço na saída padrão quando o site responde e serve até Ctrl+C.")};
}

void ServeCommand::run(const CliArguments &arguments, CliContext &context)
{
    const int project = arguments.requiredInteger(ProjectSelection::projectOption().name);
    int port = arguments.integer(kPort, defaultPort, 0);
    // Only the upper bound is checked here; 65536 and above are usage errors.
    if (port > 65535)
        throw CliError::usage(QStringLiteral("--port vai de 0 a 65535, não %1").arg(port));

    // Before the first connection: the engine's threads inherit the mask.
    StopSignals stop;
    CliWorkspace workspace(arguments, context);
    ProjectSelection::selectProject(workspace.dados(), workspace.userId(), project);
    // CAMINHO is read from the project row that selectProject has just made current; it is trimmed
    // so that a blank value counts as empty.
    const QString folder = workspace.dados().Projeto().value(QStringLiteral("CAMINHO")).toString().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw CliError(QStringLiteral("A pasta do projeto %1 não existe: %2. Gere o site antes com: "
                                      "palomir-cli build --project %1")
                           .arg(project)
                           .arg(folder.isEmpty() ? QStringLiteral("(CAMINHO vazio)") : folder));

    // The same environment is used both to find PHP and to run it, so the site sees the same
    // engine root as this program.
    const QProcessEnvironment environment =
        FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment();
    const QString php = PhpDevServer::findPhp(environment);
    if (php.isEmpty())
        throw CliError(PhpDevServer::missingPhpMessage());

    if (port == 0)
        port = LocalPort::pickFree();
    else if (!LocalPort::isFree(quint16(port)))
        throw CliError(QStringLiteral("A porta %1 de 127.0.0.1 já está em uso. Escolha outra com --port "
                                      "(--port 0 escolhe uma porta livre).")
                           .arg(port));

    PhpDevServer server(php, QDir(folder).absolutePath(), environment);
    QString error;
    if (!server.start(quint16(port), &error))
        throw CliError(error);
    // tell() carries the message for the person, while result() puts only the address on standard
    // output for scripts.
    context.tell(QStringLiteral("Site do projeto %1 (%2) em %3 — Ctrl+C para parar.")
                     .arg(project)
                     .arg(folder, server.address()));
    context.result(server.address());

    // Every 200 ms, a stop request ends PHP and returns normally; otherwise a zero-wait check sees
    // whether the server has ended on its own.
    for (;;) {
        if (stop.wait(200)) {
            server.stop();
            return;
        }
        if (server.waitForEnd(0))
            break;
    }
    // Ctrl+C reaches the PHP server too, which may end first.
    if (stop.wait(100))
        return;
    // Reached only when PHP ended and no stop request came within 100 ms; its exit status is
    // reported as a failure.
    throw CliError(
        QStringLiteral("O servidor do PHP terminou sozinho (status %1).").arg(server.exitStatus()));
}
