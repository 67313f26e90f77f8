#pragma once

#include <QString>
#include <QStringList>

// A generated file's text, built line by line in memory. Every line ends
// with CR LF, as the files of these sites always have.
class TextLines
{
  public:
    TextLines &operator<<(const QString &line)
    {
        m_lines << line;
        return *this;
    }
    TextLines &operator<<(const QStringList &lines)
    {
        m_lines << lines;
        return *this;
    }
    // A multi-line text (a code fragment from the repository or a template),
    // whatever its line breaks, as lines of its own.
    TextLines &addText(const QString &text);

    bool isEmpty() const { return m_lines.isEmpty(); }
    QString text() const;

  private:
    QStringList m_lines;
};
