/*
 * Turns the raw bytes of a model service reply into a kind and a text. A reply that parses as one
 * JSON document is read directly. Otherwise each non-blank line is parsed as its own object, and
 * the readable pieces are concatenated in order. readObject picks each object's kind with a fixed
 * priority: error first, then message content, then response.
 */
#include "datatools/ChatReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace {

ChatReply readObject(const QJsonObject &object)
{
    // "error" wins even when the object also carries a message; going through QVariant lets a
    // non-string error value still yield text.
    if (object.contains(QLatin1String("error")))
        return {ChatReply::Kind::Error, object.value(QLatin1String("error")).toVariant().toString()};
    const QJsonValue message = object.value(QLatin1String("message"));
    if (message.isObject())
        return {ChatReply::Kind::Message, message.toObject().value(QLatin1String("content")).toString()};
    const QJsonValue response = object.value(QLatin1String("response"));
    if (response.isString())
        return {ChatReply::Kind::Response, response.toString()};
    return {ChatReply::Kind::Missing, {}};
}

} // namespace

ChatReply ChatReply::read(const QByteArray &reply)
{
    QJsonParseError error{};
    const QJsonDocument whole = QJsonDocument::fromJson(reply, &error);
    if (error.error == QJsonParseError::NoError) {
        if (!whole.isObject())
            return {Kind::NotObject, {}};
        return readObject(whole.object());
    }

    // A streamed answer: one object per line, the last one with "done".
    QList<QJsonObject> pieces;
    // A streamed reply fails the whole-document parse, so each line is parsed alone; one bad line
    // makes the whole reply NotJson.
    for (const QByteArray &line : reply.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonDocument piece = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !piece.isObject())
            return {Kind::NotJson, {}};
        pieces.append(piece.object());
    }
    // A reply of only blank lines parses to no pieces and counts as NotJson.
    if (pieces.isEmpty())
        return {Kind::NotJson, {}};
    // Pieces with no known member, such as a closing "done" object, are skipped. The kind is that
    // of the last readable piece, and an error in any piece ends the loop. For example, chat
    // pieces "Ol" and "á" give Message "Olá"; if every piece is Missing, the result stays Missing.
    ChatReply joined{Kind::Missing, {}};
    for (const QJsonObject &object : pieces) {
        const ChatReply part = readObject(object);
        if (part.kind == Kind::Error)
            return part;
        if (part.kind == Kind::Missing)
            continue;
        joined.kind = part.kind;
        joined.text += part.text;
    }
    return joined;
}
