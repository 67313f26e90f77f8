#pragma once

#include <QList>
#include <QString>

class TDados;

// The exceptions that the user triggers of the application database raise,
// with their messages, read from the catalogue when a save endpoint is
// generated: the endpoint shows a trigger's own message when its statement
// fails on one of them.
class TriggerExceptions
{
  public:
    struct Exception
    {
        QString name;
        QString message;
    };

    // Each exception once, in the order the catalogue lists them. Empty when
    // the application database is not configured. Database errors reach the
    // caller.
    static QList<Exception> read(TDados &dados);
};
