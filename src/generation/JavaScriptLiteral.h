#pragma once

#include <QString>

// Repository texts written into JavaScript string literals of generated
// pages. A quote or line break must not end the literal, and "</script>"
// must not end the script block around it.
namespace JavaScriptLiteral {

// A single-quoted JavaScript literal, quotes included.
QString quoted(const QString &value);

} // namespace JavaScriptLiteral
