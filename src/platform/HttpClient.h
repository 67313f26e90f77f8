#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <stdexcept>

// One HTTP request as the model services need it. Time-outs in
// milliseconds; 0 leaves libcurl's own.
struct HttpRequest
{
    QByteArray method = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int connectTimeoutMs = 0;
    int timeoutMs = 0;
    // Refuse anything but https:// (a request that carries a secret).
    bool httpsOnly = false;
    // A PEM file of certificate authorities trusted besides the system's
    // (a private service with its own authority); empty: the system's only.
    QString caFile;
};

struct HttpResponse
{
    int status = 0;
    QByteArray body;
};

// Why a request got no answer. The text is libcurl's own (in English) or
// ours; it never holds the request's address or headers, so a secret
// carried in them cannot leak into a message.
class HttpError : public std::runtime_error
{
  public:
    enum class Kind { Refused, Connect, Timeout, Cancelled, Other };
    HttpError(Kind kind, const QString &text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }
    QString text() const { return QString::fromStdString(what()); }

  private:
    Kind m_kind;
};

// A synchronous HTTP client over libcurl: one request at a time per call,
// safe to use from any thread (each call has its own handle). Redirects are
// not followed. A request may be cancelled from another thread through the
// flag, and its body can be watched as it arrives (streamed replies).
class HttpClient
{
  public:
    // Called with every piece of the reply body as it arrives.
    using BodyWatcher = std::function<void(const QByteArray &piece)>;

    // Throws HttpError when no reply came (refused address, connection,
    // time-out, cancel); any status the server sent is a reply.
    static HttpResponse send(const HttpRequest &request, const std::atomic<bool> *cancel = nullptr,
                             const BodyWatcher &watcher = {});
};
