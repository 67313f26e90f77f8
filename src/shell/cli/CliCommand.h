#pragma once

#include "shell/cli/CliCommandSyntax.h"

class CliArguments;
class CliContext;

// One command of palomir-cli. run() returns when the command succeeded and
// throws CliError (one line for standard error, an exit status) on any
// refusal or failure; it must leave nothing half-written in the repository.
class CliCommand
{
  public:
    virtual ~CliCommand() = default;

    virtual CliCommandSyntax syntax() const = 0;
    virtual void run(const CliArguments &arguments, CliContext &context) = 0;
};
