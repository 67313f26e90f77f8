#pragma once

#include <QString>
#include <QStringList>

// Repository texts written into generated code as PHP single-quoted
// literals (the form's descriptors, names and statements) and as HTML text,
// and the indenting of generated lines.
// A quote or backslash in a caption must neither end the literal nor be
// read as code.
namespace CodeText {

// 'text' with \ and ' escaped: PHP reads back exactly the text.
QString php(const QString &text);
// Text for HTML content and quoted attribute values.
QString html(const QString &text);
// Lines of generated code moved right by indent.
QStringList indented(const QStringList &lines, const QString &indent);

} // namespace CodeText
