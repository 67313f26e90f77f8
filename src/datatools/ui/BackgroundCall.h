#pragma once

#include <QObject>

#include <atomic>
#include <functional>

class QThread;

// Runs one long call (a model request, a query) on a thread of its own so
// the window stays responsive, and hands its end back to the window's
// thread. One call at a time. cancel() raises the flag the call watches;
// destroying the object cancels and waits for the call to end.
class BackgroundCall : public QObject
{
    Q_OBJECT

  public:
    explicit BackgroundCall(QObject *parent = nullptr);
    ~BackgroundCall() override;

    bool isRunning() const { return m_thread != nullptr; }
    const std::atomic<bool> *cancelFlag() const { return &m_cancel; }
    bool cancelled() const { return m_cancel.load(); }

    // False (and nothing started) while another call runs. done runs on this
    // object's thread after the job, unless the object is destroyed first.
    bool start(std::function<void()> job, std::function<void()> done = {});
    void cancel() { m_cancel = true; }
    // Blocks until the running call ends, then runs its done.
    void wait();

  signals:
    void runningChanged(bool running);

  private:
    void finish(QThread *thread, bool runDone);

    QThread *m_thread = nullptr;
    std::function<void()> m_done;
    std::atomic<bool> m_cancel{false};
};
