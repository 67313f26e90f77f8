#pragma once

#include "shell/cli/CliCommandSyntax.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The command line of palomir-cli, checked against the commands it knows:
//
//     palomir-cli COMMAND [--option VALUE | --option=VALUE | --switch]...
//     palomir-cli --help | --version
//
// An unknown command, an option the command does not take, a missing value,
// an option given twice or a stray word (beyond the one operand a command
// may take) is refused with CliError::usage and a
// one-line text that names it. "--help" is accepted by every command.
class CliArguments
{
  public:
    static CliArguments parse(const QStringList &arguments, const QList<CliCommandSyntax> &commands);

    // Empty for "--help", "--version" or no arguments at all.
    QString command() const { return m_command; }
    bool helpRequested() const { return m_help; }
    bool versionRequested() const { return m_version; }

    bool has(const QString &option) const { return m_values.contains(option); }
    // The command's plain word (see CliCommandSyntax::operandName); empty when none was given.
    QString operand() const { return m_operand; }
    QString value(const QString &option, const QString &fallback = {}) const;
    // The option's value as a whole number of at least minimum; refuses any
    // other text with a usage error. fallback when the option is absent.
    int integer(const QString &option, int fallback, int minimum = 1) const;
    // The same for an option the command cannot do without.
    int requiredInteger(const QString &option, int minimum = 1) const;

  private:
    QString m_command;
    bool m_help = false;
    bool m_version = false;
    QHash<QString, QString> m_values;
    QString m_operand;
    bool m_hasOperand = false;
};
