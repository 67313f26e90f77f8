#pragma once

#include <QByteArray>
#include <QString>

// What a reply of the model service's chat or generate call carries, read
// with a JSON reader: a single object, or the newline-delimited objects of a
// streamed answer, whose pieces are joined in order.
struct ChatReply
{
    enum class Kind {
        Message,   // "message"."content" (chat)
        Response,  // "response" (generate)
        Error,     // "error": the service's own complaint
        NotJson,   // not JSON at all
        NotObject, // JSON, but not an object
        Missing,   // an object without any of the members above
    };

    Kind kind = Kind::Missing;
    QString text; // the answer, or the service's error text

    static ChatReply read(const QByteArray &reply);
};
