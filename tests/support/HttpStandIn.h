#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A small HTTP/1.1 server on 127.0.0.1 (a free port) that stands in for a
// service the tests cannot reach (the local model service, Gemini). Each
// request is answered by the test's handler; the reply can be plain, streamed
// in chunks (newline-delimited JSON as the model service streams), late,
// or no reply at all (connection dropped). With a certificate it speaks
// HTTPS. Requests are recorded for the test to inspect.
class HttpStandIn
{
  public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    struct Reply
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        // When not empty: sent with chunked transfer, one piece at a time.
        QList<QByteArray> chunks;
        int delayMs = 0;     // before the reply starts
        bool drop = false;   // close the connection without a reply
    };

    using Handler = std::function<Reply(const Request &)>;

    // A self-signed certificate for 127.0.0.1 made with the openssl program
    // in the folder; the certificate file also serves as the client's trust.
    struct Certificate
    {
        QString certificateFile;
        QString keyFile;
        static Certificate make(const QString &folder);
    };

    explicit HttpStandIn(Handler handler, const Certificate *certificate = nullptr);
    ~HttpStandIn();
    HttpStandIn(const HttpStandIn &) = delete;
    HttpStandIn &operator=(const HttpStandIn &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
    QString address() const;
    QList<Request> requests() const;

  private:
    struct Tls;
    void serve();
    void answer(int socket);

    Handler m_handler;
    std::unique_ptr<Tls> m_tls;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
    std::thread m_thread;
};
