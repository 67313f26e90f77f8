#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

// A Firebird 3 server of the test program's own: /usr/sbin/firebird on
// 127.0.0.1 at a free port, with a private firebird.conf, security database,
// lock folder and data folder, and a SYSDBA password drawn at random. It
// never touches the system's instance. One server per test program, started
// on first use and stopped when the program exits.
//
//     FirebirdServer *server = FirebirdServer::instance();
//     if (!server) GTEST_SKIP() << FirebirdServer::unavailableReason();
//     ConnectionParameters p(server->connectionText("remote.fdb"), 3,
//                            "SYSDBA", server->password());
//
// instance() returns null only when the server program is not installed;
// any other failure to start it throws std::runtime_error with the reason.
// The server dies with the test program even when that is killed.
class FirebirdServer
{
  public:
    static FirebirdServer *instance();
    static QString unavailableReason();

    ~FirebirdServer();

    int port() const { return m_port; }
    QString password() const { return m_password; }
    // A folder the server may create databases in.
    QString dataFolder() const;
    // "127.0.0.1/<port>:<dataFolder>/<fileName>".
    QString connectionText(const QString &fileName) const;

  private:
    FirebirdServer();
    void start();
    void createSecurityDatabase();
    void waitUntilListening();
    void stop();
    QString serverLog() const;

    QTemporaryDir m_dir;
    int m_port = 0;
    QString m_password;
    pid_t m_pid = -1;
};
