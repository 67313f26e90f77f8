/*
 * Pulls a statement out of a model's free text by the positions of its fences, and lists the lines
 * that begin like SQL commands; neither function parses SQL.
 */
#include "datatools/SqlExtraction.h"

namespace SqlExtraction {

namespace {
const QString fence = QStringLiteral("```");
}

QString ExtrairSQL(const QString &text)
{
    // Any SELECT, even inside a word or a comment, together with the absence of a fence, returns
    // the whole answer trimmed.
    if (text.toUpper().contains(QLatin1String("SELECT")) && !text.contains(fence))
        return text.trimmed();

    // Positions below count from 0; the taken piece ends four characters
    // before the last backtick: the closing fence and the line break before it.
    qsizetype start = 0;
    const qsizetype sqlFence = text.toLower().indexOf(fence + QStringLiteral("sql"));
    if (sqlFence >= 0) {
        // Seven skips the six characters of the fence and its tag plus the line break after them.
        // For ```sql\nSELECT 1\n``` the start is 7 and the last backtick 18, so eight characters,
        // SELECT 1, are taken.
        start = sqlFence + 7;
    } else {
        const qsizetype plainFence = text.indexOf(fence);
        if (plainFence >= 0)
            start = plainFence + 3;
    }
    const qsizetype lastBacktick = text.lastIndexOf(u'`');
    QString piece;
    // When no backtick follows start, everything from start to the end is taken.
    if (start < lastBacktick)
        piece = text.mid(start, qMax<qsizetype>(0, lastBacktick - 3 - start));
    else
        piece = text.mid(start);

    QStringList lines = piece.trimmed().split(u'\n');
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines.join(u'\n').trimmed();
}

QStringList ListarSQL(const QString &text)
{
    QStringList lines{QStringLiteral("--- SQL ENCONTRADO ---")};
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        const QString upper = trimmed.toUpper();
        for (const char *word : {"SELECT", "INSERT", "UPDATE", "DELETE", "CREATE"}) {
            if (upper.startsWith(QLatin1String(word))) {
                lines.append(trimmed);
                break;
            }
        }
    }
    lines.append(QString(21, u'-'));
    return lines;
}

} // namespace SqlExtraction
