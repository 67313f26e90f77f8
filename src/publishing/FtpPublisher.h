#pragma once

#include "publishing/PublishItem.h"
#include "publishing/PublishSummary.h"

class FtpClient;

// Sends a list of files over one connection, in order. A missing optional
// file is skipped; any other failure (a required file missing, the server
// refusing, the network failing after the client's retries) ends the
// command at that file: files already sent stay on the server, the rest are
// left alone. The connection is closed at the end either way.
class FtpPublisher
{
  public:
    // Told about each file and its bytes; answering false to a progress call
    // stops the command (the current file is not renamed into place).
    class Observer
    {
      public:
        virtual ~Observer() = default;
        virtual void fileStarted(int index, int count, const QString &remotePath) = 0;
        virtual bool fileProgress(qint64 sent, qint64 total) = 0;
    };

    explicit FtpPublisher(FtpClient &client) : m_client(client) {}

    PublishSummary send(const PublishPlan &plan, Observer *observer = nullptr);

  private:
    FtpClient &m_client;
};
