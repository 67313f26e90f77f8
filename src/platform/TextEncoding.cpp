/*
 * Converts between QString and bytes in the three supported encodings, with windows-1252 handled
 * by name through Qt's encoder and decoder. Encoding tries the whole text strictly and falls back
 * to converting character by character only when some character has no windows-1252 byte. Both
 * detection and the repair of double-encoded text depend on isValidUtf8, a strict decode whose
 * result is thrown away.
 */
#include "platform/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace TextEncoding {

namespace {

const char kWindows1252[] = "windows-1252";
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Encodes, or gives nothing when a character has no windows-1252 byte.
std::optional<QByteArray> encodeWindows1252Strictly(const QString &text)
{
    // Stateless, so each call stands alone and hasError() reflects only this text.
    QStringEncoder encoder(kWindows1252, QStringEncoder::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QByteArray encodeWindows1252(const QString &text)
{
    if (std::optional<QByteArray> bytes = encodeWindows1252Strictly(text))
        return *bytes;
    // Rare path: go character by character (surrogate pairs together) so
    // that each unmappable one becomes a single "?".
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate with a following unit is taken as a pair. Example: "a", an emoji, "b"
        // gives 'a', one '?', 'b'.
        const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        std::optional<QByteArray> one = encodeWindows1252Strictly(text.mid(i, length));
        bytes += one ? *one : QByteArray("?");
        // Skips the low surrogate already consumed with its pair.
        i += length - 1;
    }
    return bytes;
}

} // namespace

QByteArray encode(const QString &text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf8WithBom:
        return kUtf8Bom + text.toUtf8();
    case Encoding::Windows1252:
        return encodeWindows1252(text);
    }
    // Reached only for a value outside the three enumerators; the result is empty bytes.
    return {};
}

QString decode(const QByteArray &bytes, Encoding encoding)
{
    if (encoding == Encoding::Windows1252) {
        QStringDecoder decoder(kWindows1252, QStringDecoder::Flag::Stateless);
        return decoder.decode(bytes);
    }
    // At most one leading mark is stripped, whichever UTF-8 variant was asked for.
    const QByteArray body = bytes.startsWith(kUtf8Bom) ? bytes.mid(kUtf8Bom.size()) : bytes;
    return QString::fromUtf8(body);
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoded text is not used; the decode only sets hasError().
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

QString decodeDetected(const QByteArray &bytes)
{
    // Pure ASCII passes as UTF-8 and would decode the same either way.
    return decode(bytes, isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252);
}

QString redecodeAnsiAsUtf8(const QString &text)
{
    const std::optional<QByteArray> bytes = encodeWindows1252Strictly(text);
    // A character outside windows-1252 means the text cannot be misread UTF-8. Example: "Ã³"
    // encodes as C3 B3, which is valid UTF-8 for "ó"; the F3 that "ó" gives, followed by "r", is
    // not valid UTF-8.
    if (!bytes || !isValidUtf8(*bytes))
        return text;
    return QString::fromUtf8(*bytes);
}

} // namespace TextEncoding
