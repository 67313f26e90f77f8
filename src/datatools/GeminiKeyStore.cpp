/*
 * Keeps the remembered Gemini key in one file. load prefers the file over GEMINI_API_KEY. save
 * writes through QSaveFile, so a half-written key never replaces the old file.
 */
#include "datatools/GeminiKeyStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

GeminiKeyStore::GeminiKeyStore()
    : m_path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
             QStringLiteral("/palomir/gemini.key"))
{
}

QString GeminiKeyStore::load() const
{
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        const QString key = QString::fromUtf8(file.readAll()).trimmed();
        // A whitespace-only file counts as no key and falls back to the environment.
        if (!key.isEmpty())
            return key;
    }
    return qEnvironmentVariable("GEMINI_API_KEY").trimmed();
}

bool GeminiKeyStore::save(const QString &key) const
{
    // The parent folder is created first; failure returns false.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only before a byte of the key is written.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(key.trimmed().toUtf8());
    // QSaveFile's commit replaces the file with its temporary copy, so the owner-only permissions
    // are set again on the final path.
    return file.commit() && QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void GeminiKeyStore::forget() const
{
    QFile::remove(m_path);
}

bool GeminiKeyStore::remembers() const
{
    return QFileInfo::exists(m_path);
}
