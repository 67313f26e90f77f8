#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

#include "platform/UserInteraction.h"

// A UserInteraction for tests: records every text exactly as shown and answers
// from a script prepared beforehand. A question the script did not expect (or
// answers with the wrong kind of answer) fails the running test and is
// answered No / cancelled.
class RecordingUserInteraction : public UserInteraction
{
  public:
    enum class Kind {
        Message,
        Question,
        TextPrompt,
        Progress,
        SaveQuestion, // "Gravar / Descartar / Cancelar"
    };

    struct Event
    {
        Kind kind = Kind::Message;
        QString text{};
        QString title{};
        MessageKind messageKind = MessageKind::Information;
        int current = 0;
        int total = 0;
        Answer defaultAnswer = Answer::No; // questions
        QString initialText{};             // text prompts
        Echo echo = Echo::Normal;          // text prompts
    };

    // The script: answers in the order the questions will come.
    void answerYes();
    void answerNo();
    void answerText(const QString &text);
    void cancelText();
    void answerSaveChoice(SaveChoice choice);
    bool allAnswersUsed() const { return m_answers.empty(); }

    const QList<Event> &events() const { return m_events; }
    QStringList texts(Kind kind) const;
    QStringList messages() const { return texts(Kind::Message); }
    void clear() { m_events.clear(); }

  protected:
    void doShowMessage(const QString &text, MessageKind kind, const QString &title) override;
    bool doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title) override;
    std::optional<QString> doAskText(const QString &prompt, const QString &initialText, Echo echo,
                                     const QString &title) override;
    void doReportProgress(int current, int total, const QString &text) override;
    SaveChoice doAskSaveChanges(const QString &question, const QString &title) override;

  private:
    struct ScriptedAnswer
    {
        Kind kind;
        bool yes = false;
        std::optional<QString> text;
        SaveChoice choice = SaveChoice::Cancel;
    };

    std::optional<ScriptedAnswer> nextAnswer(Kind expected, const QString &question);

    QList<Event> m_events;
    std::deque<ScriptedAnswer> m_answers;
};
