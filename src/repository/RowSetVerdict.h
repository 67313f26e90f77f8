#pragma once

#include <QString>

// What an editing rule says about a change it was asked to look at. A refusal
// carries the message the row set shows once before it stops the operation
// silently; a notice is shown and the operation goes on.
class RowSetVerdict
{
  public:
    static RowSetVerdict allow() { return RowSetVerdict(Kind::Allow, {}); }
    static RowSetVerdict notice(const QString &message) { return RowSetVerdict(Kind::Allow, message); }
    static RowSetVerdict refuse(const QString &message) { return RowSetVerdict(Kind::Refuse, message); }
    // Refuses and also drops the whole pending edit or insert of the row.
    static RowSetVerdict refuseAndCancel(const QString &message)
    {
        return RowSetVerdict(Kind::RefuseAndCancel, message);
    }

    bool isRefusal() const { return m_kind != Kind::Allow; }
    bool cancelsEdit() const { return m_kind == Kind::RefuseAndCancel; }
    // Empty when there is nothing to show.
    QString message() const { return m_message; }

  private:
    enum class Kind { Allow, Refuse, RefuseAndCancel };
    RowSetVerdict(Kind kind, const QString &message) : m_kind(kind), m_message(message) {}

    Kind m_kind;
    QString m_message;
};
