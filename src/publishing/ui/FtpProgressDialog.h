#pragma once

#include "publishing/FtpPublisher.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The window a publishing command shows while it sends: the file on its
// way with its own bar, the whole command's bar, and "Cancelar". The
// command runs in the window's thread; every progress call lets the window
// process its events, so the button is heard.
class FtpProgressDialog : public QDialog, public FtpPublisher::Observer
{
    Q_OBJECT

  public:
    explicit FtpProgressDialog(QWidget *parent = nullptr);

    void fileStarted(int index, int count, const QString &remotePath) override;
    bool fileProgress(qint64 sent, qint64 total) override;

    bool cancelRequested() const { return m_cancelled; }
    QProgressBar *fileBar() const { return m_fileBar; }
    QProgressBar *overallBar() const { return m_overallBar; }
    QPushButton *cancelButton() const { return m_cancel; }

  signals:
    // Each file as it starts: index from 0 and the number of files.
    void stepped(int index, int count);

  protected:
    void reject() override;

  private:
    QLabel *m_file;
    QProgressBar *m_fileBar;
    QProgressBar *m_overallBar;
    QPushButton *m_cancel;
    bool m_cancelled = false;
};
