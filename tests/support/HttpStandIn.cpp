/*
 * Serves HTTP/1.1 on a loopback port from one background thread that handles one connection at a
 * time. The constructor optionally loads a certificate into an OpenSSL server context, binds an
 * ephemeral port and starts serve(), which polls the listener every 50 ms so the m_stop flag set
 * by the destructor is noticed. answer() wraps each accepted socket in a Connection, reads the
 * header block and a Content-Length body, records the request under the mutex, calls the test's
 * handler, and writes the reply with a fixed length or chunked encoding; every reply closes its
 * connection.
 */
#include "support/HttpStandIn.h"

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <chrono>
#include <stdexcept>

namespace {

// One accepted connection, plain or TLS.
class Connection
{
  public:
    // Without a context the connection stays plain; a failed TLS handshake sets failed() and
    // answer() drops the connection.
    Connection(int socket, SSL_CTX *context) : m_socket(socket)
    {
        if (!context)
            return;
        m_ssl = SSL_new(context);
        SSL_set_fd(m_ssl, socket);
        if (SSL_accept(m_ssl) <= 0) {
            SSL_free(m_ssl);
            m_ssl = nullptr;
            m_failed = true;
        }
    }
    ~Connection()
    {
        if (m_ssl) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
        ::close(m_socket);
    }
    bool failed() const { return m_failed; }
    // Waits at most 5 s for data; returns -1 on timeout and 0 or less when the peer closes or an
    // error occurs. Bytes OpenSSL has already decrypted are not visible to poll on the socket, so
    // poll is skipped while SSL_pending reports some.
    qsizetype read(char *buffer, int size)
    {
        pollfd waiting{m_socket, POLLIN, 0};
        if (!m_ssl || SSL_pending(m_ssl) == 0) {
            if (::poll(&waiting, 1, 5000) <= 0)
                return -1;
        }
        return m_ssl ? SSL_read(m_ssl, buffer, size) : ::recv(m_socket, buffer, size_t(size), 0);
    }
    // Loops because send and SSL_write may write only part of the data; MSG_NOSIGNAL keeps a
    // closed peer from raising SIGPIPE.
    bool write(const QByteArray &data)
    {
        qsizetype sent = 0;
        while (sent < data.size()) {
            const qsizetype n = m_ssl ? SSL_write(m_ssl, data.constData() + sent, int(data.size() - sent))
                                      : ::send(m_socket, data.constData() + sent, size_t(data.size() - sent),
                                               MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

  private:
    int m_socket;
    SSL *m_ssl = nullptr;
    bool m_failed = false;
};

// Statuses not listed get "Error", so 500 becomes "HTTP/1.1 500 Error".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    default:
        return "Error";
    }
}

} // namespace

struct HttpStandIn::Tls
{
    SSL_CTX *context = nullptr;
    ~Tls()
    {
        if (context)
            SSL_CTX_free(context);
    }
};

HttpStandIn::Certificate HttpStandIn::Certificate::make(const QString &folder)
{
    Certificate made{folder + QStringLiteral("/standin.crt"), folder + QStringLiteral("/standin.key")};
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), made.keyFile,
                   QStringLiteral("-out"), made.certificateFile});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make the stand-in's certificate: " +
                                 openssl.readAllStandardError().toStdString());
    return made;
}

// A failure to load the certificate or key throws before any socket is made; the already built
// m_tls frees its context.
HttpStandIn::HttpStandIn(Handler handler, const Certificate *certificate) : m_handler(std::move(handler))
{
    if (certificate) {
        m_tls = std::make_unique<Tls>();
        m_tls->context = SSL_CTX_new(TLS_server_method());
        if (!m_tls->context ||
            SSL_CTX_use_certificate_file(m_tls->context, certificate->certificateFile.toLocal8Bit().constData(),
                                         SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(m_tls->context, certificate->keyFile.toLocal8Bit().constData(),
                                        SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("the stand-in's certificate could not be loaded");
    }
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then reads the chosen port into m_port.
    address.sin_port = 0;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0)
        throw std::runtime_error("the stand-in could not listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, once the listener and port are ready.
    m_thread = std::thread([this] { serve(); });
}

// join may wait for an answer in progress; reply delays check m_stop and end early, but a pending
// read can still take up to 5 s.
HttpStandIn::~HttpStandIn()
{
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

QString HttpStandIn::address() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

// Returns a copy taken under the mutex, since the serving thread appends to the list.
QList<HttpStandIn::Request> HttpStandIn::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpStandIn::serve()
{
    while (!m_stop) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket >= 0)
            answer(socket);
    }
}

void HttpStandIn::answer(int socket)
{
    Connection connection(socket, m_tls ? m_tls->context : nullptr);
    if (connection.failed())
        return;
    QByteArray received;
    char buffer[8192];
    qsizetype headerEnd = -1;
    // Reads until the blank line that ends the headers; if the peer closes or stays silent 5 s
    // first, nothing is recorded or answered.
    while ((headerEnd = received.indexOf("\r\n\r\n")) < 0) {
        const qsizetype n = connection.read(buffer, sizeof buffer);
        if (n <= 0)
            return;
        received.append(buffer, n);
    }
    Request request;
    const QList<QByteArray> lines = received.left(headerEnd).split('\n');
    // "POST /api/x HTTP/1.1" gives method "POST" and target "/api/x".
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    // Lines come from splitting on '\n', so trimmed() removes the trailing '\r'; lines with no
    // colon or a leading colon are skipped, and a repeated header keeps its last value.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    // A missing or non-numeric Content-Length counts as 0.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // Bytes already read past the header block start the body; the body is not cut to
    // Content-Length.
    request.body = received.mid(headerEnd + 4);
    while (request.body.size() < length) {
        const qsizetype n = connection.read(buffer, sizeof buffer);
        if (n <= 0)
            return;
        request.body.append(buffer, n);
    }
    {
        // Recorded before the handler runs, so requests() lists it even when the reply is dropped
        // or delayed.
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
    }

    const Reply reply = m_handler(request);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
    while (!m_stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Returning here destroys the Connection, which closes the socket without a reply.
    if (reply.drop || m_stop)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) +
                      "\r\nContent-Type: " + reply.contentType + "\r\nConnection: close\r\n";
    // With no chunks the body goes out with Content-Length; when chunks are given, body is
    // ignored.
    if (reply.chunks.isEmpty()) {
        connection.write(head + "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
        return;
    }
    if (!connection.write(head + "Transfer-Encoding: chunked\r\n\r\n"))
        return;
    for (const QByteArray &chunk : reply.chunks) {
        // Each chunk is preceded by its size in hex, so a 26-byte chunk starts "1a\r\n"; chunks
        // are sent 5 ms apart.
        if (!connection.write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n"))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The zero-length chunk ends the chunked body.
    connection.write("0\r\n\r\n");
}
