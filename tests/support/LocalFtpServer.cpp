/*
 * Runs the ftp_server.py script from the source tree under python3 as a child process serving a
 * temporary root folder. The constructor optionally makes a self-signed certificate with openssl,
 * starts the script, and reads the first line of its standard output as the port; any failure is
 * stored in m_failure instead of being thrown, and the object is still built. The destructor kills
 * the process, files() and read() look at the served folder directly, and log() gathers the
 * script's standard error.
 */
#include "LocalFtpServer.h"
#include "SourcePaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

} // namespace

LocalFtpServer::LocalFtpServer(const Options &options)
{
    QStringList arguments{QStringLiteral(PALOMIR_TEST_SOURCE_DIR "/tests/publishing/ftp_server.py"),
                          QStringLiteral("--root"), m_root.path(), QStringLiteral("--user"), user(),
                          QStringLiteral("--password"), password()};
    // The option is passed only when positive, leaving the script's default otherwise.
    if (options.dropAfter > 0)
        arguments << QStringLiteral("--drop-after") << QString::number(options.dropAfter);
    if (options.tls) {
        const QString key = m_keys.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), key,
                       QStringLiteral("-out"), certificate(), QStringLiteral("-days"), QStringLiteral("1"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            m_failure = QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
            return;
        }
        // Both the certificate and its key follow --tls.
        arguments << QStringLiteral("--tls") << certificate() << key;
    }
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(kPython, arguments);
    if (!m_process.waitForStarted(10000)) {
        m_failure = QStringLiteral("python3 não iniciou");
        return;
    }
    // Waits in 20 s steps until a whole line is ready; a timeout or an early exit stores the
    // script's standard error as the failure.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(20000)) {
            m_failure = QString::fromLocal8Bit(m_process.readAllStandardError());
            return;
        }
    }
    m_port = m_process.readLine().trimmed().toInt();
    // A line that is not a positive number leaves the port at 0 or below and counts as a failure.
    if (m_port <= 0)
        m_failure = QString::fromLocal8Bit(m_process.readAllStandardError());
}

LocalFtpServer::~LocalFtpServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString LocalFtpServer::certificate() const
{
    return m_keys.filePath(QStringLiteral("cert.pem"));
}

QStringList LocalFtpServer::files() const
{
    QStringList found;
    // Hidden files are included and subfolders are walked, so dotfiles and nested uploads are
    // listed too.
    QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir root(m_root.path());
    while (it.hasNext())
        found << root.relativeFilePath(it.next());
    // Sorted so tests can compare against a fixed list whatever the folder's iteration order.
    found.sort();
    return found;
}

QByteArray LocalFtpServer::read(const QString &relative) const
{
    QFile file(QDir(m_root.path()).filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString LocalFtpServer::log()
{
    // Waits up to 200 ms for more output; readAllStandardError consumes what it reads, so m_log
    // keeps the whole history.
    m_process.waitForReadyRead(200);
    m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
    return m_log;
}
