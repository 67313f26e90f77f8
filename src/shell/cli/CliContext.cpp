/*
 * Routes a command's output: results as flushed lines on the given stream, listing rows as
 * tab-joined single lines, and messages through the tallying user interaction.
 */
#include "shell/cli/CliContext.h"

#include "platform/UserInteraction.h"

#include <QTextStream>

CliContext::CliContext(QTextStream &out, UserInteraction &ui, QProcessEnvironment environment)
    : m_out(out), m_ui(ui), m_environment(std::move(environment))
{
}

void CliContext::result(const QString &line)
{
    m_out << line << '\n';
    // Flushed on every line, so a script reading standard output sees each result as soon as it is
    // written.
    m_out.flush();
}

void CliContext::resultRow(const QStringList &cells)
{
    QStringList flat;
    // Each cell is a copy, so tabs and line breaks can be replaced by spaces without touching the
    // caller's list: "a\tb" becomes "a b", keeping one row per line and the column count intact.
    for (QString cell : cells) {
        for (QChar &c : cell) {
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
        }
        flat << cell;
    }
    result(flat.join(u'\t'));
}

void CliContext::tell(const QString &text)
{
    m_ui.showMessage(text);
}
