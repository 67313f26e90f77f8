/*
 * Checks how LoginMemory turns an operating-system account name into a key and how it reads a
 * user.ini to prefill the login's code and password. Each case rewrites the same file in a
 * temporary folder, reads it for one account name, and compares the code, the password and whether
 * the memory counts as empty. A missing file must give an empty memory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "shell/LoginMemory.h"
#include "support/QtPrinting.h"

namespace {

const QString kNoName = QString::fromUtf8("Não foi possível obter o nome neste computador...");

// Thirty characters fit unchanged. At thirty-one characters, or for an empty name, the key becomes
// the fixed kNoName text instead.
TEST(LoginMemory, AccountKeyHasRoomForThirtyCharacters)
{
    EXPECT_EQ(LoginMemory::accountKey(QStringLiteral("maria")), QStringLiteral("maria"));
    EXPECT_EQ(LoginMemory::accountKey(QString(30, u'a')), QString(30, u'a'));
    EXPECT_EQ(LoginMemory::accountKey(QString(31, u'a')), kNoName);
    EXPECT_EQ(LoginMemory::accountKey(QString()), kNoName);
}

TEST(LoginMemory, PrefillsTheAccountsCodeThenTheCommonOne)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        QString osUser;
        QString code;
        QString password;
    };
    // The cases pin these rules. An entry under [usuario] for the account wins over the common
    // [main] usuario, and the account name is matched without regard to case. An empty or
    // non-numeric entry falls back to the common code. A code over eight digits counts as no code,
    // and with no code the password is dropped too. The unknown-account case writes the kNoName
    // text as UTF-8 bytes, so an empty account name finds that entry.
    const Case cases[] = {
        {"account entry wins", "[usuario]\nmaria=12\n[main]\nusuario=7\nsenha=abc\n", QStringLiteral("maria"),
         QStringLiteral("12"), QStringLiteral("abc")},
        {"account names ignore case", "[USUARIO]\nMaria=12\n", QStringLiteral("maria"), QStringLiteral("12"),
         QString()},
        {"other account: the common code", "[usuario]\njose=3\n[main]\nusuario=7\nsenha=abc\n",
         QStringLiteral("maria"), QStringLiteral("7"), QStringLiteral("abc")},
        {"empty account entry: the common code", "[usuario]\nmaria=\n[main]\nusuario=7\n",
         QStringLiteral("maria"), QStringLiteral("7"), QString()},
        {"no code: no password either", "[main]\nusuario=\nsenha=abc\n", QStringLiteral("maria"), QString(),
         QString()},
        {"not a code: ignored", "[usuario]\nmaria=12a\n[main]\nusuario=7\n", QStringLiteral("maria"),
         QStringLiteral("7"), QString()},
        {"more than 8 digits: ignored", "[main]\nusuario=123456789\nsenha=abc\n", QStringLiteral("maria"),
         QString(), QString()},
        {"unknown account name",
         "[usuario]\nN\xC3\xA3o foi poss\xC3\xADvel obter o nome neste computador...=5\n", QString(),
         QStringLiteral("5"), QString()},
        {"password kept exactly, inner blanks included", "[main]\nusuario=1\nsenha=Ab c\n",
         QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("Ab c")},
    };
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("user.ini"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(path);
        // Truncate so a shorter file keeps no bytes from the previous case.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        const LoginMemory memory = LoginMemory::read(path, c.osUser);
        EXPECT_EQ(memory.code(), c.code);
        EXPECT_EQ(memory.password(), c.password);
        // In every case isEmpty matches whether a code was found, whatever the password holds.
        EXPECT_EQ(memory.isEmpty(), c.code.isEmpty());
    }
}

TEST(LoginMemory, MissingFilePrefillsNothing)
{
    QTemporaryDir dir;
    EXPECT_TRUE(LoginMemory::read(QDir(dir.path()).filePath(QStringLiteral("user.ini")), QStringLiteral("x"))
                    .isEmpty());
}

} // namespace
