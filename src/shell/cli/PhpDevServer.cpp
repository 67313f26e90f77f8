/*
 * Runs PHP's built-in server as a child QProcess and decides when it is ready. findPhp picks the
 * program, the constructor fixes the environment and output channels, and addIniSetting calls must
 * come before start. start launches "php -S" and polls the loopback port until it accepts a
 * connection, the process exits, or the deadline passes. stop, also run by the destructor, asks
 * first and then kills.
 */
#include "shell/cli/PhpDevServer.h"

#include "shell/cli/LocalPort.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>

QString PhpDevServer::findPhp(const QProcessEnvironment &environment)
{
    // A configured path takes precedence even when it is not executable. In that case the result
    // is empty and the PATH is not searched.
    const QString configured = environment.value(QStringLiteral("PALOMIR_PHP"));
    if (!configured.isEmpty())
        return QFileInfo(configured).isExecutable() ? configured : QString();
    return QStandardPaths::findExecutable(QStringLiteral("php"));
}

QString PhpDevServer::missingPhpMessage()
{
    return QStringLiteral(
        "PHP não encontrado. Instale php8.2-cli e php8.2-interbase (scripts/setup) ou aponte "
        "PALOMIR_PHP para o programa.");
}

PhpDevServer::PhpDevServer(const QString &php, const QString &documentRoot,
                           const QProcessEnvironment &environment)
    : m_php(php), m_documentRoot(documentRoot)
{
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // The modifier runs in the child before PHP is executed. It clears the inherited signal mask
    // and asks the kernel to send SIGTERM when the parent dies.
    m_process.setChildProcessModifier([] {
        // Signals this program holds back are the server's to act on.
        sigset_t none;
        sigemptyset(&none);
        pthread_sigmask(SIG_SETMASK, &none, nullptr);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
}

PhpDevServer::~PhpDevServer()
{
    stop();
}

void PhpDevServer::addIniSetting(const QString &name, const QString &value)
{
    // Each setting adds two arguments, "-d" and "name=value", which start places before "-S".
    m_iniSettings << QStringLiteral("-d") << name + u'=' + value;
}

bool PhpDevServer::start(quint16 port, QString *error, int timeoutMs)
{
    m_port = port;
    m_process.start(m_php, m_iniSettings + QStringList{QStringLiteral("-S"),
                                                       QStringLiteral("127.0.0.1:%1").arg(port),
                                                       QStringLiteral("-t"), m_documentRoot});
    if (!m_process.waitForStarted()) {
        *error = QStringLiteral("O PHP (%1) não pôde ser iniciado: %2").arg(m_php, m_process.errorString());
        return false;
    }
    // Each pass first tries to connect. If that fails, it waits up to 50 ms for the process to
    // exit, then checks the deadline. With the default of 15000 ms, that means roughly 300 passes
    // at most.
    const QDeadlineTimer deadline(timeoutMs);
    while (!LocalPort::accepts(port)) {
        if (m_process.waitForFinished(50)) {
            *error =
                QStringLiteral("O servidor do PHP terminou ao iniciar (status %1); veja as mensagens acima.")
                    .arg(exitStatus());
            return false;
        }
        if (deadline.hasExpired()) {
            // Only the timeout path stops the server; on the exit path it has already ended.
            stop();
            *error = QStringLiteral("O servidor do PHP não respondeu na porta %1 em %2 s.")
                         .arg(port)
                         .arg(timeoutMs / 1000);
            return false;
        }
    }
    return true;
}

QString PhpDevServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

bool PhpDevServer::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

bool PhpDevServer::waitForEnd(int timeoutMs)
{
    return !isRunning() || m_process.waitForFinished(timeoutMs);
}

void PhpDevServer::stop()
{
    if (!isRunning())
        return;
    m_process.terminate();
    // terminate asks first. If the server is still running after 5 s it is killed, so stopping can
    // block for up to about 10 s.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

int PhpDevServer::exitStatus() const
{
    // A crash reports -1, whatever exit code QProcess holds.
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}
