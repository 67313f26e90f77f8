#pragma once

#include <QString>

// Tells code from the rest in Firebird SQL text (layer-internal): string
// literals ('it''s', q'{...}' and the other q-quote delimiters), quoted
// identifiers ("Name") and comments (-- to the end of the line, /* ... */).
// Used wherever the layer looks for something in SQL text — parameter
// markers, statement terminators — that must not be found inside those.
class FirebirdSqlScanner
{
  public:
    enum class Kind { Code, Literal, QuotedIdentifier, LineComment, BlockComment };
    struct Span
    {
        Kind kind;
        qsizetype end;   // one past the span's last character
        bool terminated; // false when the text ended inside it
    };

    // The span that starts at position: a literal, identifier or comment
    // to its end, or a single character of code.
    static Span at(const QString &text, qsizetype position);

    static bool isIdentifierCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
};
