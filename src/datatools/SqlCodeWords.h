#pragma once

#include <QList>
#include <QString>

// The words of SQL text that are code: identifiers, key words and quoted
// names outside string literals and comments, each with its depth of
// parentheses. How the data tools look at a statement's text without being
// fooled by 'WHERE' in a literal or "GEN_ID" as a quoted column name.
namespace SqlCodeWords {

struct Word
{
    QString text; // as written; a quoted name without its quotes
    int depth = 0;
    bool quoted = false;

    // The name the catalogue keeps: upper case unless quoted.
    QString catalogueName() const { return quoted ? text : text.toUpper(); }
};

QList<Word> words(const QString &sql);

} // namespace SqlCodeWords
