/*
 * Runs the connection, transaction and statement layer over the network against the server
 * FirebirdServer supplies, and skips each test when no server is available. The tests create
 * databases remotely in dialects 3 and 1 and round-trip large text and binary blobs and a date
 * through named parameters. They read column metadata and check that refused opens (wrong
 * password, missing file, closed port) throw FirebirdError carrying the server's or client's text
 * and leave the connection closed.
 */
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "support/FirebirdServer.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The remote path of the layer, against the test program's own server.
class FirebirdRemote : public testing::Test
{
  protected:
    // Set in SetUp. GTEST_SKIP there stops the test before its body, so test bodies only run with
    // a non-null server.
    FirebirdServer *server = nullptr;

    void SetUp() override
    {
        server = FirebirdServer::instance();
        if (!server)
            GTEST_SKIP() << FirebirdServer::unavailableReason().toStdString();
    }

    // Builds parameters for a file on the test server as SYSDBA, in dialect 3 unless a test asks
    // for 1.
    ConnectionParameters parameters(const QString &file, const QString &password, int dialect = 3) const
    {
        return ConnectionParameters(server->connectionText(file), dialect, QStringLiteral("SYSDBA"),
                                    password);
    }
};

TEST_F(FirebirdRemote, CreatesDatabaseAndRunsStatementsWithBlobs)
{
    FirebirdConnection connection(parameters(QStringLiteral("remoto.fdb"), server->password()));
    // The connection text must be recognised as remote, or this test would exercise the local path
    // instead.
    ASSERT_TRUE(connection.parameters().isRemote());
    connection.create();
    connection.executeImmediate(
        QStringLiteral("CREATE TABLE DOCUMENTOS (ID INTEGER NOT NULL, TITULO VARCHAR(40), "
                       "DIA DATE, TEXTO BLOB SUB_TYPE TEXT, DADOS BLOB SUB_TYPE 0)"));
    connection.executeImmediate(QStringLiteral("CREATE GENERATOR GEN_DOCUMENTOS"));
    EXPECT_EQ(connection.tableNames(), QStringList{"DOCUMENTOS"});
    // A new generator starts at 0, so stepping it by 5 returns 5.
    EXPECT_EQ(connection.generatorValue(QStringLiteral("GEN_DOCUMENTOS"), 5), 5);

    QString text;
    // Five thousand numbered paragraphs, each with an accented letter, make roughly 80,000
    // characters of non-ASCII text.
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("Parágrafo %1. ").arg(i);
    QByteArray data(200000, '\0');
    // i * 7 truncated to a byte cycles through all 256 values every 256 bytes, because 7 is odd,
    // so zero and high bytes are both covered.
    for (int i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7);

    FirebirdTransaction transaction(connection);
    FirebirdStatement insert(transaction, QStringLiteral("INSERT INTO DOCUMENTOS VALUES (:ID, :TITULO, :DIA, "
                                                         ":TEXTO, :DADOS)"));
    insert.setParameter(QStringLiteral("ID"), 1);
    insert.setParameter(QStringLiteral("TITULO"), QStringLiteral("Relatório"));
    insert.setParameter(QStringLiteral("DIA"), QDate(2024, 3, 1));
    insert.setParameter(QStringLiteral("TEXTO"), text);
    insert.setParameter(QStringLiteral("DADOS"), data);
    insert.execute();
    transaction.commit();

    // Closing and reopening makes the read go back to the server instead of reusing anything from
    // the writing session.
    connection.close();
    connection.open();
    FirebirdTransaction reading(connection);
    FirebirdStatement select(reading, QStringLiteral("SELECT ID, TITULO, DIA, TEXTO, DADOS FROM DOCUMENTOS"));
    // Column metadata is available before execute. It names the table and column the value comes
    // from, and marks NOT NULL columns as required.
    EXPECT_EQ(select.columns().at(0).origin(), "DOCUMENTOS.ID");
    EXPECT_TRUE(select.columns().at(0).required);
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.value(1).toString(), "Relatório");
    EXPECT_EQ(select.value(2).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(select.value(3).toString(), text);
    EXPECT_EQ(select.value(4).toByteArray(), data);
    EXPECT_FALSE(select.next());
}

TEST_F(FirebirdRemote, Dialect1DatabaseIsCreatedRemotely)
{
    FirebirdConnection connection(parameters(QStringLiteral("antigo.fdb"), server->password(), 1));
    connection.create();
    FirebirdTransaction transaction(connection);
    FirebirdStatement statement(transaction, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE"));
    statement.execute();
    ASSERT_TRUE(statement.next());
    EXPECT_EQ(statement.value(0).toInt(), 1);
}

struct RefusedCase
{
    const char *name;
    const char *file;
    bool rightPassword;
    const char *expected;
};

class FirebirdRemoteRefusal : public FirebirdRemote, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(FirebirdRemoteRefusal, EndsWithTheServersText)
{
    const RefusedCase &c = GetParam();
    if (c.rightPassword) {
        // the database the wrong-password case knocks at must exist
        FirebirdConnection(parameters(QStringLiteral("existe.fdb"), server->password())).create();
    }
    // The password is the server's only when the case says so; otherwise a deliberately wrong one
    // is sent.
    FirebirdConnection connection(parameters(
        QString::fromLatin1(c.file), c.rightPassword ? server->password() : QStringLiteral("errada")));
    try {
        connection.open();
        FAIL() << "opened " << c.file;
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.expected)))
            << error.message().toStdString();
    }
    EXPECT_FALSE(connection.isOpen());
}

// The last argument names each instance after its name field, so results read wrong_password and
// missing_file.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirebirdRemoteRefusal,
    testing::Values(RefusedCase{"wrong_password", "existe.fdb", false,
                                "Your user name and password are not defined"},
                    RefusedCase{"missing_file", "nao-existe.fdb", true, "No such file or directory"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST_F(FirebirdRemote, UnreachablePortEndsWithTheClientsText)
{
    // Swaps the port in the connection text for 1 and keeps host and file. With an assumed port of
    // 3055, "/3055:" becomes "/1:", where nothing listens.
    const QString text = server->connectionText(QStringLiteral("x.fdb"))
                             .replace(QStringLiteral("/%1:").arg(server->port()), QStringLiteral("/1:"));
    FirebirdConnection connection(
        ConnectionParameters(text, 3, QStringLiteral("SYSDBA"), server->password()));
    try {
        connection.open();
        FAIL() << "connected to port 1";
    } catch (const FirebirdError &error) {
        EXPECT_TRUE(error.message().contains("Unable to complete network request to host \"127.0.0.1\""))
            << error.message().toStdString();
    }
}

} // namespace
