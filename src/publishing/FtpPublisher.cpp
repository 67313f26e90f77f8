/*
 * Sends a plan's files in order through one FtpClient. Optional files missing on disk are skipped
 * and each stored path is recorded. The first FtpError stops the loop and becomes the summary's
 * failure or cancel instead of being rethrown.
 */
#include "publishing/FtpPublisher.h"

#include "publishing/FtpClient.h"
#include "publishing/FtpError.h"

#include <QFileInfo>
#include <QScopeGuard>

PublishSummary FtpPublisher::send(const PublishPlan &plan, Observer *observer)
{
    PublishSummary summary;
    // Closes the connection on every exit, including exceptions other than FtpError that leave
    // send().
    const auto disconnect = qScopeGuard([this] { m_client.disconnect(); });
    const FtpClient::Progress progress = [observer](qint64 sent, qint64 total) {
        return !observer || observer->fileProgress(sent, total);
    };
    for (int i = 0; i < plan.size(); ++i) {
        const PublishItem &item = plan.at(i);
        if (observer)
            observer->fileStarted(i, int(plan.size()), item.remotePath);
        if (item.optional && !QFileInfo(item.localPath).isFile()) {
            summary.skipped << item.remotePath;
            continue;
        }
        try {
            m_client.upload(item.localPath, item.remotePath, progress);
            summary.sent << item.remotePath;
        } catch (const FtpError &error) {
            summary.cancelled = error.cancelled();
            if (!error.cancelled()) {
                summary.failed = item.remotePath;
                summary.error = error.message();
            }
            // A failure leaves the failed file out of the count, while a cancel counts the
            // interrupted file: with 5 items stopping at i=2, notSent is 2 or 3.
            summary.notSent = int(plan.size()) - i - (error.cancelled() ? 0 : 1);
            break;
        }
    }
    return summary;
}
