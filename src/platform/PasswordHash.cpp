/*
 * Hashes passwords in libsodium's crypto_pwhash string format and recognises such hashes by their
 * shape. It verifies a typed password through libsodium, or by plain comparison when the stored
 * value is not a hash. It also builds random passwords from a fixed alphabet. Each function that
 * calls into libsodium runs its one-time initialisation first.
 */
#include "platform/PasswordHash.h"

#include <QRegularExpression>

#include <sodium.h>

#include <stdexcept>

namespace PasswordHash {

namespace {

void ensureSodium()
{
    // The static runs sodium_init only once; later calls see the stored result, and 1 (already
    // initialised) also passes.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QString hash(const QString &password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool isHashed(const QString &stored)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\$argon2id?\$v=\d+\$m=\d+,t=\d+,p=\d+\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+$)"));
    // The length test keeps the text below the size libsodium's hash strings are limited to.
    return stored.size() < crypto_pwhash_STRBYTES && shape.match(stored).hasMatch();
}

bool matches(const QString &stored, const QString &typed)
{
    if (!isHashed(stored))
        return stored == typed;
    ensureSodium();
    const QByteArray hashText = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hashText.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

QString generate(int length)
{
    ensureSodium();
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    const uint32_t count = sizeof alphabet - 1;
    QString password;
    password.reserve(length);
    for (int i = 0; i < length; ++i)
        password += QLatin1Char(alphabet[randombytes_uniform(count)]);
    return password;
}

} // namespace PasswordHash
