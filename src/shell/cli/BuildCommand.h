#pragma once

#include "shell/cli/CliCommand.h"

// `build --project N [--page N]`: "Tudo" for one page, or "Construir Todo
// Projeto" for the whole project, through the generation driver exactly as
// the workspace's buttons run it (the field builder refreshes each page's
// fields first). Progress goes to standard error, then a summary: files
// written below the project folder, warnings and refusals shown, time taken.
// A stopped command (a locked page, an error) or any refusal on the way ends
// with a non-zero status.
class BuildCommand : public CliCommand
{
  public:
    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
