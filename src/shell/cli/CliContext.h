#pragma once

#include "shell/cli/TallyingUserInteraction.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QTextStream;

// What a command talks through: results (lists, addresses, a generated
// password) go to standard output, so that scripts can read them; messages,
// questions and progress go through the user interaction, which writes to
// standard error. Environment variables are read from the given set, so
// tests can run a command with their own. Every message passes through a
// tally, so a command can tell whether anything went wrong on the way.
class CliContext
{
  public:
    CliContext(QTextStream &out, UserInteraction &ui,
               QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

    QTextStream &out() { return m_out; }
    UserInteraction &ui() { return m_ui; }
    // Warnings and errors shown so far (see TallyingUserInteraction).
    int problemsShown() const { return m_ui.problemsShown(); }

    // Writes one line of results to standard output.
    void result(const QString &line);
    // One row of a listing: the cells joined by tabs, each on one line.
    void resultRow(const QStringList &cells);
    // Tells the person something on standard error.
    void tell(const QString &text);

    QString environment(const QString &name) const { return m_environment.value(name); }

  private:
    QTextStream &m_out;
    TallyingUserInteraction m_ui;
    QProcessEnvironment m_environment;
};
