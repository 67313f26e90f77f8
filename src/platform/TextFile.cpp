/*
 * Reads whole files through one helper that opens the file, reads it fully and reports the open
 * error, then decodes the bytes by detection or in a given encoding. write() creates the folder,
 * refuses a target without owner write permission and writes through QSaveFile, so the target
 * changes only on commit. Every failure sets *error, when a pointer is given, and returns false or
 * nothing.
 */
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace TextFile {

namespace {

std::optional<QByteArray> readBytes(const QString &path, QString *error)
{
    QFile file(path);
    // The reason is stored only when the caller passed a pointer.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace

std::optional<QString> read(const QString &path, QString *error)
{
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return TextEncoding::decodeDetected(*bytes);
}

std::optional<QString> read(const QString &path, TextEncoding::Encoding encoding, QString *error)
{
    const std::optional<QByteArray> bytes = readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return TextEncoding::decode(*bytes, encoding);
}

bool write(const QString &path, const QString &text, TextEncoding::Encoding encoding, QString *error,
           std::optional<QFileDevice::Permissions> permissions)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return fail(
            QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(folder)));

    // Also for root: a file marked read-only for its owner is protected on purpose.
    const QFileInfo target(path);
    // A missing target passes; only the owner write bit of an existing one is checked.
    if (target.exists() && !(target.permissions() & QFileDevice::WriteOwner))
        return fail(QStringLiteral("Arquivo somente leitura: %1").arg(QDir::toNativeSeparators(path)));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Permissions are set before any data; on failure cancelWriting() drops the temporary, so the
    // target stays as it was.
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return fail(file.errorString());
    }
    const QByteArray bytes = TextEncoding::encode(text, encoding);
    // A short write also cancels, leaving the old target whole.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return fail(file.errorString());
    }
    // If commit fails, the target is not replaced.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace TextFile
