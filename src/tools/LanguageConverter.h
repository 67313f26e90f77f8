#pragma once

#include <QList>
#include <QString>

class RowSet;

// The word-substitution converter between programming languages: every rule
// of the source language, oldest first, rewrites each line of the text, and
// statement lines are closed with a semicolon.
namespace LanguageConverter {

struct Rule
{
    QString palavraO; // the word or fragment to find (case does not matter)
    QString palavraD; // its replacement, as written
};

// Up to eight occurrences of a rule's word are replaced in one line; a
// replacement holding the word is found again by the next pass. Without
// rules the text comes back unchanged. A rule with an empty word changes
// nothing (it would otherwise prepend its replacement eight times).
QString convert(const QString &source, const QList<Rule> &rules);

// A non-empty trimmed line that does not end with ";" and holds none of the
// block or markup fragments ("if ", "{", "<html>", ...).
bool needsSemicolon(const QString &line);

// The rules of the current `DefLinguagem` rows (the rule set of the current
// source language), in the row set's order.
QList<Rule> rules(RowSet &defLinguagem);

} // namespace LanguageConverter
