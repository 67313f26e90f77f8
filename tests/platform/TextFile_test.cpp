/*
 * Exercises TextFile::write and TextFile::read on real files in a temporary folder that each test
 * gets fresh. The tests cover the bytes on disk for each encoding, detection on read, creation of
 * missing folders, whole-file replacement, permissions and the error text given on failure. Disk
 * content is checked with bytesOf, independently of TextFile::read.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/TextFile.h"
#include "support/QtPrinting.h"

using TextEncoding::Encoding;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// alike; expected bytes in these tests are never empty.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TextFileTest : public ::testing::Test
{
  protected:
    QString pathOf(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // Created with the fixture and deleted with its contents when the test ends, so no test sees
    // another's files.
    QTemporaryDir m_dir;
};

TEST_F(TextFileTest, WritesEachEncodingAndReadsItBack)
{
    // CRLF line ends show that nothing translates newlines, and the euro sign must come out as the
    // single 1252 byte.
    const QString text = QString::fromUtf8("<?php // Relatório €\r\n?>\r\n");
    struct Case
    {
        Encoding encoding;
        QByteArray expectedBytes;
    };
    const Case cases[] = {
        {Encoding::Utf8, text.toUtf8()},
        {Encoding::Utf8WithBom, QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {Encoding::Windows1252, QByteArray("<?php // Relat\xF3rio \x80\r\n?>\r\n")},
    };
    for (const Case &c : cases) {
        // Every case writes to the same path, so each write also replaces the previous case's
        // file, which was in another encoding.
        const QString path = pathOf(QStringLiteral("page.php"));
        QString error;
        ASSERT_TRUE(TextFile::write(path, text, c.encoding, &error)) << error.toStdString();
        EXPECT_EQ(bytesOf(path), c.expectedBytes);
        EXPECT_EQ(TextFile::read(path, c.encoding), text);
        // Reading with no encoding given must guess right for all three, including 1252 bytes that
        // are not valid UTF-8.
        EXPECT_EQ(TextFile::read(path), text) << "detected encoding";
    }
}

TEST_F(TextFileTest, CreatesMissingFoldersAndReplacesAnExistingFileWhole)
{
    // Neither r nor r/p exists yet, so write must create both.
    const QString path = pathOf(QStringLiteral("r/p/long.txt"));
    ASSERT_TRUE(TextFile::write(path, QString(1000, u'x'), Encoding::Utf8));
    // The shorter second write must truncate: the file ends up at 5 bytes, not "short" followed by
    // 995 leftover x characters.
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("short"), Encoding::Utf8));
    EXPECT_EQ(bytesOf(path), QByteArray("short"));
}

TEST_F(TextFileTest, GivesTheFileExactlyThePermissionsAsked)
{
    const QString path = pathOf(QStringLiteral("secret.txt"));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("old"), Encoding::Utf8));
    // Group and others get read access first, so the next write has bits to take away.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("new"), Encoding::Utf8, nullptr,
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Only the owner, group and other bits are compared, because Qt's per-user flags depend on who
    // runs the test.
    const QFileDevice::Permissions unixBits =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
        QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
        QFileDevice::ExeOther;
    // A given permission set replaces the earlier bits rather than adding to them.
    EXPECT_EQ(QFileInfo(path).permissions() & unixBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(bytesOf(path), QByteArray("new"));
}

TEST_F(TextFileTest, RefusesAReadOnlyFileAndLeavesItUnchanged)
{
    const QString path = pathOf(QStringLiteral("locked.php"));
    ASSERT_TRUE(TextFile::write(path, QStringLiteral("original"), Encoding::Utf8));
    // With owner read only, opening for writing fails for an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QString error;
    EXPECT_FALSE(TextFile::write(path, QStringLiteral("replaced"), Encoding::Utf8, &error));
    EXPECT_FALSE(error.isEmpty());
    // A refused write must leave the old content, not an empty or partial file.
    EXPECT_EQ(bytesOf(path), QByteArray("original"));
}

TEST_F(TextFileTest, ReportsAFileThatCannotBeRead)
{
    QString error;
    // The overload that takes an error pointer returns an empty optional on failure.
    EXPECT_FALSE(TextFile::read(pathOf(QStringLiteral("absent.txt")), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TextFileTest, ReportsAFolderThatCannotBeCreated)
{
    // A plain file named "file" stands where the folder would have to go, so the folder cannot be
    // created.
    const QString blocker = pathOf(QStringLiteral("file"));
    ASSERT_TRUE(TextFile::write(blocker, QStringLiteral("x"), Encoding::Utf8));
    QString error;
    EXPECT_FALSE(TextFile::write(blocker + QStringLiteral("/inside.txt"), QStringLiteral("y"), Encoding::Utf8,
                                 &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
