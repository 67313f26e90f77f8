#pragma once

#include <QPointer>

#include "platform/UserInteraction.h"

class QProgressDialog;
class QWidget;

// The designer's way of talking to the user: modal message boxes, yes/no
// questions and text prompts over the active window, and a progress dialog
// for long commands that keeps the windows painted while the command runs on
// the one user-interface thread. An empty title shows the program's
// ("Tremalin").
class QtUserInteraction : public UserInteraction
{
  public:
    QtUserInteraction();
    ~QtUserInteraction() override;

    // The window the dialogs belong to; the active window when none is set.
    void setParentWidget(QWidget *parent) { m_parent = parent; }

  protected:
    void doShowMessage(const QString &text, MessageKind kind, const QString &title) override;
    bool doAskYesNo(const QString &question, Answer defaultAnswer, const QString &title) override;
    SaveChoice doAskSaveChanges(const QString &question, const QString &title) override;
    std::optional<QString> doAskText(const QString &prompt, const QString &initialText, Echo echo,
                                     const QString &title) override;
    void doReportProgress(int current, int total, const QString &text) override;

  private:
    QWidget *parentWidget() const;
    static QString titleOr(const QString &title);

    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_progress; // deleted with its parent window, if first
};
