#pragma once

#include <QString>

// Values from the repository written into string literals of generated code.
// A quote, backslash or dollar sign in a password or path must neither end
// the literal nor be read as code.
namespace ScriptLiteral {

// A PHP double-quoted literal, quotes included: \ " $ escaped, control
// characters as escapes.
QString php(const QString &value);

// The inside of a VBScript string literal: every " doubled.
QString vbInside(const QString &value);

} // namespace ScriptLiteral
