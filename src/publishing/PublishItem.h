#pragma once

#include <QList>
#include <QString>

// One file of a publishing command: where it is on disk, the remote path
// relative to PASTADESTINO, and whether a missing local file is skipped in
// silence (optional) or ends the command.
struct PublishItem
{
    QString localPath;
    QString remotePath;
    bool optional = false;

    bool operator==(const PublishItem &) const = default;
};

using PublishPlan = QList<PublishItem>;
