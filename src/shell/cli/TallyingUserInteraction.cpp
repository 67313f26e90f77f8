/*
 * Forwards every call to the target unchanged and counts in m_problems each message whose kind is
 * not Information.
 */
#include "shell/cli/TallyingUserInteraction.h"

void TallyingUserInteraction::doShowMessage(const QString &text, MessageKind kind, const QString &title)
{
    // Warnings and errors alike raise the count; questions, text prompts and progress reports pass
    // through without being counted.
    if (kind != MessageKind::Information)
        ++m_problems;
    m_target.showMessage(text, kind, title);
}

bool TallyingUserInteraction::doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title)
{
    return m_target.askYesNo(question, defaultAnswer, title);
}

std::optional<QString> TallyingUserInteraction::doAskText(const QString &prompt, const QString &initialText,
                                                          Echo echo, const QString &title)
{
    return m_target.askText(prompt, initialText, echo, title);
}

void TallyingUserInteraction::doReportProgress(int current, int total, const QString &text)
{
    m_target.reportProgress(current, total, text);
}
