#pragma once

#include <QString>

// PHP variable names made from repository names (tables, fields), which may
// hold characters a variable name cannot.
namespace PhpNames {

// "$" + prefix + name, every character other than a letter, digit or "_"
// written as "_".
QString variable(const QString &prefix, const QString &name);

} // namespace PhpNames
