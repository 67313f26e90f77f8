#pragma once

#include <QString>

// Read-only files the program ships with (the demo database script, the
// site tables script): looked for beside the program, where an installed copy
// keeps them in the source tree's layout (share/demo/, kit/sql/), then in the
// source tree the program was built from.
namespace ProgramData {

// The file's path; empty when it is in neither place.
QString find(const QString &relative);

} // namespace ProgramData
