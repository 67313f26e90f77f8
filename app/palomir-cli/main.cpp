/*
 * Command-line entry point: passes every argument after the program name, with stdout and a
 * terminal prompt, to CliApplication and exits with its result.
 */
#include <QCoreApplication>
#include <QTextStream>

#include "platform/TerminalUserInteraction.h"
#include "shell/cli/CliApplication.h"
#include "shell/cli/CliContext.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    TerminalUserInteraction terminal;
    CliContext context(out, terminal);
    return CliApplication().run(app.arguments().mid(1), context);
}
