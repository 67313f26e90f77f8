/*
 * Finds or prepares the folder the site kit is copied from. locate() first accepts a kit already
 * assembled beside the program. Otherwise it assembles the source tree's kit into the user's data
 * folder. A stamp file there records sourceVersion() at assembly time, so the kit is rebuilt only
 * when that version string differs. extras() reads the kit's list of extra paths and keeps only
 * relative paths that stay inside the folder.
 */
#include "generation/InstallationFolder.h"
#include "SourcePaths.h"

#include "platform/TextFile.h"
#include "shell/AppPaths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace InstallationFolder {

namespace {

// Written into the assembled folder only after assemble() succeeds, so a failed or interrupted
// assembly leaves no stamp and is redone on the next call.
const QString kStampName = QStringLiteral(".palomir-kit-stamp");

QString sourceKit()
{
    return QDir(QStringLiteral(PALOMIR_SOURCE_SHARE)).filePath(QStringLiteral("kit"));
}

// What the assembled copy was made from: the newest change among the kit's
// own files and the npm install stamp.
QString sourceVersion(const QString &kit)
{
    // Installed packages and tests are skipped in this walk; package changes are tracked by the
    // npm stamp alone. For example, a newest file at 5000 ms with no stamp gives "5000 0".
    qint64 newest = 0;
    QDirIterator it(kit, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(kit).relativeFilePath(path);
        if (relative.startsWith(QLatin1String("node_modules/")) ||
            relative.startsWith(QLatin1String("tests/")))
            continue;
        newest = qMax(newest, it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    const QFileInfo npmStamp(QDir(kit).filePath(QStringLiteral("node_modules/.palomir-stamp")));
    const qint64 packages = npmStamp.exists() ? npmStamp.lastModified().toMSecsSinceEpoch() : 0;
    return QStringLiteral("%1 %2").arg(newest).arg(packages);
}

} // namespace

// Both the support page and the Bootstrap folder must exist, so an empty or half-copied folder is
// not taken for a kit.
bool holdsKit(const QString &folder)
{
    const QDir dir(folder);
    return QFileInfo(dir.filePath(QStringLiteral("loginx.php"))).isFile() &&
           QFileInfo(dir.filePath(QStringLiteral("bootstrap-5.1.3-dist"))).isDir();
}

bool assemble(const QString &kitSource, const QString &destination, bool withPackages, QString *error)
{
    QStringList arguments;
    if (!withPackages)
        arguments << QStringLiteral("--sem-pacotes");
    arguments << destination;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QDir(kitSource).filePath(QStringLiteral("assemble.sh")), arguments);
    // The script gets up to 300000 ms (five minutes). Channels are merged so that readAll()
    // returns its combined output as the error text.
    const bool finished = process.waitForFinished(300000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("Não foi possível montar o kit do site: %1")
                         .arg(QString::fromUtf8(process.readAll()).trimmed());
        return false;
    }
    // The list of extra files belongs with the files it names.
    const QString extrasSource = QDir(kitSource).filePath(QStringLiteral("extras.txt"));
    const QString extrasTarget = QDir(destination).filePath(QStringLiteral("extras.txt"));
    // An extras.txt already present in the destination is left as it is, whether the script wrote
    // it or not.
    if (QFileInfo::exists(extrasSource) && !QFileInfo::exists(extrasTarget))
        QFile::copy(extrasSource, extrasTarget);
    return true;
}

QString locate(QString *error)
{
    const QString program = AppPaths::programFolder();
    // The program's own folder is tried before its "kit" subfolder, and the first folder that
    // holds a kit wins.
    for (const QString &candidate : {program, QDir(program).filePath(QStringLiteral("kit"))}) {
        if (holdsKit(candidate))
            return QDir(candidate).absolutePath();
    }
    const QString kit = sourceKit();
    if (!QFileInfo(QDir(kit).filePath(QStringLiteral("assemble.sh"))).isFile()) {
        if (error)
            *error = QStringLiteral("Pasta de instalação do kit do site não encontrada");
        return QString();
    }
    const QString destination = QDir(AppPaths::userDataFolder()).filePath(QStringLiteral("kit"));
    const QString version = sourceVersion(kit);
    const QString stampPath = QDir(destination).filePath(kStampName);
    const std::optional<QString> stamp = TextFile::read(stampPath);
    // Reuse needs three things at once: a complete kit, a readable stamp, and a stamp equal to the
    // current version. If any one is missing, the kit is rebuilt.
    if (holdsKit(destination) && stamp && stamp->trimmed() == version)
        return destination;
    // Clearing the folder first keeps files dropped from the source kit from surviving into the
    // new copy.
    QDir(destination).removeRecursively();
    if (!assemble(kit, destination, true, error))
        return QString();
    TextFile::write(stampPath, version, TextEncoding::Encoding::Utf8);
    return destination;
}

// Lines are trimmed, so Windows line ends and indentation do no harm. "assets/" is kept, while
// "/etc/x", "a\b" and "a/../b" are each skipped.
QStringList extras(const QString &installationFolder)
{
    const std::optional<QString> text =
        TextFile::read(QDir(installationFolder).filePath(QStringLiteral("extras.txt")));
    if (!text)
        return {};
    QStringList paths;
    for (QString line : text->split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (QDir::isAbsolutePath(line) || line.contains(u'\\') ||
            line.split(u'/').contains(QStringLiteral("..")))
            continue;
        paths << line;
    }
    return paths;
}

} // namespace InstallationFolder
