#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The program's own settings (window layout, recent projects): the INI file
// at path, or the desktop's settings store for the program when path is empty.
namespace ProgramSettings {

std::unique_ptr<QSettings> open(const QString &path);

} // namespace ProgramSettings
