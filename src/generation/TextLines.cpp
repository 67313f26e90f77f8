/*
 * Lines are kept in a list and joined with CR LF, with one more CR LF at the end; addText splits a
 * text after normalising its breaks.
 */
#include "generation/TextLines.h"

TextLines &TextLines::addText(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (normalised.endsWith(u'\n'))
        normalised.chop(1);
    m_lines << normalised.split(u'\n');
    return *this;
}

QString TextLines::text() const
{
    if (m_lines.isEmpty())
        return QString();
    return m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
