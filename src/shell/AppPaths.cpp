/*
 * Computes where the designer's files live, from the program folder and Qt's per-user
 * configuration and data locations with a palomir subfolder added. It only builds paths and
 * creates nothing.
 */
#include "shell/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Workstation.h"

namespace AppPaths {

namespace {

const QString kProgramFolderName = QStringLiteral("palomir");

} // namespace

QString programFolder()
{
    return Workstation::programFolder();
}

QString userConfigFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kProgramFolderName);
}

QString userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(kProgramFolderName);
}

QStringList settingsFileCandidates(const QString &fileName)
{
    // The order decides which file wins: one beside the program hides a per-user copy.
    return {QDir(programFolder()).filePath(fileName), QDir(userConfigFolder()).filePath(fileName)};
}

QString findSettingsFile(const QString &fileName)
{
    for (const QString &candidate : settingsFileCandidates(fileName)) {
        // Any existing entry with that name counts, a folder included.
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString defaultRepositoryPath()
{
    // Only the path; neither the folder nor the file is created here.
    return QDir(userDataFolder()).filePath(QStringLiteral("PROJETOS.FDB"));
}

QString workspaceMemoryPath()
{
    return QDir(userDataFolder()).filePath(QStringLiteral("ULTIMAENTRADA.TXT"));
}

} // namespace AppPaths
