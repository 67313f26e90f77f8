#pragma once

#include "publishing/FtpSettings.h"

#include <QString>
#include <QStringList>

#include <functional>

typedef void CURL;

// The FTP client the publisher sends files with (libcurl underneath):
// passive transfers over IPv4, binary type, remote folders created when
// missing, explicit TLS as the settings say.
//
// A file is stored under a temporary name in its folder and renamed onto
// its real name only once it arrived whole, so a broken transfer never
// leaves a half-written page on the live site. A transfer the network
// breaks is tried again (settings.attempts in all), going on from the
// bytes the server already holds. One connection serves the files of one
// command; disconnect() ends it.
//
// The password goes to the server alone: it is never part of a URL, of a
// message or of an error text.
class FtpClient
{
  public:
    // Bytes of the current file on the server so far and its size. Returns
    // false to stop the transfer.
    using Progress = std::function<bool(qint64 sent, qint64 total)>;

    explicit FtpClient(FtpSettings settings);
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    const FtpSettings &settings() const { return m_settings; }

    // Sends localPath to settings().remotePath(relative). Throws FtpError
    // (cancelled() when progress said stop); the file already on the server
    // under that name is then untouched.
    void upload(const QString &localPath, const QString &relative, const Progress &progress = {});
    // Closes the connection; the next upload opens a new one.
    void disconnect();
    bool isConnected() const { return m_curl != nullptr; }

    // Tries the last upload took (1 when nothing broke).
    int lastAttempts() const { return m_lastAttempts; }

    // The name a file travels under before the rename.
    static QString temporaryName(const QString &fileName);

  private:
    struct Transfer;
    CURL *handle();
    QString url(const QString &folder, const QString &fileName) const;
    // One request: an upload when transfer is given, otherwise just the
    // commands after reaching the file's folder.
    int perform(const QString &address, Transfer *transfer, bool resume, const QStringList &postQuote);
    void replaceOnto(const QString &folder, const QString &temporary, const QString &fileName);
    void removeQuietly(const QString &folder, const QString &temporary);
    QString describe(int code) const;

    FtpSettings m_settings;
    CURL *m_curl = nullptr;
    char m_errorText[256] = {};
    int m_lastAttempts = 0;
};
