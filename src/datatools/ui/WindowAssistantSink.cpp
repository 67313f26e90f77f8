/*
 * Forwards each assistant sink call to the window's thread: every override copies its handler and
 * arguments into a closure and hands it to post, which queues it on the context object.
 */
#include "datatools/ui/WindowAssistantSink.h"

#include <QMetaObject>
#include <QObject>

void WindowAssistantSink::post(std::function<void()> call)
{
    // QPointer reads null once the context object is destroyed, so a late call is dropped rather
    // than queued.
    if (QObject *context = m_context.data())
        QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

void WindowAssistantSink::appendLine(Pane pane, const QString &line)
{
    post([handler = m_handlers.appendLine, pane, line] { handler(pane, line); });
}

void WindowAssistantSink::setText(Pane pane, const QString &text)
{
    post([handler = m_handlers.setText, pane, text] { handler(pane, text); });
}

void WindowAssistantSink::refuse(const QString &text, const QString &title)
{
    post([handler = m_handlers.refuse, text, title] { handler(text, title); });
}

void WindowAssistantSink::showRows(const QueryResult &result)
{
    post([handler = m_handlers.showRows, result] { handler(result); });
}

void WindowAssistantSink::showGeneralAnswer()
{
    post([handler = m_handlers.showGeneralAnswer] { handler(); });
}
