#pragma once

#include <QByteArray>
#include <QString>

// The character encodings of the files we read and write: UTF-8 with or
// without a byte-order mark, and windows-1252, the ANSI code page of the
// Windows machines where config.ini, user.ini and many application
// databases were first written.
namespace TextEncoding {

enum class Encoding {
    Utf8,        // no byte-order mark
    Utf8WithBom, // EF BB BF first
    Windows1252,
};

// Characters windows-1252 cannot hold become "?", as the Windows code-page
// conversion does, rather than a control character.
QByteArray encode(const QString &text, Encoding encoding);

// A leading byte-order mark is dropped by both UTF-8 variants.
QString decode(const QByteArray &bytes, Encoding encoding);

bool isValidUtf8(const QByteArray &bytes);

// Hand-written files arrive in either encoding: valid UTF-8 (with or without
// the mark) is taken as UTF-8, anything else as windows-1252, where every
// byte is a character.
QString decodeDetected(const QByteArray &bytes);

// Catalogue descriptions written by UTF-8 tools come back from the database
// as windows-1252 text ("RelatÃ³rio"): take the characters as windows-1252
// bytes and decode those as UTF-8. Text that was never UTF-8 ("Relatório")
// does not survive that round trip, so it is returned unchanged.
QString redecodeAnsiAsUtf8(const QString &text);

} // namespace TextEncoding
