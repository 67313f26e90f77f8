#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

#include "platform/TextEncoding.h"

// Whole text files, read and written in one piece. Writing goes through a
// temporary file renamed over the target, so a failure never leaves half a
// file behind; a target that is read-only (for us, or for its owner even
// when we are root) is refused, not replaced.
namespace TextFile {

// The encoding is detected (see TextEncoding::decodeDetected). Nothing when
// the file cannot be read; *error then holds the reason.
std::optional<QString> read(const QString &path, QString *error = nullptr);

std::optional<QString> read(const QString &path, TextEncoding::Encoding encoding, QString *error = nullptr);

// Missing parent folders are created. With permissions given, the file gets
// exactly those (e.g. owner-only for files that hold passwords).
bool write(const QString &path, const QString &text, TextEncoding::Encoding encoding,
           QString *error = nullptr, std::optional<QFileDevice::Permissions> permissions = std::nullopt);

} // namespace TextFile
