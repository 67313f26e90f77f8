/*
 * Runs one job on a thread made by QThread::create and routes the thread's end through finish().
 * finish() clears m_thread, schedules the thread's deletion and runs the stored done. wait() and
 * the destructor block on the thread and then call finish() directly; the destructor passes false,
 * so neither the signal nor done runs.
 */
#include "datatools/ui/BackgroundCall.h"

#include <QThread>

BackgroundCall::BackgroundCall(QObject *parent) : QObject(parent) {}

BackgroundCall::~BackgroundCall()
{
    cancel();
    if (QThread *thread = m_thread) {
        thread->wait();
        finish(thread, false);
    }
}

bool BackgroundCall::start(std::function<void()> job, std::function<void()> done)
{
    if (m_thread)
        return false;
    m_cancel = false;
    m_done = std::move(done);
    QThread *thread = QThread::create(std::move(job));
    m_thread = thread;
    connect(thread, &QThread::finished, this, [this, thread] { finish(thread, true); });
    thread->start();
    emit runningChanged(true);
    return true;
}

void BackgroundCall::wait()
{
    if (QThread *thread = m_thread) {
        thread->wait();
        finish(thread, true);
    }
}

void BackgroundCall::finish(QThread *thread, bool runDone)
{
    // Reached twice for one call when wait() came before the signal.
    if (m_thread != thread)
        return;
    m_thread = nullptr;
    thread->deleteLater();
    // done is moved out and m_thread is already cleared before it runs, so a done that starts a
    // new call finds the object idle and stores its own done safely.
    const std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (!runDone)
        return;
    emit runningChanged(false);
    if (done)
        done();
}
