/*
 * Wraps one libcurl easy handle for tests that drive a generated site through several requests.
 * The handle is reused, so cookies set by one response go out with the next until forgetCookies
 * clears them. Each get or post first sets the request method on the shared handle, then perform
 * points curl's body and header callbacks at a fresh Response. A redirect is returned as it came,
 * with its status and Location value.
 */
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <curl/curl.h>

// An HTTP client for a generated site served on 127.0.0.1: keeps the
// session cookie, never follows redirects, and sends forms as
// application/x-www-form-urlencoded.
class SiteClient
{
  public:
    using Fields = QList<QPair<QString, QString>>;

    // What one request produced; perform fills a new one each time, so nothing carries over from
    // an earlier request.
    struct Response
    {
        // Stays 0 when the transfer itself fails, for example when nothing listens on the port.
        long status = 0;
        QString location;
        QByteArray body;

        QString text() const { return QString::fromUtf8(body); }
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    explicit SiteClient(const QString &base) : m_base(base), m_curl(curl_easy_init())
    {
        // No file is read or written, so cookies last only as long as this handle.
        curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, ""); // the cookie engine, in memory
        curl_easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &SiteClient::collect);
        curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &SiteClient::header);
    }
    ~SiteClient() { curl_easy_cleanup(m_curl); }
    SiteClient(const SiteClient &) = delete;
    SiteClient &operator=(const SiteClient &) = delete;

    Response get(const QString &path, const Fields &query = {}) const
    {
        const QString encoded = encode(query);
        // Needed because the handle is shared: after a post it would otherwise stay in POST mode.
        curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        // An empty query adds no question mark; {("q", "a b")} gives path?q=a%20b.
        return perform(encoded.isEmpty() ? path : path + u'?' + encoded);
    }

    Response post(const QString &path, const Fields &fields) const
    {
        const QByteArray body = encode(fields).toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_POST, 1L);
        // The size is set before the data so that libcurl copies exactly that many bytes, and the
        // copy lets body go out of scope before perform runs.
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
        curl_easy_setopt(m_curl, CURLOPT_COPYPOSTFIELDS, body.constData());
        return perform(path);
    }

    void forgetCookies() const { curl_easy_setopt(m_curl, CURLOPT_COOKIELIST, "ALL"); }

  private:
    QString encode(const Fields &fields) const
    {
        QStringList pairs;
        for (const auto &field : fields)
            pairs << escape(field.first) + u'=' + escape(field.second);
        return pairs.join(u'&');
    }

    QString escape(const QString &text) const
    {
        const QByteArray utf8 = text.toUtf8();
        // The UTF-8 bytes are percent-encoded into plain ASCII, so reading the result as Latin-1
        // loses nothing.
        char *escaped = curl_easy_escape(m_curl, utf8.constData(), int(utf8.size()));
        const QString result = QString::fromLatin1(escaped);
        curl_free(escaped);
        return result;
    }

    Response perform(const QString &path) const
    {
        Response response;
        const QByteArray url = (m_base + path).toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_URL, url.constData());
        // Both callbacks are repointed at the local response on every call, so they never write
        // into an earlier Response.
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &response);
        curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &response);
        if (curl_easy_perform(m_curl) == CURLE_OK)
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response.status);
        return response;
    }

    static size_t collect(char *data, size_t size, size_t count, void *target)
    {
        static_cast<Response *>(target)->body.append(data, qsizetype(size * count));
        return size * count;
    }

    static size_t header(char *data, size_t size, size_t count, void *target)
    {
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        // Compared in lower case because header names are case-insensitive; nine is the length of
        // "location:".
        if (line.toLower().startsWith("location:"))
            static_cast<Response *>(target)->location = QString::fromUtf8(line.mid(9).trimmed());
        return size * count;
    }

    QString m_base;
    CURL *m_curl;
};
