/*
 * Converts text by word substitution. rules reads PALAVRAO/PALAVRAD pairs from the DefLinguagem
 * row set. convert applies each rule in turn to every line. After every rule, each line is checked
 * with needsSemicolon and gets a ";" when that says so.
 */
#include "tools/LanguageConverter.h"

#include "repository/RowSet.h"

#include <QStringList>

namespace LanguageConverter {

namespace {

// This caps the replacements per rule per line, so a replacement holding its own word cannot loop
// forever.
constexpr int passesPerLine = 8;

// Each pass searches from the start of the line, ignoring case, and splices the replacement in.
// Example: word "ECHO", replacement "print", line "echo echo" gives "print echo", then "print
// print", and the third pass finds nothing.
QString applyRule(QString line, const QString &word, const QString &replacement)
{
    for (int pass = 0; pass < passesPerLine; ++pass) {
        const qsizetype at = line.indexOf(word, 0, Qt::CaseInsensitive);
        if (at < 0)
            break;
        line = line.left(at) + replacement + line.mid(at + word.size());
    }
    return line;
}

} // namespace

bool needsSemicolon(const QString &line)
{
    // Fragments are matched anywhere in the trimmed line, with case. So "for" also exempts a line
    // holding "format", while "<br>" is not exempted by "<BR>".
    static const QStringList noSemicolon{
        QStringLiteral("<?php"),   QStringLiteral("if "),      QStringLiteral("else"),
        QStringLiteral("{"),       QStringLiteral("}"),        QStringLiteral("<html>"),
        QStringLiteral("<head>"),  QStringLiteral("while"),    QStringLiteral("for"),
        QStringLiteral("function"), QStringLiteral("<tr>"),    QStringLiteral("</tr>"),
        QStringLiteral("</td>"),   QStringLiteral("<table>"),  QStringLiteral("</table>"),
        QStringLiteral("</body>"), QStringLiteral("</html>"),  QStringLiteral("</script>"),
        QStringLiteral("</style>"), QStringLiteral("<BR>"),    QStringLiteral("<body>"),
        QStringLiteral("<H1>"),    QStringLiteral("</head>"),  QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral(".css\">")};
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(u';'))
        return false;
    for (const QString &fragment : noSemicolon) {
        if (trimmed.contains(fragment))
            return false;
    }
    return true;
}

QString convert(const QString &source, const QList<Rule> &rules)
{
    // Splitting on \n and dropping a trailing \r means CRLF input comes back joined with plain \n.
    QStringList lines = source.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    for (const Rule &rule : rules) {
        // The search ignores case anyway. A rule whose word is empty is skipped entirely, so it
        // adds no semicolons either.
        const QString word = rule.palavraO.toUpper();
        if (word.isEmpty())
            continue;
        for (QString &line : lines) {
            line = applyRule(line, word, rule.palavraD);
            // This check runs after every non-empty rule, on every line, even lines the rule left
            // alone. A line ending in ";" gets no second one, so "x = 1" becomes "x = 1;" once.
            if (needsSemicolon(line))
                line += u';';
        }
    }
    return lines.join(u'\n');
}

QList<Rule> rules(RowSet &defLinguagem)
{
    QList<Rule> found;
    if (!defLinguagem.isOpen())
        return found;
    // All rows are fetched before rowCount is used for the loop.
    defLinguagem.fetchAll();
    for (int row = 0; row < defLinguagem.rowCount(); ++row)
        found.append({defLinguagem.valueAt(row, QStringLiteral("PALAVRAO")).toString(),
                      defLinguagem.valueAt(row, QStringLiteral("PALAVRAD")).toString()});
    return found;
}

} // namespace LanguageConverter
