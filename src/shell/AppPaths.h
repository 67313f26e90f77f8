#pragma once

#include <QString>
#include <QStringList>

// Where the designer's own files live on Linux.
//
// Hand-written settings (config.ini, user.ini) are looked for beside the
// program first, where a Windows installation keeps them and where a copied
// or portable installation carries them, then in the per-user configuration
// folder $XDG_CONFIG_HOME/palomir (normally ~/.config/palomir), the place for
// a program installed system-wide. The first one found is the one read;
// file names are matched exactly (lower case).
//
// What the designer itself keeps for a user (the default repository
// PROJETOS.FDB and the workspace memory ULTIMAENTRADA.TXT) lives in
// $XDG_DATA_HOME/palomir (normally ~/.local/share/palomir): not in the current
// folder, which may be anywhere and shared, since the workspace memory holds
// database passwords.
namespace AppPaths {

QString programFolder();
QString userConfigFolder();
QString userDataFolder();

// The places a settings file is looked for, in order.
QStringList settingsFileCandidates(const QString &fileName);
// The first candidate that exists; empty when there is none.
QString findSettingsFile(const QString &fileName);

QString defaultRepositoryPath();
QString workspaceMemoryPath();

} // namespace AppPaths
