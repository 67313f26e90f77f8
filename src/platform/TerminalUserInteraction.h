#pragma once

#include <QByteArray>

#include "platform/UserInteraction.h"

// palomir-cli's way of talking to the user: everything it shows goes to the
// error stream (standard output stays free for results), answers come from
// standard input while it is a terminal. Without a terminal (scripts, CI)
// nobody can answer: questions are refused (No) and text prompts cancelled,
// and the question is still written out so the log shows what was refused.
class TerminalUserInteraction : public UserInteraction
{
  public:
    explicit TerminalUserInteraction(int inputFd = 0, int outputFd = 2);

  protected:
    void doShowMessage(const QString &text, MessageKind kind, const QString &title) override;
    bool doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title) override;
    std::optional<QString> doAskText(const QString &prompt, const QString &initialText, Echo echo,
                                     const QString &title) override;
    void doReportProgress(int current, int total, const QString &text) override;

  private:
    bool canAsk() const;
    void write(const QString &text) const;
    std::optional<QByteArray> readLine(Echo echo) const;

    int m_inputFd;
    int m_outputFd;
};
