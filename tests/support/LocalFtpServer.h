#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server (pyftpdlib from Debian) on 127.0.0.1 at a free port,
// serving a temporary folder to one user, stopped with the object.
class LocalFtpServer
{
  public:
    struct Options
    {
        qint64 dropAfter = 0; // > 0: the first upload loses its connection there
        bool tls = false;     // offer explicit TLS with a certificate made for the test
    };

    LocalFtpServer() : LocalFtpServer(Options{}) {}
    explicit LocalFtpServer(const Options &options);
    ~LocalFtpServer();

    // Empty when the server runs; otherwise why it could not start.
    QString failure() const { return m_failure; }
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("publicador"); }
    QString password() const { return QStringLiteral("s3nha-de-teste"); }
    // The folder the user logs into.
    QString root() const { return m_root.path(); }
    // The certificate of the TLS server, for the client to trust.
    QString certificate() const;
    // Every file below root, relative, sorted.
    QStringList files() const;
    QByteArray read(const QString &relative) const;
    // What the server logged so far (one line per transfer, with its command).
    QString log();

  private:
    QTemporaryDir m_root;
    QTemporaryDir m_keys;
    QProcess m_process;
    int m_port = 0;
    QString m_failure;
    QString m_log;
};
