#pragma once

#include <QString>
#include <QStringList>

// Table and column names that generated pages write into the text of their
// SQL statements. Only the generator puts names there, never a request; and
// only plain Firebird identifiers (a letter, then letters, digits, _ or $),
// so that no repository value can change the statement or break the PHP or
// VBScript literal it is written in.
class GeneratedSqlNames
{
  public:
    // Notes the name; an empty name or one that is not a plain identifier
    // makes the set invalid.
    void require(const QString &name, const QString &what);
    // As require, for a name that also becomes part of an identifier of the
    // generated program (VB.NET, Object Pascal), where "$" is not allowed.
    void requireForCode(const QString &name, const QString &what);
    bool valid() const { return m_refused.isEmpty(); }
    // The message for the user, naming every refused name.
    QString message() const;

  private:
    void refuse(const QString &name, const QString &what);

    QStringList m_refused;
};
