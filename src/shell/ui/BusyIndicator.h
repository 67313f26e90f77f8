#pragma once

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// Shown while a long command that reports no steps of its own runs on the
// user-interface thread (a page's fields rebuilt, a project opened): a
// modal progress dialog without a cancel button, painted before the command
// starts, and a wait cursor. Both go when the object does.
class BusyIndicator
{
  public:
    BusyIndicator(QWidget *parent, const QString &text);
    ~BusyIndicator();
    BusyIndicator(const BusyIndicator &) = delete;
    BusyIndicator &operator=(const BusyIndicator &) = delete;

  private:
    QPointer<QProgressDialog> m_dialog;
};
