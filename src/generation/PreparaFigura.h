#pragma once

#include <QString>

// Makes sure the project's figure folder exists (R/subFolder, or R/figuras
// without one; created with its parents) and, when the figure is not there
// yet, copies it from the source folder (or the installation folder's
// "figuras") when that has it. A folder that cannot be created throws
// GenerationError with the file system's reason; a figure missing at the
// source is not an error.
void PreparaFigura(const QString &projectFolder, const QString &installationFolder, const QString &fileName,
                   const QString &sourceFolder, const QString &subFolder);
