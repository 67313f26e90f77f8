#pragma once

#include <QString>

#include "platform/FieldTypes.h"

// The small routines the generators and the design tools share. None of them
// keeps state between calls.

// Every occurrence of search replaced by replacement, case-sensitive. After
// each replacement the search starts again from the front, so an occurrence
// formed by the replacement together with the text around it is replaced too
// ("abb", "ab" -> "a" gives "a"). A replacement that contains the search
// text would make that endless; it gets one left-to-right pass instead.
// An empty search text leaves the text unchanged.
QString SubstituiTexto(const QString &text, const QString &search, const QString &replacement);

// Meant for a one-character search text: every occurrence replaced, one
// character removed per match whatever the search text's length, at most
// (length of the text + 1) replacements, so a replacement that contains the
// character still ends.
QString SubstituiCaracter(const QString &text, const QString &search, const QString &replacement);

// Exactly width characters: cut, or filled with blanks on the right.
QString CompletaEspacos(const QString &text, int width);

// Accented Latin-1 vowels, Ç and Ñ lose their accents, apostrophes become
// blanks; every other character stays.
QString RemoveAcentos(const QString &text);
