/*
 * Implements pages: it reads the required project number, opens the workspace, selects that
 * project for the signed-in user, and writes six columns of the data module's Paginas row set as a
 * listing.
 */
#include "shell/cli/PagesCommand.h"

#include "shell/cli/CliArguments.h"
#include "shell/cli/CliContext.h"
#include "shell/cli/CliWorkspace.h"
#include "shell/cli/ProjectSelection.h"
#include "shell/cli/RowSetListing.h"

#include "repository/TDados.h"

CliCommandSyntax PagesCommand::syntax() const
{
    return {QStringLiteral("pages"), QStringLiteral("lista as páginas de um projeto"),
            QList<CliOption>{ProjectSelection::projectOption()} + CliWorkspace::options(),
            QStringLiteral("Saída: INDICE, TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO e TRAVADO separados por "
                           "tabulação, depois do cabeçalho.")};
}

void PagesCommand::run(const CliArguments &arguments, CliContext &context)
{
    // The project number is read before the workspace is opened, so a missing or non-numeric value
    // fails first.
    const int project = arguments.requiredInteger(ProjectSelection::projectOption().name);
    CliWorkspace workspace(arguments, context);
    ProjectSelection::selectProject(workspace.dados(), workspace.userId(), project);

    // This lists whatever Paginas holds at this point: selectProject has just reopened it for this
    // project.
    RowSetListing::write(workspace.dados().Paginas(),
                         {QStringLiteral("INDICE"), QStringLiteral("TITULO"), QStringLiteral("TIPO"),
                          QStringLiteral("NOMEARQUIVO"), QStringLiteral("TABELAPADRAO"),
                          QStringLiteral("TRAVADO")},
                         context);
}
