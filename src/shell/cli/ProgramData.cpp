/*
 * Gives the path of a shipped file, searching first beside the program and then in the source
 * share folder, and returns empty otherwise.
 */
#include "shell/cli/ProgramData.h"
#include "SourcePaths.h"

#include "shell/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace ProgramData {

QString find(const QString &relative)
{
    for (const QString &root : {AppPaths::programFolder(), QStringLiteral(PALOMIR_SOURCE_SHARE)}) {
        const QString candidate = QDir(root).filePath(relative);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace ProgramData
