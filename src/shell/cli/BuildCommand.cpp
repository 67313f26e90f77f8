/*
 * Runs one page's generation or the whole project's from the command line. run() opens a
 * CliWorkspace, selects the project (and the page, when --page is given) and opens the project's
 * database. It then wires a FieldBuilder into the generation services and hands control to a
 * GenerationDriver with the standard generators registered. Success is judged afterwards from two
 * things: a Stopped outcome, and any new warning or error counted by the context's tally. Either
 * one becomes a CliError after the summary line has been told.
 */
#include "shell/cli/BuildCommand.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliError.h"
#include "shell/cli/CliWorkspace.h"
#include "shell/cli/ProjectSelection.h"

#include "design/FieldBuilder.h"
#include "design/TabelaFireBird.h"
#include "generation/GenerationDriver.h"
#include "generation/GenerationSurface.h"
#include "generation/GeneratorRegistry.h"
#include "platform/FirebirdError.h"
#include "repository/TDados.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>

namespace {

// Files below the folder changed since the moment given.
int filesWrittenSince(const QString &folder, const QDateTime &since)
{
    // Counts by modification time, not by what the generators report, so a file rewritten with
    // identical bytes still counts, and so does any file another process touches below the folder
    // during the run.
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().lastModified() >= since)
            ++count;
    }
    return count;
}

} // namespace

CliCommandSyntax BuildCommand::syntax() const
{
    return {
        QStringLiteral("build"),
        QStringLiteral("gera uma página (\"Tudo\") ou o projeto inteiro (\"Construir Todo Projeto\")"),
        QList<CliOption>{ProjectSelection::projectOption(), ProjectSelection::pageOption()} +
            CliWorkspace::options(),
        QStringLiteral("Sem --page gera todas as páginas, os arquivos comuns do site e os menus. Progresso e "
                       "resumo vão para a saída de erro; qualquer recusa termina com status 1.")};
}

void BuildCommand::run(const CliArguments &arguments, CliContext &context)
{
    const int project = arguments.requiredInteger(ProjectSelection::projectOption().name);
    const QString pageOption = ProjectSelection::pageOption().name;
    // 0 only means "no --page": integer() refuses anything below 1 when the option is given, so
    // "--page 0" is a usage error.
    const int page = arguments.integer(pageOption, 0);

    CliWorkspace workspace(arguments, context);
    TDados &dados = workspace.dados();
    ProjectSelection::selectProject(dados, workspace.userId(), project);
    if (arguments.has(pageOption))
        ProjectSelection::selectPage(dados, page);
    // Read before the project database is opened; an empty folder makes the summary report 0 files
    // without scanning anything.
    const QString folder = dados.Projeto().value(QStringLiteral("CAMINHO")).toString().trimmed();
    try {
        // A failure opening the project's own database becomes a status 1 refusal naming the
        // project number.
        dados.projectOpened();
    } catch (const FirebirdError &error) {
        throw CliError(QStringLiteral("O banco de dados do projeto %1 não pôde ser aberto: %2")
                           .arg(project)
                           .arg(error.message()));
    }

    TabelaFireBird tabela(dados);
    FieldBuilder builder(dados, tabela);
    GenerationServices services;
    // The driver passes 1 to ask for MontaCampos(true); only a Failed status counts as failure, so
    // every other status lets generation go on.
    services.montaCampos = [&builder](int argument) {
        return builder.MontaCampos(argument == 1).status != FieldBuildResult::Status::Failed;
    };
    GeneratorRegistry registry;
    registerStandardGenerators(registry);
    GenerationSurface surface;
    GenerationDriver driver(dados, surface, registry, services);

    // Taken as a difference so that messages shown while resolving, signing in and opening the
    // project do not count against the build.
    const int problemsBefore = context.problemsShown();
    const QDateTime start = QDateTime::currentDateTime();
    QElapsedTimer timer;
    timer.start();
    // A non-zero page runs the single-page "Tudo"; no page runs the whole project. For example,
    // --page 3 runs BotaoTudoClick and the summary starts "Página 3".
    const GenerationDriver::Outcome outcome = page ? driver.BotaoTudoClick() : driver.BotaoGerarTudoClick();
    const int problems = context.problemsShown() - problemsBefore;

    context.tell(
        QStringLiteral("%1: %2 arquivos gravados em %3, %4 avisos ou recusas, %5 s.")
            .arg(page ? QStringLiteral("Página %1").arg(page) : QStringLiteral("Projeto %1").arg(project))
            .arg(folder.isEmpty() ? 0 : filesWrittenSince(folder, start))
            .arg(folder)
            .arg(problems)
            .arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    // The summary is told before either refusal, so counts and time reach standard error even when
    // the command fails.
    if (outcome == GenerationDriver::Outcome::Stopped)
        throw CliError(QStringLiteral("A geração foi interrompida (veja as mensagens acima)."));
    // Any warning counts, not only errors: a build that finished with one warning still exits with
    // status 1.
    if (problems > 0)
        throw CliError(
            QStringLiteral("A geração terminou com %1 avisos ou recusas (veja as mensagens acima).")
                .arg(problems));
}
