/*
 * Lists the projects the signed-in user may open. It points the data module's project row set at
 * the workspace's user, then passes it to the shared tab-separated listing with four fixed
 * columns.
 */
#include "shell/cli/ProjectsCommand.h"

#include "shell/cli/CliContext.h"
#include "shell/cli/CliWorkspace.h"
#include "shell/cli/RowSetListing.h"

#include "repository/TDados.h"

CliCommandSyntax ProjectsCommand::syntax() const
{
    return {
        QStringLiteral("projects"), QStringLiteral("lista os projetos que o usuário pode abrir"),
        CliWorkspace::options(),
        QStringLiteral("Saída: PROJETO, NOME, TIPO e CAMINHO separados por tabulação, depois do cabeçalho.")};
}

void ProjectsCommand::run(const CliArguments &arguments, CliContext &context)
{
    CliWorkspace workspace(arguments, context);
    RowSet &projeto = workspace.dados().Projeto();
    // The row set is closed first so that the new ID parameter takes effect when open() runs the
    // query again.
    projeto.close();
    projeto.setParameter(QStringLiteral("ID"), workspace.userId());
    projeto.open();
    RowSetListing::write(projeto,
                         {QStringLiteral("PROJETO"), QStringLiteral("NOME"), QStringLiteral("TIPO"),
                          QStringLiteral("CAMINHO")},
                         context);
}
