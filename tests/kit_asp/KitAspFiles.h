#pragma once

// The ASP kit's files as the tests read them, and the checks that pages and
// kit files share: where an include resolves, and page-level names declared
// twice across a page and what it includes.

#include "VbScriptSource.h"
#include "SourcePaths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>

namespace KitAspFiles {

inline QString kitFolder()
{
    return QStringLiteral(PALOMIR_TEST_SOURCE_DIR "/kit");
}

inline QString aspFolder()
{
    return kitFolder() + QStringLiteral("/asp");
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The kit's ASP files by lower-cased site path (IIS serves names without
// regard to case): the support pages of kit/asp at the site root, the filter
// widgets of kit/lib under "lib/".
inline QMap<QString, QString> kitFiles()
{
    QMap<QString, QString> files;
    for (const QFileInfo &info : QDir(aspFolder()).entryInfoList({QStringLiteral("*.asp")}, QDir::Files))
        files.insert(info.fileName().toLower(), QString::fromUtf8(readBytes(info.absoluteFilePath())));
    for (const QFileInfo &info : QDir(kitFolder() + QStringLiteral("/lib")).entryInfoList({QStringLiteral("*.asp")}, QDir::Files))
        files.insert(QStringLiteral("lib/") + info.fileName().toLower(), QString::fromUtf8(readBytes(info.absoluteFilePath())));
    return files;
}

// The site path of an include or address ("/lib/x.asp" -> "lib/x.asp").
inline QString sitePath(const QString &include)
{
    QString name = include;
    if (name.startsWith(QLatin1String("file:")))
        name = name.mid(5);
    if (name.startsWith(u'/'))
        name = name.mid(1);
    return name.toLower();
}

// Where an include or a site address resolves: a kit file, a file of the
// generated site, or nowhere ("").
inline QString resolve(const QString &include, const QMap<QString, QString> &kit, const QSet<QString> &generated)
{
    const QString name = sitePath(include);
    if (kit.contains(name))
        return QStringLiteral("kit");
    if (generated.contains(name))
        return QStringLiteral("site");
    return QString();
}

// The files the generator writes at the site root that kit pages include.
inline const QSet<QString> kGeneratedIncludes{QStringLiteral("conexao.asp")};

// Page-level names declared twice across a page and the files it includes.
inline QStringList duplicates(const QList<QPair<QString, VbScriptSource>> &parts)
{
    QHash<QString, QString> seen;
    QStringList found;
    for (const auto &part : parts) {
        for (const QString &name : part.second.globalNames()) {
            const QString key = name.toLower();
            if (seen.contains(key))
                found << QStringLiteral("%1 (%2 and %3)").arg(name, seen.value(key), part.first);
            else
                seen.insert(key, part.first);
        }
    }
    return found;
}

} // namespace KitAspFiles
