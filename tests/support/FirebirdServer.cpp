/*
 * Runs a private Firebird server process for tests and shares one instance of it. instance()
 * builds the object once, and start() prepares a temporary root with lock, tmp and data folders,
 * picks a loopback port, writes firebird.conf, creates the security database through isql-fb with
 * a random SYSDBA password, then spawns the server and polls the port until it answers. The first
 * start error is kept and rethrown by every later instance() call, so later tests fail at once
 * without another attempt. stop() ends the process, going from SIGTERM to SIGKILL, and the
 * destructor calls it.
 */
#include "FirebirdServer.h"

#include "platform/FirebirdEmbeddedRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A missing server program makes instance() return null so tests skip; a missing isql program is
// instead a thrown failure from createSecurityDatabase().
const QString serverProgram = QStringLiteral("/usr/sbin/firebird");
const QString isqlProgram = QStringLiteral("/usr/bin/isql-fb");

std::runtime_error failure(const QString &text)
{
    return std::runtime_error(text.toStdString());
}

// A port nobody listens on right now.
int freePort()
{
    // The zero-initialized address has port 0, so the kernel picks a free loopback port and
    // getsockname reads it back; the socket is closed so the server can bind that port.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (socket >= 0)
            ::close(socket);
        throw failure(QStringLiteral("no free port on 127.0.0.1"));
    }
    ::close(socket);
    return ntohs(address.sin_port);
}

bool answers(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

// Starts a program with the given environment, standard input from a file
// (or /dev/null) and both outputs appended to a log; it is sent SIGTERM if
// this process dies first.
pid_t spawn(const QStringList &arguments, const QProcessEnvironment &environment, const QString &input,
            const QString &log)
{
    // All strings are converted before fork, since the child may only make async-signal-safe
    // calls; argv and envp point into these byte arrays, which stay alive until execve.
    std::vector<QByteArray> argumentBytes, environmentBytes;
    for (const QString &argument : arguments)
        argumentBytes.push_back(QFile::encodeName(argument));
    for (const QString &entry : environment.toStringList())
        environmentBytes.push_back(entry.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (QByteArray &bytes : argumentBytes)
        argv.push_back(bytes.data());
    // execve requires null-terminated argv and envp; argv[0] is used as the path itself, with no
    // PATH search, so callers pass full paths.
    argv.push_back(nullptr);
    for (QByteArray &bytes : environmentBytes)
        envp.push_back(bytes.data());
    envp.push_back(nullptr);
    const QByteArray inputPath = QFile::encodeName(input.isEmpty() ? QStringLiteral("/dev/null") : input);
    const QByteArray logPath = QFile::encodeName(log);

    // Taken before fork so the child can tell whether this process already died before prctl took
    // effect, when the death signal would never come.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        throw failure(QStringLiteral("fork failed"));
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
        const int in = ::open(inputPath.constData(), O_RDONLY);
        // The log is created with mode 0600 and appended to; stdout and stderr share it.
        const int out = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        // Exit status 127 marks a child that could not open its files or exec, which
        // createSecurityDatabase() sees as a failed isql run.
        if (in < 0 || out < 0)
            ::_exit(127);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// The single server lives in this static and is destroyed at program exit, when its destructor
// stops the process.
std::unique_ptr<FirebirdServer> &holder()
{
    static std::unique_ptr<FirebirdServer> server;
    return server;
}

QString &startError()
{
    static QString error;
    return error;
}

} // namespace

FirebirdServer *FirebirdServer::instance()
{
    if (!QFileInfo::exists(serverProgram))
        return nullptr;
    // A previous start failure is rethrown without another attempt.
    if (!startError().isEmpty())
        throw failure(startError());
    if (!holder()) {
        std::unique_ptr<FirebirdServer> server(new FirebirdServer);
        try {
            // If start() throws, server goes out of scope and its destructor stops any process
            // already spawned.
            server->start();
        } catch (const std::exception &error) {
            startError() = QString::fromLocal8Bit(error.what());
            throw;
        }
        // Stored only after a successful start, so holder() never holds a half-started server.
        holder() = std::move(server);
    }
    return holder().get();
}

QString FirebirdServer::unavailableReason()
{
    return QStringLiteral("Firebird server not installed (%1 is missing; package firebird3.0-server)")
        .arg(serverProgram);
}

FirebirdServer::FirebirdServer() = default;

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::dataFolder() const
{
    return m_dir.filePath(QStringLiteral("data"));
}

QString FirebirdServer::connectionText(const QString &fileName) const
{
    return QStringLiteral("127.0.0.1/%1:%2/%3").arg(m_port).arg(dataFolder(), fileName);
}

QString FirebirdServer::serverLog() const
{
    QFile log(m_dir.filePath(QStringLiteral("server.log")));
    // Empty when the log cannot be opened, for example before the server was ever spawned.
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

void FirebirdServer::start()
{
    if (!m_dir.isValid())
        throw failure(QStringLiteral("no temporary folder: %1").arg(m_dir.errorString()));
    const QString root = m_dir.path();
    for (const char *sub : {"lock", "tmp", "data"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    FirebirdEmbeddedRoot::linkSystemFiles(root);

    // The port is chosen before firebird.conf is written because the configuration names it.
    m_port = freePort();
    // Two 64-bit random values in base 36, each up to 13 characters; the password has only digits
    // and lowercase letters, so it needs no quoting inside the SQL literal.
    m_password = QString::number(QRandomGenerator::system()->generate64(), 36) +
                 QString::number(QRandomGenerator::system()->generate64(), 36);
    QFile configuration(m_dir.filePath(QStringLiteral("firebird.conf")));
    if (!configuration.open(QIODevice::WriteOnly))
        throw failure(QStringLiteral("cannot write %1").arg(configuration.fileName()));
    // The security database path here must match the one created in createSecurityDatabase(); the
    // server binds only to 127.0.0.1.
    configuration.write(QStringLiteral("# The test program's own server; nothing shared with the system's.\n"
                                       "ServerMode = Super\n"
                                       "RemoteServicePort = %1\n"
                                       "RemoteBindAddress = 127.0.0.1\n"
                                       "SecurityDatabase = %2/security3.fdb\n")
                            .arg(m_port)
                            .arg(root)
                            .toUtf8());
    configuration.close();

    createSecurityDatabase();
    m_pid = spawn({serverProgram}, FirebirdEmbeddedRoot(root).processEnvironment(), QString(),
                  m_dir.filePath(QStringLiteral("server.log")));
    waitUntilListening();
}

// The security database is made through the embedded engine of isql-fb
// running with the server's root, so SYSDBA gets our password before the
// server ever listens.
void FirebirdServer::createSecurityDatabase()
{
    if (!QFileInfo::exists(isqlProgram))
        throw failure(QStringLiteral("%1 is missing (package firebird3.0-utils)").arg(isqlProgram));
    const QString script = m_dir.filePath(QStringLiteral("security.sql"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly))
        throw failure(QStringLiteral("cannot write %1").arg(script));
    file.write(QStringLiteral("CREATE DATABASE '%1/security3.fdb' USER 'SYSDBA';\n"
                              "CREATE USER SYSDBA PASSWORD '%2';\n"
                              "COMMIT;\n"
                              "QUIT;\n")
                   .arg(m_dir.path(), m_password)
                   .toUtf8());
    file.close();
    const QString log = m_dir.filePath(QStringLiteral("security.log"));
    // isql reads the script as standard input; its output goes to security.log, which is read back
    // only on failure.
    const pid_t pid = spawn({isqlProgram, QStringLiteral("-q"), QStringLiteral("-b")},
                            FirebirdEmbeddedRoot(m_dir.path()).processEnvironment(), script, log);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The script holds the password in clear, so it is removed whether isql succeeded or not.
    QFile::remove(script);
    // A run killed by a signal counts as a failure just like a non-zero exit.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        QFile output(log);
        output.open(QIODevice::ReadOnly);
        throw failure(QStringLiteral("creating the security database failed: %1")
                          .arg(QString::fromLocal8Bit(output.readAll())));
    }
}

void FirebirdServer::waitUntilListening()
{
    // 300 attempts 100 ms apart give the 30 s named in the error.
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (answers(m_port))
            return;
        int status = 0;
        // With WNOHANG, waitpid returns the pid only once the server has exited; that reaps it,
        // and m_pid is cleared so stop() never signals a reaped pid.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw failure(QStringLiteral("the Firebird server ended at start: %1").arg(serverLog()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The server is stopped before the timeout is reported, so no unanswering process is left
    // behind.
    stop();
    throw failure(QStringLiteral("the Firebird server did not answer on port %1 within 30 s: %2")
                      .arg(m_port)
                      .arg(serverLog()));
}

void FirebirdServer::stop()
{
    // Nothing to do when no server was spawned or it was already reaped.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    // 100 polls 50 ms apart give the server 5 s to end after SIGTERM before SIGKILL.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
