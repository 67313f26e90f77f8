/*
 * Runs the built palomir-cli as a child process and talks to the site it serves, for tests that
 * drive the program from outside. CliHome builds one child environment at construction and gives
 * each run its own copy, so start() and run() leave it unchanged. run() waits on start() and
 * gathers the exit code and both output streams into a Result. SiteClient keeps one libcurl handle
 * for its whole life, so cookies set by one request go out with the next. get() and post() share
 * perform(), which resets the per-request options each time.
 */
#pragma once

#include "platform/FirebirdEngine.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <curl/curl.h>

#include <memory>

// The built palomir-cli, run as a child process in a home of its own: its
// configuration, data and cache folders live in a temporary folder, the
// password variables of the caller's environment are dropped, and it shares
// this test process's private Firebird root, so both may open the same
// database files.
class CliHome
{
  public:
    // What one finished run gave back; status stays -1 when the child crashed or was killed.
    struct Result
    {
        int status = -1;
        QString out;
        QString err;
    };

    CliHome()
    {
        // Called before FirebirdEngine::rootFolder() is read below, so the engine instance exists
        // by then.
        FirebirdEngine::instance();
        m_environment = QProcessEnvironment::systemEnvironment();
        // Removed so a password set in the caller's shell cannot sign the child in; a test that
        // wants one passes it through the variables argument of start() or run().
        for (const char *name : {"PALOMIR_PASSWORD", "PALOMIR_SITE_PASSWORD", "PALOMIR_PHP"})
            m_environment.remove(QString::fromLatin1(name));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        m_environment.insert(QStringLiteral("PALOMIR_FIREBIRD_ROOT"), FirebirdEngine::rootFolder());
    }

    static QString program()
    {
        // With PALOMIR_BINARY_DIR unset, QDir of an empty path is the working directory, so the
        // program is looked for at app/palomir-cli below it.
        return QDir(qEnvironmentVariable("PALOMIR_BINARY_DIR")).filePath(QStringLiteral("app/palomir-cli"));
    }

    // Each CliHome has its own temporary folder, so two fixtures never see each other's files; the
    // folder goes away with the object.
    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }

    // Starts the program; standard input is closed at once (no terminal).
    std::unique_ptr<QProcess> start(const QStringList &arguments,
                                    const QHash<QString, QString> &variables = {}) const
    {
        // A fresh copy of the environment per process, so the given variables reach only this
        // child.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = m_environment;
        for (auto it = variables.begin(); it != variables.end(); ++it)
            environment.insert(it.key(), it.value());
        process->setProcessEnvironment(environment);
        process->start(program(), arguments);
        process->waitForStarted();
        // The child reads end of input at once, so a prompt for a password gets no answer instead
        // of waiting.
        process->closeWriteChannel();
        return process;
    }

    Result run(const QStringList &arguments, const QHash<QString, QString> &variables = {}) const
    {
        const std::unique_ptr<QProcess> process = start(arguments, variables);
        Result result;
        // Ten minutes in milliseconds; on timeout the child is killed and reaped so no process
        // outlives the test, and status stays -1.
        if (!process->waitForFinished(600000)) {
            process->kill();
            process->waitForFinished();
            result.err = QStringLiteral("(did not finish)");
            return result;
        }
        // A crash gives NormalExit false and so -1, which no test takes for a real exit code.
        result.status = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        result.out = QString::fromUtf8(process->readAllStandardOutput());
        result.err = QString::fromUtf8(process->readAllStandardError());
        return result;
    }

  private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

// A small HTTP client on libcurl for the served site, keeping cookies
// between requests (the site's session).
class SiteClient
{
  public:
    struct Response
    {
        long status = 0;
        QByteArray body;
        QString location; // where a redirect points, as an absolute address
    };

    // An empty cookie file turns on libcurl's cookie engine without reading any file; the
    // 60-second timeout covers the whole transfer.
    SiteClient() : m_curl(curl_easy_init())
    {
        curl_easy_setopt(m_curl, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 60L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &SiteClient::collect);
    }
    ~SiteClient() { curl_easy_cleanup(m_curl); }
    SiteClient(const SiteClient &) = delete;
    SiteClient &operator=(const SiteClient &) = delete;

    Response get(const QString &url) { return perform(url, nullptr); }
    Response post(const QString &url, const QByteArray &form) { return perform(url, &form); }

  private:
    // libcurl's write callback: appends each chunk to the QByteArray given as WRITEDATA and
    // returns the full byte count, which tells libcurl the chunk was taken.
    static size_t collect(char *data, size_t size, size_t count, void *target)
    {
        static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
        return size * count;
    }

    // form null means GET; otherwise its bytes are posted. On a failed transfer the Response keeps
    // status 0, an empty location and whatever body had arrived.
    Response perform(const QString &url, const QByteArray *form)
    {
        Response response;
        const QByteArray address = url.toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_URL, address.constData());
        // Set for every call, because each Response owns the body it collects into.
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &response.body);
        if (form) {
            // libcurl keeps only this pointer, so form must live until curl_easy_perform below
            // returns, which it does within this call.
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, form->constData());
            curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, long(form->size()));
        } else {
            // Needed after an earlier post on the same handle, which would otherwise leave it set
            // to POST.
            curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        }
        if (curl_easy_perform(m_curl) == CURLE_OK) {
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &response.status);
            char *location = nullptr;
            // Redirects are not followed, so this is the address the site redirected to; it stays
            // empty when there was none.
            if (curl_easy_getinfo(m_curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
                response.location = QString::fromUtf8(location);
        }
        return response;
    }

    CURL *m_curl;
};
