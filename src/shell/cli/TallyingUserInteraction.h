#pragma once

#include "platform/UserInteraction.h"

// Passes everything on to another user interaction and counts the warnings
// and errors shown meanwhile: the refusals and failures an operation reported
// while carrying on (a generator that could not write a file, a locked page),
// so that a command can sum them up and end with a non-zero status.
class TallyingUserInteraction : public UserInteraction
{
  public:
    explicit TallyingUserInteraction(UserInteraction &target) : m_target(target) {}

    int problemsShown() const { return m_problems; }

  protected:
    void doShowMessage(const QString &text, MessageKind kind, const QString &title) override;
    bool doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title) override;
    std::optional<QString> doAskText(const QString &prompt, const QString &initialText, Echo echo,
                                     const QString &title) override;
    void doReportProgress(int current, int total, const QString &text) override;

  private:
    UserInteraction &m_target;
    int m_problems = 0;
};
