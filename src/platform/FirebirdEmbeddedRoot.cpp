/*
 * Builds and maintains the private Firebird root folder and gives the environment variables that
 * point the client library at it. ensure() creates the folder and its lock and tmp subfolders with
 * owner-only rights, and rewrites firebird.conf only when its bytes differ from the built-in text.
 * It then links the system's Firebird files in and copies the character-set module. Each link and
 * copy goes in through a temporary name carrying the process id followed by a rename, so two
 * processes repairing one folder at once never leave a half-written or missing entry.
 */
#include "FirebirdEmbeddedRoot.h"

#include "FirebirdError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

namespace {

const QString systemLibraryFolder = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString systemConfigFolder = QStringLiteral("/etc/firebird/3.0");

// Entry of the root -> folder of the system file it stands for.
struct Link
{
    const char *name;
    const QString &folder;
};
// A name is linked only when the system has that file (see linkSystemFiles); a missing system file
// is skipped, not an error.
const Link links[] = {
    {"plugins.conf", systemConfigFolder}, {"databases.conf", systemConfigFolder},
    {"fbtrace.conf", systemConfigFolder}, {"firebird.msg", systemLibraryFolder},
    {"plugins", systemLibraryFolder},     {"UDF", systemLibraryFolder},
    {"lib", systemLibraryFolder},
};
// The character-set module is looked up as <root>/intl/fbintl and must be a
// real file there: the engine refuses every character set but the built-in
// ones when it is reached through a symbolic link. So it is copied, and copied
// again when the system's file changes.
const char characterSetModule[] = "intl/libfbintl.so";

// placeConfiguration compares this text byte for byte with the file on disk, so any change here
// makes each existing root rewrite its firebird.conf on the next ensure().
const QByteArray configuration = "# Written by Palomir; rewritten when it differs.\n"
                                 "# SuperClassic lets several processes (the designer, the PHP preview,\n"
                                 "# isql-fb) open one database file at once through the embedded engine.\n"
                                 "ServerMode = SuperClassic\n"
                                 "# A plain path goes to the embedded engine, host:path to a server;\n"
                                 "# never to a local server behind the caller's back.\n"
                                 "Providers = Remote, Engine12\n";

// Read, write and search for the owner only, i.e. mode 0700 on the folders.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

void makeFolder(const QString &path)
{
    // mkpath succeeds when the folder already exists, so this can be repeated; the permissions are
    // set again each time, narrowing a folder whose rights were widened.
    if (!QDir().mkpath(path) || !QFile::setPermissions(path, ownerOnly))
        throw FirebirdError(QStringLiteral("Não foi possível criar a pasta %1").arg(path));
}

// Replaces the entry atomically, so a process reading the folder at the same
// time sees either the old or the new entry, never none.
void placeLink(const QString &linkPath, const QString &target)
{
    const QFileInfo current(linkPath);
    // A link already pointing at the right target is left untouched, so a repeated ensure() writes
    // nothing.
    if (current.isSymLink() && current.symLinkTarget() == target)
        return;
    // The process id keeps two processes off the same temporary entry; e.g. pid 4242 gives
    // plugins.conf.4242.new.
    const QString temporary = linkPath + QStringLiteral(".%1.new").arg(::getpid());
    // A leftover from an earlier run with the same pid would make QFile::link fail.
    QFile::remove(temporary);
    // std::rename replaces an existing destination in one step, whereas QFile::rename refuses when
    // the destination exists.
    if (!QFile::link(target, temporary) ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(linkPath).constData()) != 0) {
        QFile::remove(temporary);
        throw FirebirdError(QStringLiteral("Não foi possível criar o vínculo %1").arg(linkPath));
    }
}

void placeCopy(const QString &path, const QString &source)
{
    const QFileInfo current(path);
    const QFileInfo original(source);
    // Same size and modification time count as up to date. The copy is stamped with the source's
    // time below precisely so that this test matches on the next run. A symbolic link left in
    // place always forces a real copy.
    if (current.exists() && !current.isSymLink() && current.size() == original.size() &&
        current.lastModified() == original.lastModified())
        return;
    const QString temporary = path + QStringLiteral(".%1.new").arg(::getpid());
    QFile::remove(temporary);
    bool copied = QFile::copy(source, temporary);
    if (copied) {
        QFile copy(temporary);
        // QFile::copy gives the copy the current time; the source's time is set on it afterwards,
        // and a failure there counts as a failed copy.
        copied = copy.open(QIODevice::ReadWrite) &&
                 copy.setFileTime(original.lastModified(), QFileDevice::FileModificationTime);
    }
    if (!copied ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        throw FirebirdError(QStringLiteral("Não foi possível copiar %1").arg(source));
    }
}

void placeConfiguration(const QString &path)
{
    QFile existing(path);
    // A file that cannot be read, or that differs in any byte, is rewritten.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == configuration)
        return;
    // QSaveFile writes to a temporary file and renames it on commit(), so a reader never sees a
    // half-written configuration.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration) != configuration.size() ||
        !file.commit())
        throw FirebirdError(QStringLiteral("Não foi possível gravar %1").arg(path));
}

} // namespace

QString FirebirdEmbeddedRoot::defaultLocation()
{
    const QString overridden = qEnvironmentVariable("PALOMIR_FIREBIRD_ROOT");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // An empty XDG_CACHE_HOME counts as unset, and .cache under the home folder is used instead.
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/palomir/firebird-root");
}

FirebirdEmbeddedRoot::FirebirdEmbeddedRoot(const QString &folder) : m_folder(folder) {}

QString FirebirdEmbeddedRoot::lockFolder() const
{
    return m_folder + QStringLiteral("/lock");
}

QString FirebirdEmbeddedRoot::tempFolder() const
{
    return m_folder + QStringLiteral("/tmp");
}

void FirebirdEmbeddedRoot::ensure() const
{
    // Each step throws FirebirdError on failure and leaves what was already done in place, which
    // the next ensure() completes.
    makeFolder(m_folder);
    makeFolder(lockFolder());
    makeFolder(tempFolder());
    placeConfiguration(m_folder + QStringLiteral("/firebird.conf"));
    linkSystemFiles(m_folder);
}

void FirebirdEmbeddedRoot::linkSystemFiles(const QString &folder)
{
    // Entries whose system file is absent are skipped, so a system without UDF, for example, still
    // yields a working root.
    for (const Link &link : links) {
        const QString name = QString::fromLatin1(link.name);
        const QString target = link.folder + u'/' + name;
        if (QFileInfo::exists(target))
            placeLink(folder + u'/' + name, target);
    }
    const QString module = QString::fromLatin1(characterSetModule);
    const QString source = systemLibraryFolder + u'/' + module;
    if (QFileInfo::exists(source)) {
        const QString intl = folder + QStringLiteral("/intl");
        // If intl were a link into the system folder, the copy would land there; it is removed so
        // that makeFolder creates a real folder.
        if (QFileInfo(intl).isSymLink())
            QFile::remove(intl); // left by an earlier layout
        makeFolder(intl);
        placeCopy(folder + u'/' + module, source);
    }
}

QProcessEnvironment FirebirdEmbeddedRoot::environment() const
{
    // Starts empty, so it holds only the three variables and can be merged into another
    // environment with insert().
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("FIREBIRD"), m_folder);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder());
    environment.insert(QStringLiteral("FIREBIRD_TMP"), tempFolder());
    return environment;
}

QProcessEnvironment FirebirdEmbeddedRoot::processEnvironment() const
{
    QProcessEnvironment result = QProcessEnvironment::systemEnvironment();
    // insert() replaces variables of the same name, so a FIREBIRD inherited from the caller is
    // overridden.
    result.insert(environment());
    return result;
}

void FirebirdEmbeddedRoot::applyToProcess() const
{
    const QProcessEnvironment variables = environment();
    // QFile::encodeName gives the path in the local 8-bit encoding the C environment expects; the
    // variable names are plain ASCII, hence toLatin1.
    for (const QString &name : variables.keys())
        qputenv(name.toLatin1().constData(), QFile::encodeName(variables.value(name)));
}
