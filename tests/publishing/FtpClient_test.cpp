/*
 * Runs FtpClient and FtpPublisher against a LocalFtpServer on the loopback address, checking what
 * ends up on the server rather than the commands exchanged. Each test starts its own server and
 * stops at once if that server failed to start. The fixture writes local source files into a
 * temporary folder and builds settings from the server's port and credentials. The tests cover
 * placing files under a trimmed base folder, whole replacement, resuming a dropped transfer,
 * cancelling, refused logins, TLS, and how the publisher treats missing files.
 */
#include "publishing/FtpClient.h"
#include "publishing/FtpError.h"
#include "publishing/FtpPublisher.h"
#include "support/LocalFtpServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds filler that does not repeat every 26 bytes. The i / 251 term shifts the letter cycle
// every 251 bytes: i = 251 gives (1757 + 1) % 26 = 16, 'q', where i * 7 alone would give 'p'. An
// upload resumed at the wrong offset therefore shows up as different content.
QByteArray pattern(qint64 size)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (qint64 i = 0; i < size; ++i)
        bytes.append(char('a' + (i * 7 + i / 251) % 26));
    return bytes;
}

class FtpClientTest : public ::testing::Test
{
  protected:
    // Uses EXPECT because gtest's fatal assertions work only in functions returning void; a failed
    // open lets the test go on and fail on content later.
    QString local(const QString &name, const QByteArray &content)
    {
        const QString path = m_local.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Static, so it can build settings for any server; security, remoteBase and caFile keep their
    // defaults unless a test sets them.
    static FtpSettings settingsFor(const LocalFtpServer &server)
    {
        FtpSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        settings.user = server.user();
        settings.password = server.password();
        return settings;
    }

    QTemporaryDir m_local;
};

// Stops the test and prints the server's own reason, instead of letting a dead server surface as
// confusing upload failures.
#define REQUIRE_SERVER(server)                                                                                         \
    ASSERT_TRUE((server).failure().isEmpty()) << (server).failure().toStdString()

TEST_F(FtpClientTest, StoresIntoNewFoldersUnderTheBaseAndLeavesNoTemporaryFile)
{
    LocalFtpServer server;
    REQUIRE_SERVER(server);
    FtpSettings settings = settingsFor(server);
    // The surrounding spaces must be trimmed: the stored paths start with public_html/, not with a
    // space.
    settings.remoteBase = QStringLiteral("  public_html ");
    FtpClient client(settings);
    const QByteArray page = "<?php echo 'olá'; ?>\n";
    // The doubled slash the menu paths give after PASTADESTINO is harmless.
    client.upload(local(QStringLiteral("clientes.php"), page), QStringLiteral("/cadastro/clientes/clientes.php"));
    client.upload(local(QStringLiteral("menu1.php"), "menu"), QStringLiteral("/menu1.php"));
    // Exactly these two files, so no temporary upload name may be left behind.
    EXPECT_EQ(server.files(), (QStringList{QStringLiteral("public_html/cadastro/clientes/clientes.php"),
                                           QStringLiteral("public_html/menu1.php")}));
    EXPECT_EQ(server.read(QStringLiteral("public_html/cadastro/clientes/clientes.php")), page);
    // One attempt, since nothing interrupted the transfer.
    EXPECT_EQ(client.lastAttempts(), 1);
}

TEST_F(FtpClientTest, ReplacesTheLivePageWhole)
{
    LocalFtpServer server;
    REQUIRE_SERVER(server);
    FtpClient client(settingsFor(server));
    // The second, shorter upload must not keep the tail of the first.
    client.upload(local(QStringLiteral("a.php"), "versão antiga, bem mais comprida"), QStringLiteral("a.php"));
    client.upload(local(QStringLiteral("a.php"), "nova"), QStringLiteral("a.php"));
    EXPECT_EQ(server.read(QStringLiteral("a.php")), QByteArray("nova"));
    EXPECT_EQ(server.files(), QStringList{QStringLiteral("a.php")});
}

TEST_F(FtpClientTest, ResumesAnUploadTheServerDroppedMidFile)
{
    // 3 MiB against a server whose options carry a 1 MiB value; the test expects the transfer to
    // be cut partway and a second attempt to follow.
    const QByteArray content = pattern(3 * 1024 * 1024);
    LocalFtpServer server(LocalFtpServer::Options{1024 * 1024, false});
    REQUIRE_SERVER(server);
    FtpClient client(settingsFor(server));
    qint64 lastSent = 0;
    bool wentBackwards = false;
    client.upload(local(QStringLiteral("grande.bin"), content), QStringLiteral("site/grande.bin"),
                  [&](qint64 sent, qint64 total) {
                      EXPECT_EQ(total, content.size());
                      wentBackwards = wentBackwards || sent < lastSent;
                      lastSent = sent;
                      return true;
                  });
    EXPECT_EQ(client.lastAttempts(), 2);
    EXPECT_EQ(server.read(QStringLiteral("site/grande.bin")), content);
    EXPECT_EQ(server.files(), QStringList{QStringLiteral("site/grande.bin")});
    // The second try appended to the bytes the server kept instead of starting again.
    EXPECT_TRUE(server.log().contains(QStringLiteral("APPE"))) << server.log().toStdString();
    EXPECT_FALSE(wentBackwards);
    EXPECT_EQ(lastSent, content.size());
}

TEST_F(FtpClientTest, CancelLeavesTheLivePageAsItWas)
{
    LocalFtpServer server;
    REQUIRE_SERVER(server);
    FtpClient client(settingsFor(server));
    client.upload(local(QStringLiteral("p.php"), "no ar"), QStringLiteral("p.php"));
    try {
        client.upload(local(QStringLiteral("p2.php"), pattern(4 * 1024 * 1024)), QStringLiteral("p.php"),
                      [](qint64 sent, qint64) { return sent == 0; });
        FAIL() << "the upload should have stopped";
    } catch (const FtpError &error) {
        EXPECT_TRUE(error.cancelled());
    }
    // After a cancel, the old page is untouched and no partial or temporary file sits beside it.
    EXPECT_EQ(server.read(QStringLiteral("p.php")), QByteArray("no ar"));
    EXPECT_EQ(server.files(), QStringList{QStringLiteral("p.php")});
}

TEST_F(FtpClientTest, RefusedLoginNamesNoPassword)
{
    LocalFtpServer server;
    REQUIRE_SERVER(server);
    FtpSettings settings = settingsFor(server);
    // A distinctive wrong password that is easy to search for in the error text.
    settings.password = QStringLiteral("senha-errada-123");
    FtpClient client(settings);
    try {
        client.upload(local(QStringLiteral("x.php"), "x"), QStringLiteral("x.php"));
        FAIL() << "login should fail";
    } catch (const FtpError &error) {
        EXPECT_FALSE(error.cancelled());
        EXPECT_FALSE(error.message().isEmpty());
        // Neither the password tried nor the server's real one may appear in the message.
        EXPECT_FALSE(error.message().contains(settings.password));
        EXPECT_FALSE(error.message().contains(server.password()));
    }
    EXPECT_TRUE(server.files().isEmpty());
}

TEST_F(FtpClientTest, MissingLocalFileIsReported)
{
    LocalFtpServer server;
    REQUIRE_SERVER(server);
    FtpClient client(settingsFor(server));
    // A local file that does not exist must raise FtpError, the same type as network failures.
    EXPECT_THROW(client.upload(m_local.filePath(QStringLiteral("nao-existe.php")), QStringLiteral("a.php")),
                 FtpError);
}

TEST_F(FtpClientTest, RequiringTlsRefusesAPlainServerBeforeSendingAnything)
{
    LocalFtpServer server;
    REQUIRE_SERVER(server);
    FtpSettings settings = settingsFor(server);
    // TlsRequired must refuse a server that offers no TLS; files stays empty, so the refusal comes
    // before anything is stored.
    settings.security = FtpSettings::Security::TlsRequired;
    FtpClient client(settings);
    try {
        client.upload(local(QStringLiteral("x.php"), "x"), QStringLiteral("x.php"));
        FAIL() << "a plain server should be refused";
    } catch (const FtpError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("TLS"))) << error.message().toStdString();
    }
    EXPECT_TRUE(server.files().isEmpty());
}

TEST_F(FtpClientTest, UsesTlsWhenTheServerOffersIt)
{
    // A server built with options 0 and true, which this test expects to offer TLS. With the
    // server's certificate given as caFile, both TLS settings must upload normally.
    LocalFtpServer server(LocalFtpServer::Options{0, true});
    REQUIRE_SERVER(server);
    for (FtpSettings::Security security :
         {FtpSettings::Security::TlsWhenOffered, FtpSettings::Security::TlsRequired}) {
        FtpSettings settings = settingsFor(server);
        settings.security = security;
        settings.caFile = server.certificate();
        FtpClient client(settings);
        client.upload(local(QStringLiteral("s.php"), "seguro"), QStringLiteral("s.php"));
        EXPECT_EQ(server.read(QStringLiteral("s.php")), QByteArray("seguro"));
    }
    // A certificate nobody vouches for is not trusted.
    FtpClient untrusting(settingsFor(server));
    EXPECT_THROW(untrusting.upload(local(QStringLiteral("t.php"), "t"), QStringLiteral("t.php")), FtpError);
}

// --- the publisher over a list of files --------------------------------------------

class RecordingObserver : public FtpPublisher::Observer
{
  public:
    // Records each start as a one-based "index/count path" string, so the test can count the
    // starts.
    void fileStarted(int index, int count, const QString &remotePath) override
    {
        started << QStringLiteral("%1/%2 %3").arg(index + 1).arg(count).arg(remotePath);
    }
    // Never asks to cancel.
    bool fileProgress(qint64, qint64) override { return true; }
    QStringList started;
};

TEST_F(FtpClientTest, PublisherSkipsMissingOptionalFilesAndStopsAtAMissingRequiredOne)
{
    LocalFtpServer server;
    REQUIRE_SERVER(server);
    FtpClient client(settingsFor(server));
    // Each item is a local path, a remote path and the optional flag. filtro_a.php and b.php are
    // never written, so they differ only in that flag.
    const PublishPlan plan{
        {local(QStringLiteral("a.php"), "a"), QStringLiteral("p/a.php"), false},
        {m_local.filePath(QStringLiteral("filtro_a.php")), QStringLiteral("p/filtro_a.php"), true},
        {m_local.filePath(QStringLiteral("b.php")), QStringLiteral("p/b.php"), false},
        {local(QStringLiteral("c.php"), "c"), QStringLiteral("p/c.php"), false},
    };
    RecordingObserver observer;
    // Expected outcome: a is sent, the missing optional filtro_a is skipped, the missing required
    // b fails and ends the run, and c is counted as not sent.
    const PublishSummary summary = FtpPublisher(client).send(plan, &observer);
    EXPECT_EQ(summary.sent, QStringList{QStringLiteral("p/a.php")});
    EXPECT_EQ(summary.skipped, QStringList{QStringLiteral("p/filtro_a.php")});
    EXPECT_EQ(summary.failed, QStringLiteral("p/b.php"));
    EXPECT_EQ(summary.notSent, 1);
    EXPECT_FALSE(summary.succeeded());
    // Three starts for four items, because the publisher stops before it starts c.
    EXPECT_EQ(observer.started.size(), 3);
    EXPECT_EQ(server.files(), QStringList{QStringLiteral("p/a.php")});
    EXPECT_TRUE(summary.text().startsWith(
        QStringLiteral("Enviados: 1   Ignorados: 1   Com falha: 1   Não enviados: 1")));
    // The publisher disconnects when it stops, even after a failure.
    EXPECT_FALSE(client.isConnected());
}

} // namespace
