#pragma once

#include "shell/cli/CliCommand.h"

// `serve --project N [--port P]`: serves the project folder (PROJETO.CAMINHO)
// with PHP's built-in web server on 127.0.0.1, sharing this program's
// embedded Firebird root so the site reads the same database files. Writes
// the address to standard output once the server answers, and runs until
// interrupted (Ctrl+C, SIGTERM) or until the server ends. A busy port is
// refused before anything starts.
class ServeCommand : public CliCommand
{
  public:
    static constexpr quint16 defaultPort = 8080;

    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
