#pragma once

#include <QString>
#include <QStringList>

// What a publishing command did with its files.
struct PublishSummary
{
    QStringList sent;    // remote paths stored
    QStringList skipped; // optional files missing on disk
    QString failed;      // remote path of the file the command stopped at
    QString error;       // and why
    int notSent = 0;     // files after the failure (or the cancel) left alone
    bool cancelled = false;

    bool succeeded() const { return failed.isEmpty() && !cancelled; }
    // "Enviados: 3  Ignorados: 1  Com falha: 0", then the names of the
    // skipped and failed files and the error.
    QString text() const;
};
