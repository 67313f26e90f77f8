#include "shell/cli/SitePasswordHash.h"

#include <QProcess>

namespace SitePasswordHash {

QString make(const QString &php, const QString &password, QString *error)
{
    QProcess process;
    process.start(php, {QStringLiteral("-r"),
                        QStringLiteral("echo password_hash(stream_get_contents(STDIN), PASSWORD_DEFAULT);")});
    if (!process.waitForStarted()) {
        *error = QStringLiteral("O PHP (%1) não pôde ser iniciado: %2").arg(php, process.errorString());
        return {};
    }
    process.write(password.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("O PHP não calculou o hash da senha: %1")
                     .arg(QString::fromUtf8(process.readAllStandardError()).trimmed());
        return {};
    }
    const QString hash = QString::fromLatin1(process.readAllStandardOutput()).trimmed();
    // password_hash() texts start with "$" and fit USUARIOS.SENHA.
    if (!hash.startsWith(u'$') || hash.size() > 255) {
        *error = QStringLiteral("O PHP devolveu um hash inesperado para a senha.");
        return {};
    }
    return hash;
}

} // namespace SitePasswordHash
