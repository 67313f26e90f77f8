/*
 * Tests FirebirdEmbeddedRoot, the private folder the embedded Firebird engine runs from. ensure()
 * must build it with owner-only permissions, a SuperClassic firebird.conf, links to the system's
 * Firebird 3.0 files, a real intl module, and lock and tmp subfolders; a second ensure() must
 * repair a damaged folder. environment() and processEnvironment() give the variables that point
 * the engine at that folder, and FirebirdEngine is expected to have set them in this process
 * already. The last test starts isql-fb with that environment to show that a second process can
 * write to a database this process holds open.
 */
#include "platform/FirebirdEmbeddedRoot.h"
#include "platform/FirebirdEngine.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "support/TemporaryDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file fails the
// contains() checks instead of stopping the test.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FirebirdEmbeddedRoot, BuildsOwnerOnlyFolderAndRepairsIt)
{
    QTemporaryDir dir;
    const FirebirdEmbeddedRoot root(dir.filePath(QStringLiteral("raiz")));
    root.ensure();

    const QString folder = root.folder();
    const QFile::Permissions permissions = QFileInfo(folder).permissions();
    // The mask holds every group and other bit; ANDed with the folder's permissions it must leave
    // nothing.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(permissions & others, QFile::Permissions());
    EXPECT_TRUE(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_TRUE(contents(folder + "/firebird.conf").contains("ServerMode = SuperClassic"));
    EXPECT_EQ(QFileInfo(folder + "/plugins.conf").symLinkTarget(), "/etc/firebird/3.0/plugins.conf");
    EXPECT_EQ(QFileInfo(folder + "/firebird.msg").symLinkTarget(),
              "/usr/lib/x86_64-linux-gnu/firebird/3.0/firebird.msg");
    const QFileInfo module(folder + "/intl/libfbintl.so");
    // The intl module has to be a regular file copied into the folder, not one more link.
    EXPECT_TRUE(module.isFile() && !module.isSymLink());
    EXPECT_TRUE(QFileInfo(root.lockFolder()).isDir());
    EXPECT_TRUE(QFileInfo(root.tempFolder()).isDir());

    // damage it the ways a crash or an old version could have left it
    QFile::remove(folder + "/plugins.conf");
    QFile::remove(folder + "/lib");
    // The lib link is replaced by a dangling link, so ensure() must re-point an existing link
    // instead of accepting any link that is present.
    QFile::link("/nowhere", folder + "/lib");
    QFile conf(folder + "/firebird.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The configuration is overwritten with a different server mode, which ensure() must replace.
    conf.write("ServerMode = Super\n");
    conf.close();
    QFile::remove(folder + "/intl/libfbintl.so");

    root.ensure();
    EXPECT_EQ(QFileInfo(folder + "/plugins.conf").symLinkTarget(), "/etc/firebird/3.0/plugins.conf");
    EXPECT_EQ(QFileInfo(folder + "/lib").symLinkTarget(), "/usr/lib/x86_64-linux-gnu/firebird/3.0/lib");
    EXPECT_TRUE(contents(folder + "/firebird.conf").contains("ServerMode = SuperClassic"));
    EXPECT_TRUE(QFileInfo(folder + "/intl/libfbintl.so").isFile());
    // No *.new entry may be left behind after the repair. QDir::System is included so that broken
    // symlinks are listed too.
    EXPECT_EQ(QDir(folder).entryList(QStringList{"*.new"}, QDir::AllEntries | QDir::System).size(), 0);
}

TEST(FirebirdEmbeddedRoot, EnvironmentNamesRootLocksAndTemporaryFiles)
{
    // The path need not exist: environment() only derives names, with FIREBIRD as the root and
    // lock and tmp below it.
    const FirebirdEmbeddedRoot root(QStringLiteral("/x/raiz"));
    const QProcessEnvironment environment = root.environment();
    EXPECT_EQ(environment.value("FIREBIRD"), "/x/raiz");
    EXPECT_EQ(environment.value("FIREBIRD_LOCK"), "/x/raiz/lock");
    EXPECT_EQ(environment.value("FIREBIRD_TMP"), "/x/raiz/tmp");
    EXPECT_EQ(root.processEnvironment().value("FIREBIRD"), "/x/raiz");
    // processEnvironment() is this process's environment plus the Firebird variables, so unrelated
    // variables such as PATH carry over unchanged.
    EXPECT_EQ(root.processEnvironment().value("PATH"), qEnvironmentVariable("PATH"));
}

TEST(FirebirdEmbeddedRoot, EngineRunsFromTheRootAndSetsTheProcessEnvironment)
{
    // Asking the engine for its root is expected to have exported FIREBIRD and FIREBIRD_LOCK into
    // this process by the time it returns.
    const QString folder = FirebirdEngine::rootFolder();
    EXPECT_EQ(folder, FirebirdEmbeddedRoot::defaultLocation());
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), folder);
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD_LOCK"), FirebirdEmbeddedRoot(folder).lockFolder());
}

// While this process holds the database open, another process started with
// the root's environment writes to it, and this process then sees the row.
TEST(FirebirdEmbeddedRoot, AnotherProcessSharesAnOpenDatabaseFile)
{
    TemporaryDatabase db;
    db.connection().executeImmediate(QStringLiteral("CREATE TABLE PARTILHA (ORIGEM VARCHAR(20))"));
    db.connection().executeImmediate(QStringLiteral("INSERT INTO PARTILHA VALUES ('designer')"));
    ASSERT_TRUE(db.connection().isOpen());

    QProcess isql;
    // isql-fb gets the same root and lock folder as this process. Without them the two processes
    // would not coordinate access to the shared file.
    isql.setProcessEnvironment(FirebirdEmbeddedRoot(FirebirdEngine::rootFolder()).processEnvironment());
    // -b makes isql stop with a nonzero exit code on the first failing statement, which the
    // exit-code check below relies on.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"),
                                           QStringLiteral("-user"), QStringLiteral("SYSDBA"), db.path()});
    ASSERT_TRUE(isql.waitForStarted(10000));
    isql.write("INSERT INTO PARTILHA VALUES ('outro processo');\nCOMMIT;\nQUIT;\n");
    // Closing the write channel gives isql end of input after the script, so it cannot wait for
    // more commands.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    EXPECT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString()
                                  << isql.readAllStandardOutput().toStdString();

    FirebirdTransaction transaction(db.connection());
    FirebirdStatement select(transaction, QStringLiteral("SELECT ORIGEM FROM PARTILHA ORDER BY ORIGEM"));
    select.execute();
    QStringList rows;
    while (select.next())
        rows.append(select.value(0).toString());
    // ORDER BY makes the expected list deterministic: the row written here comes first, the other
    // process's row second.
    EXPECT_EQ(rows, (QStringList{"designer", "outro processo"}));

    // and this process can still write after the other one
    FirebirdStatement(transaction, QStringLiteral("INSERT INTO PARTILHA VALUES ('de novo')")).execute();
    transaction.commit();
}

} // namespace
