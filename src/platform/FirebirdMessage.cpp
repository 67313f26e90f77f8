/*
 * Converts Qt dates and times into Firebird's message encodings. Dates go through the client's
 * IUtil, so the first date converted also starts the engine.
 */
#include "FirebirdMessage.h"

#include "FirebirdEngine.h"
#include "FirebirdError.h"

#include <firebird/Interface.h>

namespace FirebirdMessage {

ISC_DATE encodeDate(const QDate &date)
{
    if (date.year() < 1 || date.year() > 9999)
        throw FirebirdError(QStringLiteral("Data fora do intervalo aceito pelo Firebird: %1")
                                .arg(date.toString(Qt::ISODate)));
    return FirebirdEngine::instance().util()->encodeDate(static_cast<unsigned>(date.year()),
                                                         static_cast<unsigned>(date.month()),
                                                         static_cast<unsigned>(date.day()));
}

ISC_TIME encodeTime(const QTime &time)
{
    // Firebird counts time in units of 100 microseconds, ten per millisecond: 12:00:00.500 is
    // 43200500 ms, stored as 432005000.
    return static_cast<ISC_TIME>(time.msecsSinceStartOfDay()) * 10;
}

ISC_TIMESTAMP encodeTimestamp(const QDateTime &moment)
{
    ISC_TIMESTAMP stamp;
    stamp.timestamp_date = encodeDate(moment.date());
    stamp.timestamp_time = encodeTime(moment.time());
    return stamp;
}

} // namespace FirebirdMessage
