/*
 * Parses palomir-cli's argument list against the commands' syntax descriptions and answers typed
 * questions about the result. parse() accepts a leading --help or --version only when it stands
 * alone. Otherwise it requires the first word to be a known command and sorts each later word into
 * the single operand, the command's --help flag, or an option value stored by name. Every
 * irregularity becomes a usage CliError with status 2. integer() and requiredInteger() read the
 * stored texts as whole numbers with a lower bound.
 */
#include "shell/cli/CliArguments.h"

#include "shell/cli/CliError.h"

#include <optional>

namespace {

// Every command accepts it without listing it in its syntax.
const QString kHelp = QStringLiteral("help");

const CliCommandSyntax *findCommand(const QList<CliCommandSyntax> &commands, const QString &name)
{
    for (const CliCommandSyntax &syntax : commands) {
        if (syntax.name == name)
            return &syntax;
    }
    return nullptr;
}

} // namespace

CliArguments CliArguments::parse(const QStringList &arguments, const QList<CliCommandSyntax> &commands)
{
    CliArguments parsed;
    // No arguments gives an empty result; dispatch() then refuses the missing command.
    if (arguments.isEmpty())
        return parsed;

    const QString first = arguments.first();
    // The global forms must stand alone: "--help build" is refused, while "build --help" asks for
    // one command's help.
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        parsed.m_help = true;
        if (arguments.size() > 1)
            throw CliError::usage(
                QStringLiteral("argumento inesperado depois de --help: %1").arg(arguments.at(1)));
        return parsed;
    }
    if (first == QLatin1String("--version")) {
        parsed.m_version = true;
        if (arguments.size() > 1)
            throw CliError::usage(
                QStringLiteral("argumento inesperado depois de --version: %1").arg(arguments.at(1)));
        return parsed;
    }
    if (first.startsWith(u'-'))
        throw CliError::usage(QStringLiteral("opção desconhecida: %1 (veja palomir-cli --help)").arg(first));

    const CliCommandSyntax *syntax = findCommand(commands, first);
    if (!syntax)
        throw CliError::usage(
            QStringLiteral("comando desconhecido: %1 (veja palomir-cli --help)").arg(first));
    parsed.m_command = syntax->name;

    const QString seeHelp = QStringLiteral(" (veja palomir-cli %1 --help)").arg(syntax->name);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString word = arguments.at(i);
        // A plain word, a single-dash word such as "-x", or a bare "--" is treated as the operand.
        // The operand is refused when the command takes none or already has one, and "--" is
        // always refused. For example, a second plain word after ask's question is refused.
        if (!word.startsWith(QLatin1String("--")) || word.size() == 2) {
            if (syntax->operandName.isEmpty() || parsed.m_hasOperand || word == QLatin1String("--"))
                throw CliError::usage(QStringLiteral("argumento inesperado: %1").arg(word) + seeHelp);
            parsed.m_operand = word;
            parsed.m_hasOperand = true;
            continue;
        }

        // The split is at the first '=': "--project=7" gives project and "7", "--a=b=c" gives a
        // and "b=c", and "--project=" gives an empty inline value.
        QString name = word.mid(2);
        std::optional<QString> inlineValue;
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0) {
            inlineValue = name.mid(equals + 1);
            name.truncate(equals);
        }
        // "--help=x" is not help: it goes on to the option lookup and is refused unless the
        // command has an option named help.
        if (name == kHelp && !inlineValue) {
            parsed.m_help = true;
            continue;
        }
        const CliOption *option = syntax->option(name);
        if (!option)
            throw CliError::usage(QStringLiteral("opção desconhecida: --%1").arg(name) + seeHelp);
        // Checked before the value is read, so a repeated switch is refused just like a repeated
        // option with a value.
        if (parsed.m_values.contains(name))
            throw CliError::usage(QStringLiteral("a opção --%1 foi dada mais de uma vez").arg(name));

        if (option->valueName.isEmpty()) {
            if (inlineValue)
                throw CliError::usage(QStringLiteral("a opção --%1 não leva valor").arg(name));
            // A switch is stored with an empty value; has() is how it is read.
            parsed.m_values.insert(name, QString());
            continue;
        }
        if (inlineValue) {
            parsed.m_values.insert(name, *inlineValue);
            continue;
        }
        if (i + 1 >= arguments.size())
            throw CliError::usage(
                QStringLiteral("a opção --%1 precisa de um valor (%2)").arg(name, option->valueName));
        // The next word is taken verbatim even if it starts with "--": "--repo --user" gives the
        // repository the text "--user".
        parsed.m_values.insert(name, arguments.at(++i));
    }
    return parsed;
}

QString CliArguments::value(const QString &option, const QString &fallback) const
{
    return m_values.value(option, fallback);
}

// The text is trimmed before conversion, so " 5 " is accepted, but the error quotes the untrimmed
// text. With the default minimum of 1, "0" is refused. The fallback is returned as given and is
// not checked against minimum.
int CliArguments::integer(const QString &option, int fallback, int minimum) const
{
    if (!has(option))
        return fallback;
    bool ok = false;
    const QString text = value(option).trimmed();
    const int number = text.toInt(&ok);
    if (!ok || number < minimum)
        throw CliError::usage(QStringLiteral("--%1 espera um número inteiro a partir de %2, não \"%3\"")
                                  .arg(option)
                                  .arg(minimum)
                                  .arg(value(option)));
    return number;
}

int CliArguments::requiredInteger(const QString &option, int minimum) const
{
    if (!has(option))
        throw CliError::usage(
            QStringLiteral("falta a opção --%1 (veja palomir-cli %2 --help)").arg(option, m_command));
    // The fallback of 0 is never returned here, because has() was just checked.
    return integer(option, 0, minimum);
}
