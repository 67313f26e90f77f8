/*
 * Opens the program's settings: with an empty path, the platform's native store under the
 * program's fixed organisation and application name, otherwise the INI file at path.
 */
#include "shell/ProgramSettings.h"

namespace ProgramSettings {

std::unique_ptr<QSettings> open(const QString &path)
{
    return path.isEmpty() ? std::make_unique<QSettings>(QStringLiteral("Palomir"), QStringLiteral("Palomir"))
                          : std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace ProgramSettings
