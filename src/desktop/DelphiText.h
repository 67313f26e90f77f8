#pragma once

#include <QString>
#include <QStringList>

// Texts of the repository written into the generated Delphi sources.
namespace DelphiText {

// A Pascal string literal for a .dfm: quotes doubled, characters outside
// ASCII as #nnn (code in the ANSI code page), as the form streamer writes them.
QString dfmString(const QString &text);

// A Pascal string literal for a .pas source: quotes doubled; line breaks,
// which cannot stand inside a literal, as #13#10.
QString pasString(const QString &text);

// A TStrings property of a .dfm ("Items.Strings = (", one literal a line, ")").
QStringList dfmStrings(const QString &property, const QStringList &values, const QString &indent);

// The lines of a repository text, without blank ones.
QStringList lines(const QString &text);

} // namespace DelphiText
