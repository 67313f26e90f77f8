#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <ibase.h>

#include <cstring>

// Values in the byte buffers of Firebird's messages: read and written
// unaligned, in the engine's own date and time encodings.
namespace FirebirdMessage {

template <typename T> T load(const unsigned char *data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T> void store(unsigned char *data, T value)
{
    std::memcpy(data, &value, sizeof value);
}

// Throws FirebirdError for a year outside 1-9999.
ISC_DATE encodeDate(const QDate &date);
ISC_TIME encodeTime(const QTime &time);
// The moment's date and time as given (Firebird keeps no time zone).
ISC_TIMESTAMP encodeTimestamp(const QDateTime &moment);

} // namespace FirebirdMessage
