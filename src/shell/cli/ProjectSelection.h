#pragma once

#include "shell/cli/CliCommandSyntax.h"

class TDados;

// Moves the data module's row sets to a project and a page, as the project
// list and the page grid of the windows do, for the commands that act on
// them. A project the signed-in user is not linked to (PROJETO_USUARIO) is as
// unknown to the command line as it is to the project list.
namespace ProjectSelection {

CliOption projectOption();
CliOption pageOption();

// `Projeto` shows the user's projects with project as its current row, and
// `Paginas` that project's pages. Throws CliError naming the project when
// the user has no such project.
void selectProject(TDados &dados, int userId, int project);

// `Paginas` on page of the current project. Throws CliError when the
// project has no such page.
void selectPage(TDados &dados, int page);

} // namespace ProjectSelection
