#pragma once

#include "shell/cli/CliCommandSyntax.h"

#include <QStringList>

#include <memory>
#include <vector>

class CliCommand;
class CliContext;

// palomir-cli: picks the command named on the command line, checks its
// options, runs it, and turns every refusal or failure into one line on
// standard error and a non-zero exit status (2 for a wrong command line,
// 1 otherwise).
class CliApplication
{
  public:
    CliApplication();
    ~CliApplication();

    // Returns the exit status.
    int run(const QStringList &arguments, CliContext &context);

    // The whole help (every command with its options), or one command's.
    QString help() const;
    QString help(const CliCommandSyntax &syntax) const;

  private:
    QList<CliCommandSyntax> syntaxes() const;
    int dispatch(const QStringList &arguments, CliContext &context);

    std::vector<std::unique_ptr<CliCommand>> m_commands;
};
