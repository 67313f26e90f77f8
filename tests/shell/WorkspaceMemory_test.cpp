/*
 * Checks WorkspaceMemory, which keeps the last workspace (two database paths, two passwords and
 * on/off switches) in a text file with one value per line. write produces eleven lines, leaves the
 * file with owner-only permissions, and reports a failure through UserInteraction. read copes with
 * a missing or short file, CRLF endings and bytes that are not UTF-8, and treats only an exact S
 * as on.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "shell/WorkspaceMemory.h"
#include "support/QtPrinting.h"
#include "support/RecordingUserInteraction.h"

namespace {

class WorkspaceMemoryTest : public ::testing::Test
{
  protected:
    // Every test uses this one file inside a temporary folder owned by the fixture.
    QString path() const { return QDir(m_dir.path()).filePath(QStringLiteral("ULTIMAENTRADA.TXT")); }

    void writeRaw(const QByteArray &bytes) const
    {
        QFile file(path());
        // A failed ASSERT here returns only from this helper.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray readRaw() const
    {
        QFile file(path());
        // A missing or unreadable file reads as no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Leaves showPageList and countRecords at their defaults, which the expected file writes as N
    // on lines seven and nine.
    static WorkspaceMemory sample()
    {
        WorkspaceMemory memory;
        memory.sourceDatabase = QStringLiteral("localhost/3050:/dados/CLINICA.FDB");
        memory.destinationDatabase = QStringLiteral("/dados/NOVA.FDB");
        memory.sourcePassword = QString::fromUtf8("sEnh@ ç");
        memory.destinationPassword = QStringLiteral("x");
        memory.showWebPageTab = true;
        memory.showDatabaseBar = true;
        memory.showFunctionsTab = true;
        return memory;
    }

    QTemporaryDir m_dir;
    RecordingUserInteraction m_ui;
};

TEST_F(WorkspaceMemoryTest, WritesElevenLinesForTheOwnerOnlyAndReadsThemBack)
{
    ASSERT_TRUE(sample().write(path(), m_ui));
    // Line five is a fixed text not taken from the sample. Lines six to eleven are the switches,
    // written as S or N.
    EXPECT_EQ(QString::fromUtf8(readRaw()),
              QString::fromUtf8("localhost/3050:/dados/CLINICA.FDB\n"
                                "/dados/NOVA.FDB\n"
                                "sEnh@ ç\n"
                                "x\n"
                                "Não Existe mais - Esta no Arquivo de Configuração\n"
                                "S\nN\nS\nN\nS\nS\n"));
    // No group or other read/write bit may remain; only the owner's bits are allowed.
    EXPECT_EQ(QFileInfo(path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The round trip must give back an equal memory, and nothing may be reported to the user.
    EXPECT_EQ(WorkspaceMemory::read(path()), sample());
    EXPECT_EQ(m_ui.messages(), QStringList());
}

TEST_F(WorkspaceMemoryTest, MissingOrShortFileLeavesTheMissingLinesEmpty)
{
    // With no file every field keeps its default.
    EXPECT_EQ(WorkspaceMemory::read(path()), WorkspaceMemory());

    // Three CRLF-ended values, the last without a line end: the third still reads, and lines four
    // onward stay empty.
    writeRaw("/dados/A.FDB\r\n/dados/B.FDB\r\nsenha");
    WorkspaceMemory expected;
    expected.sourceDatabase = QStringLiteral("/dados/A.FDB");
    expected.destinationDatabase = QStringLiteral("/dados/B.FDB");
    expected.sourcePassword = QStringLiteral("senha");
    EXPECT_EQ(WorkspaceMemory::read(path()), expected);
}

TEST_F(WorkspaceMemoryTest, OnlyAnExactSSwitchesSomethingOn)
{
    struct Case
    {
        const char *flagLine;
        bool on;
    };
    // Only the exact upper-case "S" counts. Lower case, a longer word, a leading blank and an
    // empty line all read as off.
    const Case cases[] = {{"S", true},    {"N", false},  {"s", false},
                          {"SIM", false}, {" S", false}, {"", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flagLine);
        // Line five is filler that read ignores. Lines six to eleven each carry the flag under
        // test.
        QByteArray file = "a\r\nb\r\nc\r\nd\r\nignored\r\n";
        for (int line = 6; line <= 11; ++line)
            file += QByteArray(c.flagLine) + "\r\n";
        writeRaw(file);
        const WorkspaceMemory memory = WorkspaceMemory::read(path());
        EXPECT_EQ(memory.showWebPageTab, c.on);
        EXPECT_EQ(memory.showPageList, c.on);
        EXPECT_EQ(memory.showDatabaseBar, c.on);
        EXPECT_EQ(memory.countRecords, c.on);
        EXPECT_EQ(memory.showFunctionsTab, c.on);
    }
}

TEST_F(WorkspaceMemoryTest, ReadsAFileWrittenOnWindows)
{
    // CRLF endings and single-byte accented letters that are not UTF-8; the expected values show
    // how read decodes them. The switch lines read N, S, N, S, S, N for lines six to eleven.
    writeRaw("C:\\Dados\\CL\xCDNICA.FDB\r\n\r\nsenh\xE1\r\n\r\nN\xE3o Existe mais - Esta no Arquivo de "
             "Configura\xE7\xE3o\r\nN\r\nS\r\nN\r\nS\r\nS\r\nN\r\n");
    const WorkspaceMemory memory = WorkspaceMemory::read(path());
    EXPECT_EQ(memory.sourceDatabase, QString::fromUtf8("C:\\Dados\\CLÍNICA.FDB"));
    EXPECT_EQ(memory.sourcePassword, QString::fromUtf8("senhá"));
    EXPECT_FALSE(memory.showWebPageTab);
    EXPECT_TRUE(memory.showPageList);
    EXPECT_TRUE(memory.countRecords);
    EXPECT_FALSE(memory.showFunctionsTab);
}

TEST_F(WorkspaceMemoryTest, ALineBreakInsideAValueCannotShiftTheLines)
{
    WorkspaceMemory memory = sample();
    // Line breaks inside a value are removed on write, so "ab\r\ncd" comes back as "abcd" and the
    // later lines stay in their places.
    memory.sourcePassword = QStringLiteral("ab\r\ncd");
    ASSERT_TRUE(memory.write(path(), m_ui));
    const WorkspaceMemory back = WorkspaceMemory::read(path());
    EXPECT_EQ(back.sourcePassword, QStringLiteral("abcd"));
    EXPECT_EQ(back.destinationPassword, QStringLiteral("x"));
    EXPECT_TRUE(back.showFunctionsTab);
}

TEST_F(WorkspaceMemoryTest, AFileThatCannotBeWrittenIsReportedWithItsError)
{
    // A folder at the file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_FALSE(sample().write(path(), m_ui));
    ASSERT_EQ(m_ui.events().size(), 1);
    EXPECT_TRUE(m_ui.events().at(0).text.startsWith(QString::fromUtf8("Não foi possível gravar o arquivo ")))
        << m_ui.events().at(0).text.toStdString();
    // The error text names the file but must not carry the password.
    EXPECT_FALSE(m_ui.events().at(0).text.contains(QString::fromUtf8("sEnh@")));
    EXPECT_EQ(m_ui.events().at(0).messageKind, UserInteraction::MessageKind::Error);
}

} // namespace
