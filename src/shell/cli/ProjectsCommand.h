#pragma once

#include "shell/cli/CliCommand.h"

// `projects`: the projects the signed-in user may open (as the project list
// of the windows shows them, newest first), one per line on standard output:
// PROJETO, NOME, TIPO and CAMINHO separated by tabs, after a header line.
class ProjectsCommand : public CliCommand
{
  public:
    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
