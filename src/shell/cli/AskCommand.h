#pragma once

#include "shell/cli/CliCommand.h"

// `ask --project N "pergunta"`: the console's assistant without the window.
// The question goes through the same road (tables, columns, statement) to
// the local model service; the statement runs read-only, and the statement
// and its rows are written to standard output (tab-separated, header line
// first), the progress to standard error.
class AskCommand : public CliCommand
{
  public:
    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
