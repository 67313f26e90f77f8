/*
 * Checks PasswordHash. hash produces an argon2id-formatted string with per-call randomness, and
 * isHashed tells such strings from plain-text stored values. matches compares a typed password
 * against either kind exactly. generate makes random passwords of ASCII letters and digits,
 * leaving out look-alike characters.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "platform/PasswordHash.h"
#include "support/QtPrinting.h"

namespace {

TEST(PasswordHash, StoredHashMatchesOnlyTheExactPassword)
{
    const QString password = QString::fromUtf8("Senha Forte ção 1");
    const QString stored = PasswordHash::hash(password);
    // The stored form must not contain the password text itself.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(password));
    EXPECT_TRUE(PasswordHash::isHashed(stored));

    struct Case
    {
        QString typed;
        bool matches;
    };
    // A difference in case, a trailing space or a missing accent must each fail to match.
    const Case cases[] = {
        {password, true},
        {QString::fromUtf8("senha forte ção 1"), false},
        {QString::fromUtf8("Senha Forte ção 1 "), false},
        {QString::fromUtf8("Senha Forte cao 1"), false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasswordHash::matches(stored, c.typed), c.matches) << c.typed.toStdString();
}

TEST(PasswordHash, SamePasswordHashesDifferentlyEachTime)
{
    // Two hashes of the same input differ, so the output carries something random, such as a salt.
    EXPECT_NE(PasswordHash::hash(QStringLiteral("abc")), PasswordHash::hash(QStringLiteral("abc")));
}

TEST(PasswordHash, EmptyPasswordIsAPasswordLikeAnyOther)
{
    const QString stored = PasswordHash::hash(QString());
    EXPECT_TRUE(PasswordHash::matches(stored, QString()));
    // An empty password matches only the empty string, not a single space.
    EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral(" ")));
}

TEST(PasswordHash, PlainTextRowsAreRecognisedAndComparedExactly)
{
    struct Case
    {
        QString stored;
        QString typed;
        bool matches;
    };
    // Even the bare "$argon2id$" prefix is not counted as hashed, so isHashed needs more than the
    // prefix and such rows are compared as plain text.
    const Case cases[] = {
        {QStringLiteral("Abc123"), QStringLiteral("Abc123"), true},
        {QStringLiteral("Abc123"), QStringLiteral("abc123"), false},
        {QStringLiteral("Abc123"), QStringLiteral(" Abc123"), false},
        {QString(), QString(), true},
        {QString(), QStringLiteral("x"), false},
        {QStringLiteral("$argon2id$"), QStringLiteral("$argon2id$"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " / " + c.typed.toStdString());
        EXPECT_FALSE(PasswordHash::isHashed(c.stored));
        EXPECT_EQ(PasswordHash::matches(c.stored, c.typed), c.matches);
    }
}

TEST(PasswordHash, DamagedHashMatchesNothing)
{
    QString stored = PasswordHash::hash(QStringLiteral("abc"));
    // Changes the third-from-last character, to 'B' if it was 'A' and to 'A' otherwise, so the
    // string always changes.
    stored[stored.size() - 3] = stored.at(stored.size() - 3) == u'A' ? u'B' : u'A';
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("abc")));
    // Typing the hash string itself also fails, so a hashed row is never compared as plain text.
    EXPECT_FALSE(PasswordHash::matches(stored, stored));
}

TEST(PasswordHash, GeneratedPasswordsAreUnambiguousAndDiffer)
{
    QSet<QString> seen;
    // Twenty calls must give twenty distinct passwords of the default length 16. Any other length
    // is honoured, as the 24 below shows.
    for (int i = 0; i < 20; ++i) {
        const QString password = PasswordHash::generate();
        EXPECT_EQ(password.size(), 16);
        for (QChar c : password) {
            EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << password.toStdString();
            EXPECT_FALSE(QStringLiteral("0O1lI").contains(c)) << password.toStdString();
        }
        seen.insert(password);
    }
    EXPECT_EQ(seen.size(), 20);
    EXPECT_EQ(PasswordHash::generate(24).size(), 24);
}

} // namespace
