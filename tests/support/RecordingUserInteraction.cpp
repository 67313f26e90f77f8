/*
 * Scripts and records dialogs for tests: answers are queued through the answer and cancel methods,
 * and each do* override appends an Event and, for questions, takes the next queued answer in
 * order. nextAnswer reports a gtest failure when the queue is empty or the next answer is of
 * another kind, and the dialog then gets its declining result: No, a cancelled text, or
 * SaveChoice::Cancel. texts() lists the recorded texts of one kind in the order they happened.
 */
#include "support/RecordingUserInteraction.h"

#include <gtest/gtest.h>

void RecordingUserInteraction::answerYes()
{
    m_answers.push_back({Kind::Question, true, std::nullopt});
}

void RecordingUserInteraction::answerNo()
{
    m_answers.push_back({Kind::Question, false, std::nullopt});
}

void RecordingUserInteraction::answerText(const QString &text)
{
    m_answers.push_back({Kind::TextPrompt, false, text});
}

void RecordingUserInteraction::cancelText()
{
    // An empty text makes doAskText return nullopt, as a dismissed prompt would.
    m_answers.push_back({Kind::TextPrompt, false, std::nullopt});
}

void RecordingUserInteraction::answerSaveChoice(SaveChoice choice)
{
    m_answers.push_back({Kind::SaveQuestion, false, std::nullopt, choice});
}

UserInteraction::SaveChoice RecordingUserInteraction::doAskSaveChanges(const QString &question,
                                                                       const QString &title)
{
    m_events.append({Kind::SaveQuestion, question, title});
    const std::optional<ScriptedAnswer> answer = nextAnswer(Kind::SaveQuestion, question);
    return answer ? answer->choice : SaveChoice::Cancel;
}

// Messages and progress reports are recorded but take no queued answer.
void RecordingUserInteraction::doShowMessage(const QString &text, MessageKind kind, const QString &title)
{
    m_events.append({Kind::Message, text, title, kind});
}

bool RecordingUserInteraction::doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title)
{
    Event event{Kind::Question, question, title};
    event.defaultAnswer = defaultAnswer;
    m_events.append(event);
    const std::optional<ScriptedAnswer> answer = nextAnswer(Kind::Question, question);
    // Yes only when a matching answer was queued and it says yes.
    return answer && answer->yes;
}

std::optional<QString> RecordingUserInteraction::doAskText(const QString &prompt, const QString &initialText,
                                                           Echo echo, const QString &title)
{
    Event event{Kind::TextPrompt, prompt, title};
    event.initialText = initialText;
    event.echo = echo;
    m_events.append(event);
    const std::optional<ScriptedAnswer> answer = nextAnswer(Kind::TextPrompt, prompt);
    // A cancelled or missing answer gives nullopt.
    return answer ? answer->text : std::nullopt;
}

void RecordingUserInteraction::doReportProgress(int current, int total, const QString &text)
{
    m_events.append({Kind::Progress, text, QString(), MessageKind::Information, current, total});
}

QStringList RecordingUserInteraction::texts(Kind kind) const
{
    QStringList result;
    for (const Event &event : m_events) {
        if (event.kind == kind)
            result.append(event.text);
    }
    return result;
}

std::optional<RecordingUserInteraction::ScriptedAnswer>
RecordingUserInteraction::nextAnswer(Kind expected, const QString &question)
{
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.toStdString();
        return std::nullopt;
    }
    const ScriptedAnswer answer = m_answers.front();
    // The answer is removed even when its kind is wrong, so later questions get the answers queued
    // after it.
    m_answers.pop_front();
    if (answer.kind != expected) {
        ADD_FAILURE() << "question answered with the wrong kind of answer: " << question.toStdString();
        return std::nullopt;
    }
    return answer;
}
