#pragma once

#include "shell/cli/CliCommand.h"

// `init`: creates a new repository with its schema and user 1, the
// administrator, whose password is --admin-password, else PALOMIR_PASSWORD,
// else a generated one that is written once to standard output. An existing
// repository is refused and left as it is.
class InitCommand : public CliCommand
{
  public:
    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
