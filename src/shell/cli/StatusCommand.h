#pragma once

#include "shell/cli/CliCommand.h"

// `status`: which repository the other commands would use and whether it is
// there, as "key=value" lines on standard output (repositorio, config,
// existe S/N). Needs no sign-in; scripts use it to tell a first run.
class StatusCommand : public CliCommand
{
  public:
    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
