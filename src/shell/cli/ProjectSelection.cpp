/*
 * Provides the option descriptions and the row-set selection that the project and page commands
 * share. selectProject must run before selectPage, because selectPage only searches the Paginas
 * rows that selectProject opened for the chosen project.
 */
#include "shell/cli/ProjectSelection.h"

#include "shell/cli/CliError.h"

#include "repository/TDados.h"

namespace ProjectSelection {

CliOption projectOption()
{
    return {QStringLiteral("project"), QStringLiteral("N"),
            QStringLiteral("número do projeto (veja palomir-cli projects)")};
}

CliOption pageOption()
{
    return {QStringLiteral("page"), QStringLiteral("N"),
            QStringLiteral("número da página (veja palomir-cli pages --project N)")};
}

void selectProject(TDados &dados, int userId, int project)
{
    RowSet &projeto = dados.Projeto();
    // The row set is closed before its parameter changes, so reopening runs the query again for
    // this user.
    projeto.close();
    projeto.setParameter(QStringLiteral("ID"), userId);
    projeto.open();
    // A project that exists but is not among this user's rows fails exactly like a missing one.
    if (!projeto.locate(QStringLiteral("PROJETO"), project))
        throw CliError(QStringLiteral("Projeto %1 não encontrado (ou o usuário %2 não tem acesso a ele). "
                                      "Veja os projetos com: palomir-cli projects")
                           .arg(project)
                           .arg(userId));
    // Paginas is reopened filtered by the project, leaving the project's pages current for the
    // caller.
    RowSet &paginas = dados.Paginas();
    paginas.close();
    paginas.setParameter(QStringLiteral("PROJETO"), project);
    paginas.open();
}

void selectPage(TDados &dados, int page)
{
    RowSet &paginas = dados.Paginas();
    if (!paginas.locate(QStringLiteral("INDICE"), page)) {
        // The message takes the project from the current Projeto row, which selectProject left on
        // the chosen project.
        const QString project = dados.Projeto().value(QStringLiteral("PROJETO")).toString();
        throw CliError(QStringLiteral("Página %1 não encontrada no projeto %2. "
                                      "Veja as páginas com: palomir-cli pages --project %2")
                           .arg(page)
                           .arg(project));
    }
}

} // namespace ProjectSelection
