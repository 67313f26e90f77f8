#pragma once

#include "datatools/AssistantSink.h"

#include <QPointer>

#include <functional>

class QObject;

// The assistant's sink for a window: every call made on the worker thread
// is queued to the window's thread and dropped once the window is gone. It
// never blocks the worker, so closing the window cannot deadlock with a
// running question; the one question the pipeline may ask (search again?)
// is answered beforehand on the window's thread.
class WindowAssistantSink : public AssistantSink
{
  public:
    struct Handlers
    {
        std::function<void(Pane, const QString &)> appendLine;
        std::function<void(Pane, const QString &)> setText;
        std::function<void(const QString &, const QString &)> refuse;
        std::function<void(const QueryResult &)> showRows;
        std::function<void()> showGeneralAnswer;
    };

    WindowAssistantSink(QObject *context, Handlers handlers, bool searchAgain)
        : m_context(context), m_handlers(std::move(handlers)), m_searchAgain(searchAgain)
    {
    }

    void appendLine(Pane pane, const QString &line) override;
    void setText(Pane pane, const QString &text) override;
    void refuse(const QString &text, const QString &title) override;
    bool askSearchAgain() override { return m_searchAgain; }
    void showRows(const QueryResult &result) override;
    void showGeneralAnswer() override;

  private:
    void post(std::function<void()> call);

    QPointer<QObject> m_context;
    Handlers m_handlers;
    bool m_searchAgain;
};
