#pragma once

#include <QList>
#include <QString>

// One option a command accepts: "--name VALUE" (or "--name=VALUE"), or a
// plain switch when valueName is empty.
struct CliOption
{
    QString name; // without the leading "--"
    QString valueName;
    QString help;
};

// What a command is called, what it does in one line and which options it
// takes; the parser refuses anything else and the help is written from it.
struct CliCommandSyntax
{
    QString name;
    QString summary;
    QList<CliOption> options;
    // Lines of text shown below the options in the command's help.
    QString notes;
    // The one plain word the command takes besides its options (ask's
    // question); empty when it takes none.
    QString operandName = QString();

    const CliOption *option(const QString &optionName) const
    {
        for (const CliOption &candidate : options) {
            if (candidate.name == optionName)
                return &candidate;
        }
        return nullptr;
    }
};
