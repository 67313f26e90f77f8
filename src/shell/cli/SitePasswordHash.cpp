/*
 * Runs PHP once with a short script that reads the password from standard input and prints count
 * hashes, one per line. The output is checked before the lines are handed back, and *error must
 * point to a string that receives the reason on failure.
 */
#include "shell/cli/SitePasswordHash.h"

#include <QProcess>

namespace SitePasswordHash {

QStringList make(const QString &php, const QString &password, int count, QString *error)
{
    QProcess process;
    // Only count appears on the command line; with count 3, %1 becomes 3 and the loop prints three
    // lines.
    process.start(php, {QStringLiteral("-r"),
                        QStringLiteral("$s = stream_get_contents(STDIN); for ($i = 0; $i < %1; $i++) { echo "
                                       "password_hash($s, PASSWORD_DEFAULT), \"\\n\"; }")
                            .arg(count)});
    if (!process.waitForStarted()) {
        *error = QStringLiteral("O PHP (%1) não pôde ser iniciado: %2").arg(php, process.errorString());
        return {};
    }
    process.write(password.toUtf8());
    // Closing the write channel gives PHP end of input, which stream_get_contents waits for.
    process.closeWriteChannel();
    // A PHP run that does not end within 60 seconds, ends abnormally or exits non-zero yields an
    // error carrying its standard error text.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("O PHP não calculou o hash da senha: %1")
                     .arg(QString::fromUtf8(process.readAllStandardError()).trimmed());
        return {};
    }
    const QStringList hashes =
        QString::fromLatin1(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // password_hash() texts start with "$" and fit USUARIOS.SENHA.
    for (const QString &hash : hashes) {
        if (!hash.startsWith(u'$') || hash.size() > 255) {
            *error = QStringLiteral("O PHP devolveu um hash inesperado para a senha.");
            return {};
        }
    }
    // With count 0 the script prints nothing, so an empty list comes back with *error left
    // untouched.
    if (hashes.size() != count) {
        *error = QStringLiteral("O PHP devolveu um hash inesperado para a senha.");
        return {};
    }
    return hashes;
}

} // namespace SitePasswordHash
