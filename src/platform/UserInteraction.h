#pragma once

#include <QString>

#include <optional>

// How the core talks to the person at the keyboard without knowing about
// windows: the designer answers with dialogs, palomir-cli with the terminal,
// tests with a recorder. Texts are shown exactly as given; an empty title
// leaves the front end's own.
class UserInteraction
{
  public:
    enum class MessageKind {
        Information,
        Warning,
        Error,
    };

    enum class Answer {
        Yes,
        No,
    };

    enum class Echo {
        Normal,
        Hidden, // passwords
    };

    // What to do with changes not saved yet: "Gravar", "Descartar", "Cancelar".
    enum class SaveChoice {
        Save,
        Discard,
        Cancel,
    };

    virtual ~UserInteraction() = default;

    void showMessage(const QString &text, MessageKind kind = MessageKind::Information,
                     const QString &title = {})
    {
        doShowMessage(text, kind, title);
    }
    // The default answer is the one a bare Enter gives.
    bool askYesNo(const QString &question, Answer defaultAnswer = Answer::No, const QString &title = {})
    {
        return doAskYesNo(question, defaultAnswer, title);
    }
    // Nothing when the person cancels (or nobody can be asked).
    std::optional<QString> askText(const QString &prompt, const QString &initialText = {},
                                   Echo echo = Echo::Normal, const QString &title = {})
    {
        return doAskText(prompt, initialText, echo, title);
    }
    // "Gravar / Descartar / Cancelar"; Cancel when nobody can be asked.
    SaveChoice askSaveChanges(const QString &question, const QString &title = {})
    {
        return doAskSaveChanges(question, title);
    }
    // A long command's progress; current counts up to total.
    void reportProgress(int current, int total, const QString &text)
    {
        doReportProgress(current, total, text);
    }

  protected:
    virtual void doShowMessage(const QString &text, MessageKind kind, const QString &title) = 0;
    virtual bool doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title) = 0;
    virtual std::optional<QString> doAskText(const QString &prompt, const QString &initialText, Echo echo,
                                             const QString &title) = 0;
    virtual void doReportProgress(int current, int total, const QString &text) = 0;
    // Front ends without a question of three answers ask two of two.
    virtual SaveChoice doAskSaveChanges(const QString &question, const QString &title)
    {
        if (askYesNo(question + QStringLiteral("\n\nGravar as alterações?"), Answer::Yes, title))
            return SaveChoice::Save;
        return askYesNo(QStringLiteral("Descartar as alterações?"), Answer::No, title) ? SaveChoice::Discard
                                                                                       : SaveChoice::Cancel;
    }
};
