/*
 * Front end of palomir-cli: it holds one instance of each command, builds the help text from their
 * syntax descriptions, and turns an argument list into an exit status. run() wraps dispatch(), so
 * any CliError, FirebirdError or other std::exception becomes one error message through the
 * context's user interaction. dispatch() parses the arguments against every command's syntax and
 * handles --version and the global --help. It then finds the command by name and either prints
 * that command's help or runs it. The syntaxes are asked for again on each use rather than kept.
 */
#include "shell/cli/CliApplication.h"

#include "shell/cli/AskCommand.h"
#include "shell/cli/BuildCommand.h"
#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"
#include "shell/cli/DemoCommand.h"
#include "shell/cli/InitCommand.h"
#include "shell/cli/PagesCommand.h"
#include "shell/cli/ProjectsCommand.h"
#include "shell/cli/ServeCommand.h"
#include "shell/cli/StatusCommand.h"

#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "platform/VersionInfo.h"

#include <QTextStream>

namespace {

// Printed above the command table in the full help only; a single command's help leaves it out.
const QString kIntroduction = QStringLiteral(
    "Uso: palomir-cli COMANDO [opções]\n"
    "     palomir-cli COMANDO --help\n"
    "     palomir-cli --version\n"
    "\n"
    "Palomir sem janelas: o mesmo núcleo do designer, para scripts, CI e máquinas sem tela.\n"
    "Resultados (listas, endereços, senhas geradas) vão para a saída padrão; mensagens, perguntas\n"
    "e progresso para a saída de erro. Status de saída: 0 sucesso, 1 recusa ou erro, 2 linha de\n"
    "comando incorreta. As opções aceitam as formas --opção VALOR e --opção=VALOR.\n");

// Each option becomes "    --name VALUE" with its help indented on the next line; a switch (empty
// valueName) shows no value word.
QString optionLines(const CliCommandSyntax &syntax)
{
    QString text;
    for (const CliOption &option : syntax.options) {
        QString head = QStringLiteral("    --") + option.name;
        if (!option.valueName.isEmpty())
            head += u' ' + option.valueName;
        text += head + QStringLiteral("\n        ") + option.help + u'\n';
    }
    return text;
}

} // namespace

// This order is the order of the help listing and of the search in dispatch(); a second command
// with an already used name would never run.
CliApplication::CliApplication()
{
    m_commands.push_back(std::make_unique<StatusCommand>());
    m_commands.push_back(std::make_unique<InitCommand>());
    m_commands.push_back(std::make_unique<ProjectsCommand>());
    m_commands.push_back(std::make_unique<PagesCommand>());
    m_commands.push_back(std::make_unique<DemoCommand>());
    m_commands.push_back(std::make_unique<BuildCommand>());
    m_commands.push_back(std::make_unique<ServeCommand>());
    m_commands.push_back(std::make_unique<AskCommand>());
}

CliApplication::~CliApplication() = default;

QList<CliCommandSyntax> CliApplication::syntaxes() const
{
    QList<CliCommandSyntax> all;
    for (const auto &command : m_commands)
        all << command->syntax();
    return all;
}

QString CliApplication::help() const
{
    QString text = kIntroduction + QStringLiteral("\nComandos:\n");
    // arg(name, -8) left-aligns the name in 8 columns, so "build" becomes "build   " and the
    // summaries line up; longer names are not cut.
    for (const CliCommandSyntax &syntax : syntaxes())
        text += QStringLiteral("  %1  %2\n").arg(syntax.name, -8).arg(syntax.summary);
    for (const CliCommandSyntax &syntax : syntaxes())
        text += u'\n' + help(syntax);
    return text;
}

QString CliApplication::help(const CliCommandSyntax &syntax) const
{
    // A command with an operand shows it after its name in the usage line; the others show the
    // name alone.
    const QString usage = syntax.operandName.isEmpty() ? syntax.name : syntax.name + u' ' + syntax.operandName;
    QString text = QStringLiteral("palomir-cli %1: %2\n").arg(usage, syntax.summary) + optionLines(syntax);
    if (!syntax.notes.isEmpty())
        text += QStringLiteral("  ") + syntax.notes + u'\n';
    return text;
}

int CliApplication::run(const QStringList &arguments, CliContext &context)
{
    // CliError derives from std::runtime_error, so its handler must stay before the std::exception
    // one or its own status (2 for usage) would be lost and replaced by 1.
    try {
        return dispatch(arguments, context);
    } catch (const CliError &error) {
        context.ui().showMessage(error.message(), UserInteraction::MessageKind::Error);
        return error.status();
    } catch (const FirebirdError &error) {
        context.ui().showMessage(error.message(), UserInteraction::MessageKind::Error);
        return CliError::failureStatus;
    } catch (const std::exception &error) {
        context.ui().showMessage(QString::fromUtf8(error.what()), UserInteraction::MessageKind::Error);
        return CliError::failureStatus;
    }
}

int CliApplication::dispatch(const QStringList &arguments, CliContext &context)
{
    const CliArguments parsed = CliArguments::parse(arguments, syntaxes());
    // --version is answered on standard output, since it is a result a script may read.
    if (parsed.versionRequested()) {
        context.result(VersionInfo::versionText());
        return 0;
    }
    // An empty argument list parses to no command and no help, so it ends here as a usage error
    // with status 2.
    if (parsed.command().isEmpty()) {
        if (!parsed.helpRequested())
            throw CliError::usage(QStringLiteral("falta o comando (veja palomir-cli --help)"));
        context.out() << help();
        context.out().flush();
        return 0;
    }
    for (const auto &command : m_commands) {
        const CliCommandSyntax syntax = command->syntax();
        if (syntax.name != parsed.command())
            continue;
        // "COMMAND --help" prints that command's help and does not run it, even when other valid
        // options were given along with it.
        if (parsed.helpRequested()) {
            context.out() << help(syntax);
            context.out().flush();
        } else {
            command->run(parsed, context);
        }
        // A command that returns normally means success; every failure arrives as an exception
        // caught in run().
        return 0;
    }
    // Fallback only: parse() already refuses names missing from the same syntaxes.
    throw CliError::usage(QStringLiteral("comando desconhecido: %1").arg(parsed.command()));
}
