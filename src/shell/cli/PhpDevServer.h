#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// PHP's built-in web server ("php -S") on 127.0.0.1 serving one folder: the
// local preview of a generated site. Its request log and errors go straight
// to this program's standard error. The server is stopped with the object,
// and also dies with this program should it be killed outright.
//
// The environment is the one the PHP process gets; for a site on an embedded
// Firebird database it must carry the same private Firebird root as this
// process (FirebirdEmbeddedRoot::processEnvironment), so both can open the
// database file at once.
class PhpDevServer
{
  public:
    // $PALOMIR_PHP, else "php" found on the PATH; empty when there is none.
    static QString findPhp(const QProcessEnvironment &environment);
    // What to tell the person when there is none.
    static QString missingPhpMessage();

    PhpDevServer(const QString &php, const QString &documentRoot, const QProcessEnvironment &environment);
    ~PhpDevServer();
    PhpDevServer(const PhpDevServer &) = delete;
    PhpDevServer &operator=(const PhpDevServer &) = delete;

    // A php.ini setting for this server alone ("-d name=value"), given
    // before start.
    void addIniSetting(const QString &name, const QString &value);

    // Starts the server on the port and waits until it answers connections.
    // False, with the reason in *error, when it could not be started or ended
    // before answering.
    bool start(quint16 port, QString *error, int timeoutMs = 15000);

    QString address() const;
    bool isRunning() const;
    // Waits up to timeoutMs for the server to end by itself; true when it did.
    bool waitForEnd(int timeoutMs);
    // Asks the server to end, then makes it.
    void stop();
    // The server's exit status once it ended; -1 when it crashed.
    int exitStatus() const;

  private:
    QString m_php;
    QString m_documentRoot;
    QStringList m_iniSettings;
    QProcess m_process;
    quint16 m_port = 0;
};
