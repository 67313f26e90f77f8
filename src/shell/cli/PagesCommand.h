#pragma once

#include "shell/cli/CliCommand.h"

// `pages --project N`: the pages of a project the signed-in user may open, by
// title as the page grid lists them, one per line on standard output: INDICE,
// TITULO, TIPO, NOMEARQUIVO, TABELAPADRAO and TRAVADO separated by tabs,
// after a header line.
class PagesCommand : public CliCommand
{
  public:
    CliCommandSyntax syntax() const override;
    void run(const CliArguments &arguments, CliContext &context) override;
};
