/*
 * Performs one blocking HTTP exchange per send() call, on a fresh libcurl easy handle. The write
 * and progress callbacks share a Transfer record: it collects the body, passes each piece to the
 * optional watcher and exposes the cancel flag, whose setting aborts the transfer. libcurl's
 * global setup runs once per process. A failure before any reply becomes an HttpError whose kind
 * is mapped from the CURLcode; any reply is returned with its status and body.
 */
#include "HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

// Both callbacks reach this state through their user pointer, and it lives on send()'s stack for
// the whole perform.
struct Transfer
{
    QByteArray body;
    const std::atomic<bool> *cancel = nullptr;
    const HttpClient::BodyWatcher *watcher = nullptr;
};

size_t receive(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const QByteArray piece(data, static_cast<qsizetype>(size * count));
    transfer->body.append(piece);
    if (transfer->watcher && *transfer->watcher)
        (*transfer->watcher)(piece);
    // Returning the full byte count tells libcurl the piece was taken; any other value would abort
    // the transfer.
    return size * count;
}

int progress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *transfer = static_cast<const Transfer *>(user);
    // A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which kindOf maps to
    // Cancelled.
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

void initialiseOnce()
{
    static std::once_flag once;
    // call_once keeps concurrent first calls from initialising libcurl twice.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpError::Kind kindOf(CURLcode code)
{
    switch (code) {
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpError::Kind::Cancelled;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Kind::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::Kind::Connect;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpError::Kind::Refused;
    default:
        return HttpError::Kind::Other;
    }
}

} // namespace

HttpResponse HttpClient::send(const HttpRequest &request, const std::atomic<bool> *cancel,
                              const BodyWatcher &watcher)
{
    if (request.httpsOnly && !request.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw HttpError(HttpError::Kind::Refused,
                        QStringLiteral("Somente endereços https:// são aceitos para este serviço"));
    initialiseOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle)
        throw HttpError(HttpError::Kind::Other, QStringLiteral("libcurl não pôde ser iniciada"));
    CURL *curl = handle.get();

    Transfer transfer;
    transfer.cancel = cancel;
    transfer.watcher = &watcher;
    // libcurl writes its detailed message here on failure; the buffer starts zero-filled so an
    // empty message can be detected.
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toUtf8();
    const QByteArray caFile = request.caFile.toLocal8Bit();

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals, which matters when several threads call send().
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, request.httpsOnly ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // The progress callback runs only while NOPROGRESS is off, so the cancel check depends on this
    // option.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (request.connectTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    if (request.timeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // POSTFIELDS does not copy the body; request.body stays valid because request is held by
        // reference until perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        // Any other method, for example "PUT", is sent under that name as a custom request.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }

    curl_slist *headers = nullptr;
    // An empty "Expect:" keeps libcurl from waiting for "100 Continue" on large bodies.
    headers = curl_slist_append(headers, "Expect:");
    for (const auto &[name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, curl_slist_free_all);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        const HttpError::Kind kind = kindOf(code);
        if (kind == HttpError::Kind::Cancelled)
            throw HttpError(kind, QStringLiteral("Operação cancelada"));
        // Uses the buffer's specific message when there is one, otherwise libcurl's generic text
        // for the code.
        const QString text = errorText[0] ? QString::fromLocal8Bit(errorText).trimmed()
                                          : QString::fromLatin1(curl_easy_strerror(code));
        throw HttpError(kind, text);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The status is whatever the server sent, 4xx and 5xx included; no error is thrown for them.
    return {static_cast<int>(status), transfer.body};
}
