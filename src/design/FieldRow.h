#pragma once

#include <QString>
#include <QVariant>

class RowSet;

// The field row a builder is filling in: the current row of `Campos`, in
// insert or edit state. Every value goes through the row set, so the
// repository's column checks see it. When a check refuses (its message has
// been shown once), set() throws Refused and the builder stops silently.
class FieldRow
{
  public:
    struct Refused
    {
    };

    explicit FieldRow(RowSet &campos) : m_campos(campos) {}

    void set(const QString &column, const QVariant &value);
    QVariant value(const QString &column) const;
    QString text(const QString &column) const;
    // Null or the empty text.
    bool isEmpty(const QString &column) const;

    QString campo() const { return text(QStringLiteral("CAMPO")); }

  private:
    RowSet &m_campos;
};
