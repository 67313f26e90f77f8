/*
 * Checks the encode and decode helpers for UTF-8, UTF-8 with a byte order mark and windows-1252,
 * plus two guessing paths: decodeDetected for raw bytes of unknown encoding, and
 * redecodeAnsiAsUtf8 for text that was already decoded the wrong way. Every character in the
 * shared sample exists in windows-1252, so a round trip through any of the three encodings must
 * give the sample back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/TextEncoding.h"
#include "support/QtPrinting.h"

using TextEncoding::Encoding;

namespace {

// Every character here, including the euro sign, fits in windows-1252, so all three encodings can
// round-trip this sample.
const QString kAccented = QString::fromUtf8("Relatório d'Água ção €");

TEST(TextEncoding, EncodesEachEncodingToItsBytes)
{
    EXPECT_EQ(TextEncoding::encode(kAccented, Encoding::Utf8), kAccented.toUtf8());
    EXPECT_EQ(TextEncoding::encode(kAccented, Encoding::Utf8WithBom),
              QByteArray("\xEF\xBB\xBF") + kAccented.toUtf8());
    // Each accented letter and the euro sign become exactly one byte, so this form is shorter than
    // the UTF-8 one.
    EXPECT_EQ(TextEncoding::encode(kAccented, Encoding::Windows1252),
              QByteArray("Relat\xF3rio d'\xC1gua \xE7\xE3o \x80"));
}

TEST(TextEncoding, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    // The CJK character and the emoji (a surrogate pair in QString) each become a single question
    // mark, so five characters in give five bytes out.
    EXPECT_EQ(TextEncoding::encode(QString::fromUtf8("a日b😀c"), Encoding::Windows1252), QByteArray("a?b?c"));
}

TEST(TextEncoding, DecodingRoundTripsAndDropsTheByteOrderMark)
{
    for (Encoding encoding : {Encoding::Utf8, Encoding::Utf8WithBom, Encoding::Windows1252}) {
        EXPECT_EQ(TextEncoding::decode(TextEncoding::encode(kAccented, encoding), encoding), kAccented);
    }
    // Decoding as plain Utf8 still strips a leading mark, so files saved with and without one read
    // the same.
    EXPECT_EQ(TextEncoding::decode(QByteArray("\xEF\xBB\xBF") + "abc", Encoding::Utf8),
              QStringLiteral("abc"));
}

TEST(TextEncoding, DetectionTakesValidUtf8AsUtf8AndAnythingElseAsWindows1252)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    // Detection is all or nothing. "\xC3\xA3\xE7" opens with a valid two-byte UTF-8 sequence, but
    // its last byte starts a sequence that never completes, so the whole buffer falls back to
    // windows-1252 and gives three characters. The truncated and overlong cases fail the same way,
    // and empty bytes give a null QString.
    const Case cases[] = {
        {"plain ASCII", QByteArray("senha=abc"), QStringLiteral("senha=abc")},
        {"UTF-8", QByteArray("Jo\xC3\xA3o"), QString::fromUtf8("João")},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBFJo\xC3\xA3o"), QString::fromUtf8("João")},
        {"windows-1252", QByteArray("Jo\xE3o \x80"), QString::fromUtf8("João €")},
        {"1252 that starts like UTF-8", QByteArray("\xC3\xA3\xE7"), QString::fromUtf8("Ã£ç")},
        {"truncated UTF-8 sequence at the end", QByteArray("ab\xC3"), QString::fromUtf8("abÃ")},
        {"overlong UTF-8 form", QByteArray("\xC0\xAF"), QString::fromUtf8("À¯")},
        {"empty", QByteArray(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextEncoding::decodeDetected(c.bytes), c.expected);
    }
}

TEST(TextEncoding, RedecodingRepairsUtf8ReadAsWindows1252AndLeavesOtherTextAlone)
{
    struct Case
    {
        QString input;
        QString expected;
    };
    // In the first case each two-character group such as Ã³ is the 1252 reading of one UTF-8
    // sequence, so it collapses back to ó. The null QString maps to itself.
    const Case cases[] = {
        {QString::fromUtf8("RelatÃ³rio de AÃ§Ãµes â‚¬"), QString::fromUtf8("Relatório de Ações €")},
        {QStringLiteral("Cadastro de clientes"), QStringLiteral("Cadastro de clientes")},
        // already proper text: its windows-1252 bytes are not UTF-8
        {QString::fromUtf8("Relatório"), QString::fromUtf8("Relatório")},
        // a character windows-1252 cannot hold: not something read as 1252
        {QString::fromUtf8("Ã³ 日"), QString::fromUtf8("Ã³ 日")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TextEncoding::redecodeAnsiAsUtf8(c.input), c.expected) << c.input.toStdString();
    }
}

} // namespace
