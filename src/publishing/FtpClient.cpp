/*
 * Uploads files over FTP with libcurl through one reused easy handle. upload() sends the file
 * under a hidden temporary name in the target folder and has the server rename it with RNFR/RNTO
 * sent after the transfer; when that rename is refused, replaceOnto() deletes the old file and
 * renames again. Failures with a retryable code get a fresh connection and resume from what the
 * server already holds, up to the configured attempts. perform() resets the handle and sets every
 * option on each call, so no call inherits another's options.
 */
#include "publishing/FtpClient.h"

#include "publishing/FtpError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QScopeGuard>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {

// A stalled server must not hang the designer for ever: a transfer that
// moves less than a byte a second for a minute counts as broken (and is
// resumed), as does a connection that cannot be made in half a minute.
constexpr long kConnectTimeoutSeconds = 30;
// Serves both as the wait for a server reply and as the low-speed window, with a limit of one byte
// a second.
constexpr long kStallSeconds = 60;

// Lets Slist free the command list on every exit, exceptions included.
struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

Slist makeList(const QStringList &lines)
{
    curl_slist *list = nullptr;
    for (const QString &line : lines) {
        // When an append fails, the list built so far is freed before the throw.
        curl_slist *grown = curl_slist_append(list, line.toUtf8().constData());
        if (!grown) {
            curl_slist_free_all(list);
            throw FtpError(QStringLiteral("Memória insuficiente para o envio por FTP"));
        }
        list = grown;
    }
    return Slist(list);
}

// Transient network and transfer failures; every other code, a refused login or TLS failure for
// one, fails at once.
bool retryable(CURLcode code)
{
    switch (code) {
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_UPLOAD_FAILED:
    case CURLE_GOT_NOTHING:
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_WEIRD_SERVER_REPLY:
        return true;
    default:
        return false;
    }
}

} // namespace

// The file being sent and where its bytes stand.
struct FtpClient::Transfer
{
    QFile file;
    qint64 size = 0;
    qint64 offset = 0;   // where a resumed transfer started
    qint64 reported = 0; // the most told so far: the bar never runs back on a retry
    const Progress *progress = nullptr;
    bool stopped = false;

    // Zero bytes at end of file ends the upload; a read error aborts it.
    static size_t read(char *buffer, size_t size, size_t count, void *self)
    {
        auto *transfer = static_cast<Transfer *>(self);
        const qint64 got = transfer->file.read(buffer, qint64(size * count));
        return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
    }

    // Called by libcurl when resuming; only absolute positions are supported, and the offset is
    // kept so progress counts from there.
    static int seek(void *self, curl_off_t offset, int origin)
    {
        auto *transfer = static_cast<Transfer *>(self);
        if (origin != SEEK_SET || !transfer->file.seek(offset))
            return CURL_SEEKFUNC_CANTSEEK;
        transfer->offset = offset;
        return CURL_SEEKFUNC_OK;
    }

    // sent counts only this attempt's bytes. Example: size 1000, resumed at 600, sent 100 gives
    // 700; a retry from 0 with 50 sent leaves 700.
    static int progressed(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
    {
        auto *transfer = static_cast<Transfer *>(self);
        transfer->reported = qMax(transfer->reported, qMin(transfer->size, transfer->offset + qint64(sent)));
        // An empty callback never stops; a false answer returns 1, which aborts the transfer, and
        // stopped marks it as a cancel.
        if (transfer->progress && *transfer->progress && !(*transfer->progress)(transfer->reported, transfer->size)) {
            transfer->stopped = true;
            return 1;
        }
        return 0;
    }
};

FtpClient::FtpClient(FtpSettings settings) : m_settings(std::move(settings))
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

FtpClient::~FtpClient()
{
    disconnect();
}

QString FtpClient::temporaryName(const QString &fileName)
{
    return u'.' + fileName + QStringLiteral(".enviando");
}

void FtpClient::disconnect()
{
    if (m_curl) {
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
    }
}

// Created on first use and kept, so its connection is reused across perform() calls until
// disconnect().
CURL *FtpClient::handle()
{
    if (m_curl)
        return m_curl;
    m_curl = curl_easy_init();
    if (!m_curl)
        throw FtpError(QStringLiteral("Não foi possível iniciar o cliente FTP"));
    return m_curl;
}

QString FtpClient::url(const QString &folder, const QString &fileName) const
{
    QString host = m_settings.host.trimmed();
    // An IPv6 literal needs brackets in a URL: "::1" becomes "[::1]".
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    // Each folder segment is percent-encoded on its own, so the slashes between them remain: "a
    // b/c" becomes "a%20b/c/".
    QString path;
    // A leading slash names a path from the server's root ("//" in the URL),
    // doubled slashes inside are kept and skipped by the client.
    for (const QString &segment : folder.split(u'/'))
        path += QString::fromLatin1(QUrl::toPercentEncoding(segment)) + u'/';
    path += QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    // A port of zero or less falls back to 21.
    return QStringLiteral("ftp://%1:%2/%3").arg(host).arg(m_settings.port > 0 ? m_settings.port : 21).arg(path);
}

QString FtpClient::describe(int code) const
{
    if (code == CURLE_USE_SSL_FAILED)
        return QStringLiteral("O servidor FTP não oferece conexão segura (TLS) e o envio sem criptografia "
                              "foi recusado");
    // libcurl's detailed buffer is preferred to the generic text for the code; any occurrence of
    // the password is then masked.
    QString text = QString::fromUtf8(m_errorText).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(CURLcode(code)));
    if (!m_settings.password.isEmpty())
        text.replace(m_settings.password, QStringLiteral("********"));
    return text;
}

int FtpClient::perform(const QString &address, Transfer *transfer, bool resume, const QStringList &postQuote)
{
    // The reset clears every option but keeps the open connection for reuse.
    CURL *curl = handle();
    curl_easy_reset(curl);
    // Cleared so describe() never shows a previous call's text.
    m_errorText[0] = '\0';
    const QByteArray url = address.toUtf8();
    const QByteArray user = m_settings.user.toUtf8();
    QByteArray password = m_settings.password.toUtf8();
    // The password copy is zero-filled on every way out, a throw included.
    const auto wipe = qScopeGuard([&password] { password.fill('\0'); });
    const QByteArray caFile = m_settings.caFile.toLocal8Bit();
    const Slist commands = makeList(postQuote);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy turns off any proxy taken from the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // TlsRequired makes a server without TLS fail with CURLE_USE_SSL_FAILED; otherwise TLS is
    // tried and a plain connection is accepted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(m_settings.security == FtpSettings::Security::TlsRequired ? CURLUSESSL_ALL
                                                                                    : CURLUSESSL_TRY));
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // Missing folders of the path are created on the server.
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    if (commands)
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands.get());
    if (transfer) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Transfer::read);
        curl_easy_setopt(curl, CURLOPT_READDATA, transfer);
        curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, &Transfer::seek);
        curl_easy_setopt(curl, CURLOPT_SEEKDATA, transfer);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(transfer->size));
        // -1: ask the server how much of the file it holds and go on from there.
        curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(resume ? -1 : 0));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::progressed);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, transfer);
    } else {
        // No transfer: only connecting, logging in and the post-commands run; replaceOnto() and
        // removeQuietly() use this.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    const CURLcode code = curl_easy_perform(curl);
    // Nothing of this transfer may stay behind in the handle the next one reuses.
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
    return int(code);
}

void FtpClient::upload(const QString &localPath, const QString &relative, const Progress &progress)
{
    m_lastAttempts = 0;
    const QString remote = m_settings.remotePath(relative);
    // Splits on the last slash: "site/img/a.png" gives folder "site/img" and file "a.png"; "a.png"
    // gives an empty folder.
    const qsizetype slash = remote.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : remote.left(slash);
    const QString fileName = slash < 0 ? remote : remote.mid(slash + 1);
    // A remote path ending in "/" has no file name.
    if (fileName.isEmpty())
        throw FtpError(QStringLiteral("Caminho remoto sem nome de arquivo: %1").arg(remote));
    const QString temporary = temporaryName(fileName);

    Transfer transfer;
    transfer.file.setFileName(localPath);
    if (!transfer.file.open(QIODevice::ReadOnly))
        throw FtpError(QStringLiteral("Arquivo não encontrado ou sem permissão de leitura: %1").arg(localPath));
    transfer.size = transfer.file.size();
    transfer.progress = &progress;

    // Settings of zero or less still give one attempt.
    const int attempts = qMax(1, m_settings.attempts);
    for (int attempt = 1;; ++attempt) {
        m_lastAttempts = attempt;
        // Each attempt rewinds; on a retry libcurl asks the server's size and calls seek to move
        // forward.
        transfer.offset = 0;
        transfer.file.seek(0);
        // Once the file is whole under its temporary name, the server renames
        // it onto the real one in the same breath.
        const int code = perform(url(folder, temporary), &transfer, attempt > 1,
                                 {QStringLiteral("RNFR ") + temporary, QStringLiteral("RNTO ") + fileName});
        if (code == CURLE_OK)
            return;
        // The rename after the transfer was refused, so the old file is removed and the rename
        // tried again.
        if (code == CURLE_QUOTE_ERROR) {
            // Arrived whole, but this server does not rename over an existing file.
            replaceOnto(folder, temporary, fileName);
            return;
        }
        // Read before disconnect() and removeQuietly(), which clear the error buffer the text
        // comes from.
        const QString reason = describe(code);
        // Checked before any retry, so a cancel is never tried again.
        if (transfer.stopped) {
            disconnect();
            removeQuietly(folder, temporary);
            throw FtpError(QStringLiteral("Envio cancelado"), true);
        }
        // The connection is likely dead; the next try opens a new one.
        disconnect();
        // On a non-retryable code or the last attempt, the temporary is deleted and the error
        // raised; otherwise the loop tries again.
        if (!retryable(CURLcode(code)) || attempt >= attempts) {
            removeQuietly(folder, temporary);
            throw FtpError(reason);
        }
    }
}

void FtpClient::replaceOnto(const QString &folder, const QString &temporary, const QString &fileName)
{
    // DELE, RNFR and RNTO run in order after login; any failure deletes the temporary and raises.
    const int code = perform(url(folder, temporary), nullptr, false,
                             {QStringLiteral("DELE ") + fileName, QStringLiteral("RNFR ") + temporary,
                              QStringLiteral("RNTO ") + fileName});
    if (code != CURLE_OK) {
        const QString reason = describe(code);
        disconnect();
        removeQuietly(folder, temporary);
        throw FtpError(reason);
    }
}

// Only FtpError is caught; the returned code is dropped, so a failed DELE goes unreported.
void FtpClient::removeQuietly(const QString &folder, const QString &temporary)
{
    // Best effort: a server that cannot be reached keeps the temporary
    // file, which the next send of the same file overwrites.
    try {
        (void)perform(url(folder, temporary), nullptr, false, {QStringLiteral("DELE ") + temporary});
    } catch (const FtpError &) {
    }
}
