#pragma once

#include <QString>

// Repository texts written into generated code as PHP single-quoted
// literals (the form's descriptors, names and statements) and as HTML text.
// A quote or backslash in a caption must neither end the literal nor be
// read as code.
namespace CodeText {

// 'text' with \ and ' escaped: PHP reads back exactly the text.
QString php(const QString &text);
// Text for HTML content and quoted attribute values.
QString html(const QString &text);

} // namespace CodeText
