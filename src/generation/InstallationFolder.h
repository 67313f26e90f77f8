#pragma once

#include <QString>
#include <QStringList>

// The installation folder: where the site kit lives that the support-file
// writers copy into every generated site (asset folders, support pages,
// figures). An installed program carries it beside itself, either in its own
// folder or in a "kit" folder next to it. A program run from the build tree
// assembles the source tree's kit/ (kit/assemble.sh: the kit's files plus the
// web assets from kit/node_modules) into the user's data folder, again only
// when the kit changed since.
namespace InstallationFolder {

// True when the folder holds an assembled kit (support pages and Bootstrap).
bool holdsKit(const QString &folder);

// The folder to copy from; empty, with the reason in *error, when there is
// none and none can be assembled.
QString locate(QString *error = nullptr);

// Runs kit/assemble.sh of the source kit into destination. withPackages
// false leaves out the npm asset folders (quicker; enough for tests that do
// not load them).
bool assemble(const QString &kitSource, const QString &destination, bool withPackages,
              QString *error = nullptr);

// Paths listed in the kit's extras.txt (files and, ending in "/", folders
// that generated pages use besides the standard set), relative to the
// installation folder. Comment lines, blank lines and any path that is
// absolute or climbs out of the folder are left out.
QStringList extras(const QString &installationFolder);

} // namespace InstallationFolder
