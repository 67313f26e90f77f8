/*
 * Builds a per-column plan that writes each row of a Firebird source cursor straight into the
 * input message of a prepared insert, then fills that message row by row. build checks once that
 * every insert parameter is written by some column and that each pair of source type and parameter
 * slot can be handled, and it picks a byte-level conversion where one applies; any mismatch yields
 * no plan. For each row, fill walks the steps in order: constants are copied, writeFast tries the
 * byte-level copy, and whatever it declines goes through TransferValue and encode, which also give
 * the reason a value is refused. Stamps and drawn keys are written last.
 */
#include "design/transfer/TransferMessagePlan.h"

#include "design/transfer/TransferValue.h"
#include "platform/FieldTypeCode.h"
#include "platform/FirebirdMessage.h"

#include <QDateTime>

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int charsetNone = 0;
constexpr int charsetUtf8 = 4;

// Exact powers of ten up to 10^18, the largest that fits a qint64; rescale and the scale lookups
// index this table with 0 to 18.
constexpr qint64 powersOfTen[] = {1LL,
                                  10LL,
                                  100LL,
                                  1000LL,
                                  10000LL,
                                  100000LL,
                                  1000000LL,
                                  10000000LL,
                                  100000000LL,
                                  1000000000LL,
                                  10000000000LL,
                                  100000000000LL,
                                  1000000000000LL,
                                  10000000000000LL,
                                  100000000000000LL,
                                  1000000000000000LL,
                                  10000000000000000LL,
                                  100000000000000000LL,
                                  1000000000000000000LL};

using FirebirdMessage::encodeDate;
using FirebirdMessage::encodeTime;
using FirebirdMessage::load;
using FirebirdMessage::store;

void setNull(const FirebirdStatement::InputSlot &layout, unsigned char *message, bool null)
{
    // Firebird null indicator: -1 marks the parameter NULL, and 0 marks it as holding a value.
    store<short>(message + layout.nullOffset, null ? -1 : 0);
}

bool isWholeType(int sqlType)
{
    return sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64;
}

bool isTextType(int sqlType)
{
    return sqlType == SQL_TEXT || sqlType == SQL_VARYING;
}

// Any type other than SQL_SHORT and SQL_LONG is read as 64 bits, so only whole types may be
// passed.
qint64 loadWhole(int sqlType, const unsigned char *data)
{
    switch (sqlType) {
    case SQL_SHORT:
        return load<short>(data);
    case SQL_LONG:
        return load<ISC_LONG>(data);
    default:
        return load<ISC_INT64>(data);
    }
}

// Stores a whole number (already scaled) in the slot's width; false when it does not fit.
bool storeWhole(const FirebirdStatement::InputSlot &layout, qint64 value, unsigned char *data)
{
    // The default branch serves SQL_INT64, which holds any qint64, so only the narrower widths are
    // range-checked.
    switch (layout.sqlType) {
    case SQL_SHORT:
        if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
            return false;
        store<short>(data, static_cast<short>(value));
        return true;
    case SQL_LONG:
        if (value < std::numeric_limits<ISC_LONG>::min() || value > std::numeric_limits<ISC_LONG>::max())
            return false;
        store<ISC_LONG>(data, static_cast<ISC_LONG>(value));
        return true;
    default:
        store<ISC_INT64>(data, value);
        return true;
    }
}

// value * 10^shift, exactly; false on overflow or when digits would be dropped.
bool rescale(qint64 value, int shift, qint64 *result)
{
    // Example: rescale(1250, 2) gives 125000 and rescale(1250, -1) gives 125, but rescale(1255,
    // -1) fails because the remainder 5 would be lost. Shifts beyond the table succeed only for
    // zero.
    if (shift >= 0) {
        if (shift > 18)
            return value == 0 ? (*result = 0, true) : false;
        return !__builtin_mul_overflow(value, powersOfTen[shift], result);
    }
    if (-shift > 18)
        return value == 0 ? (*result = 0, true) : false;
    const qint64 divisor = powersOfTen[-shift];
    if (value % divisor != 0)
        return false;
    *result = value / divisor;
    return true;
}

// A decimal text ("-12.50") as a whole number of 10^-scale units, exactly.
std::optional<qint64> parseDecimal(const QString &text, int scale)
{
    // Examples at scale 2: "-12.50" reads 1250 units that already carry two decimals, giving
    // -1250. "12" has no point and is shifted by 2 to 1200. "12.500" drops its third decimal
    // because it is zero, while "12.505" is refused.
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negative = t.at(i++) == u'-';
    qint64 units = 0;
    int decimals = -1;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // Only ASCII digits pass; other Unicode digits, a second point, an exponent or inner
        // blanks end the parse with no value.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        digits = true;
        // Decimals past the scale may only be zeros, and they are not accumulated.
        if (decimals >= 0 && ++decimals > scale) {
            if (c != u'0')
                return std::nullopt;
            continue;
        }
        if (__builtin_mul_overflow(units, qint64(10), &units) ||
            __builtin_add_overflow(units, qint64(c.unicode() - '0'), &units))
            return std::nullopt;
    }
    // A sign or a point with no digits is no number.
    if (!digits)
        return std::nullopt;
    qint64 scaled = 0;
    // Without a point, decimals is -1 and qMax turns it into zero decimals; a text with fewer
    // decimals than the scale is multiplied up to it.
    if (!rescale(units, scale - qMax(0, qMin(decimals, scale)), &scaled))
        return std::nullopt;
    return negative ? -scaled : scaled;
}

bool isAsciiSpace(unsigned char c)
{
    // Space, plus tab, line feed, vertical tab, form feed and carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Gives the kind of value the plan can write into an insert parameter. Scaled float slots, CHAR
// slots, VARYING slots in other character sets and all other types give no kind, and build then
// gives no plan.
std::optional<TransferMessagePlan::Slot> slotKind(const FirebirdStatement::InputSlot &layout)
{
    using Slot = TransferMessagePlan::Slot;
    switch (layout.sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return Slot::Integer;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return layout.scale == 0 ? std::optional<Slot>(Slot::Double) : std::nullopt;
    case SQL_FLOAT:
        return layout.scale == 0 ? std::optional<Slot>(Slot::Float) : std::nullopt;
    case SQL_TYPE_DATE:
        return Slot::Date;
    case SQL_TYPE_TIME:
        return Slot::Time;
    case SQL_TIMESTAMP:
        return Slot::Timestamp;
    case SQL_VARYING:
        return layout.charSet == charsetUtf8 || layout.charSet == charsetNone ? std::optional<Slot>(Slot::Text)
                                                                             : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Whether every value the value rule makes of a source column reaches a
// slot of this kind unchanged by the general path's encoding.
bool generalReaches(const ColumnInfo &source, TransferMessagePlan::Slot slot)
{
    using Slot = TransferMessagePlan::Slot;
    const int type = source.sqlType;
    // Numeric slots accept numbers or text. Date and time slots accept only source types that
    // carry that part. Text slots accept text, unscaled whole numbers, dates and booleans, so a
    // scaled whole number never reaches a text slot.
    const bool text = isTextType(type) && source.charSet != 1;
    const bool number = isWholeType(type) || type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT;
    switch (slot) {
    case Slot::Integer:
    case Slot::Double:
    case Slot::Float:
        return number || text;
    case Slot::Date:
        return type == SQL_TYPE_DATE || type == SQL_TIMESTAMP;
    case Slot::Time:
        return type == SQL_TYPE_TIME || type == SQL_TIMESTAMP;
    case Slot::Timestamp:
        return type == SQL_TIMESTAMP || type == SQL_TYPE_DATE;
    case Slot::Text:
        return text || (isWholeType(type) && source.scale == 0) || type == SQL_TYPE_DATE || type == SQL_BOOLEAN;
    }
    return false;
}

} // namespace

std::optional<TransferMessagePlan> TransferMessagePlan::build(const FirebirdStatement &source,
                                                              const FirebirdStatement &insert,
                                                              const QList<Column> &columns)
{
    // covered flags each insert parameter once some column writes it; scratch is a throwaway
    // message for trial encodes of stamps.
    const std::vector<FirebirdStatement::InputSlot> layouts = insert.inputSlots();
    TransferMessagePlan plan;
    plan.m_length = insert.inputMessageLength();
    std::vector<bool> covered(layouts.size(), false);
    std::vector<unsigned char> scratch(plan.m_length);
    for (const Column &column : columns) {
        // A column bound to no parameter needs no step.
        if (column.positions.isEmpty())
            continue;
        Step step;
        step.column = column;
        step.layout = layouts.at(static_cast<size_t>(column.positions.first()));
        // A column may feed several parameters. They must all share type, scale, length and
        // character set, because a single slot kind and the first layout serve for the checks in
        // fill and writeFast.
        for (int slot : column.positions) {
            const FirebirdStatement::InputSlot &other = layouts.at(static_cast<size_t>(slot));
            if (other.sqlType != step.layout.sqlType || other.scale != step.layout.scale ||
                other.length != step.layout.length || other.charSet != step.layout.charSet)
                return std::nullopt;
            covered[static_cast<size_t>(slot)] = true;
            step.layouts.push_back(other);
        }
        const std::optional<Slot> kind = slotKind(step.layout);
        if (!kind)
            return std::nullopt;
        step.slot = *kind;
        // A stamp that cannot be encoded into this slot, such as a date into an Integer slot,
        // rules out the plan here instead of at the first row.
        if ((column.stamp.isValid() || column.stampIsNow) &&
            !encodeOne(step.slot, step.layout,
                       column.stampIsNow ? QVariant(QDateTime::currentDateTimeUtc()) : column.stamp, scratch.data()))
            return std::nullopt;
        // fill encodes the drawn key as a qint64, which only an Integer slot accepts.
        if (column.drawnKey && step.slot != Slot::Integer)
            return std::nullopt;
        // A negative source index means the column has no source. The constant is encoded once
        // into a zeroed, message-sized buffer, at the same offsets that fill copies from for each
        // row.
        if (column.source < 0) {
            step.conversion = Conversion::Constant;
            step.constantBytes.assign(plan.m_length, 0);
            step.constantNull = !column.constant.isValid() || column.constant.isNull();
            if (!step.constantNull && !encode(step, column.constant, step.constantBytes.data()))
                return std::nullopt;
            plan.m_steps.push_back(std::move(step));
            continue;
        }
        const ColumnInfo &from = source.columns().at(column.source);
        if (!generalReaches(from, step.slot))
            return std::nullopt;
        step.sourceSqlType = from.sqlType;
        step.sourceLength = static_cast<size_t>(from.byteLength);
        // Stored as a positive count of decimals: for example, 2 for a NUMERIC(9,2) source whose
        // Firebird scale is -2.
        step.sourceScale = -from.scale;
        // A whole-number Casas turns on rounding in the Double conversion; any other text marks it
        // invalid, which keeps the column off that path.
        if (!column.casas.isEmpty()) {
            bool whole = false;
            step.places = column.casas.toInt(&whole);
            step.rounds = whole;
            step.placesInvalid = !whole;
        }
        const int type = from.sqlType;
        const int sourceType = column.sourceType;
        // Only these pairs get a byte-level conversion. In the Text case both sides must be UTF-8,
        // so the bytes are copied without recoding.
        if (isWholeType(type) && step.slot == Slot::Integer)
            step.conversion = Conversion::WholeNumber;
        else if (isWholeType(type) && step.slot == Slot::Double)
            step.conversion = Conversion::NumberToDouble;
        else if ((type == SQL_DOUBLE || type == SQL_FLOAT) && sourceType == FieldTypeCode::ftFloat &&
                 !step.placesInvalid && (step.slot == Slot::Double || step.slot == Slot::Float))
            step.conversion = Conversion::Double;
        else if ((type == SQL_TYPE_DATE && step.slot == Slot::Date) ||
                 (type == SQL_TYPE_TIME && step.slot == Slot::Time) ||
                 (type == SQL_TIMESTAMP && step.slot == Slot::Timestamp))
            step.conversion = Conversion::SameBytes;
        else if (isTextType(type) && from.charSet == charsetUtf8 && step.slot == Slot::Text &&
                 step.layout.charSet == charsetUtf8)
            step.conversion = Conversion::Text;
        plan.m_steps.push_back(std::move(step));
    }
    // Every parameter of the statement must be written by some column.
    for (bool done : covered)
        if (!done)
            return std::nullopt;
    return plan;
}

QStringList TransferMessagePlan::fill(const FirebirdStatement &source, unsigned char *message,
                                      QStringList *warnings, const std::function<qint64()> &drawKey) const
{
    // Returns one "Campo: reason" entry per refused column; an empty list means the message holds
    // a writable row. warnings may be null.
    QStringList refusals;
    for (const Step &step : m_steps) {
        const Column &column = step.column;
        if (step.conversion == Conversion::Constant) {
            // Text copies include the two-byte length prefix in front of the characters.
            for (const FirebirdStatement::InputSlot &layout : step.layouts) {
                setNull(layout, message, step.constantNull);
                if (!step.constantNull)
                    std::memcpy(message + layout.offset, step.constantBytes.data() + layout.offset,
                                layout.length + (step.slot == Slot::Text ? sizeof(unsigned short) : 0));
            }
        } else {
            const unsigned char *data = source.columnData(column.source);
            // When writeFast declines, TransferValue builds the value, applying Padrão p/ null and
            // Casas. refusal then checks it against the destination column, and encode writes it.
            // A refused column does not stop the rest of the row from being filled.
            if (!writeFast(step, data, message)) {
                QString warning;
                const std::optional<QVariant> value =
                    TransferValue::fromSource(source.value(column.source), column.sourceType, column.padrao,
                                              column.casas, column.sourceName, &warning);
                if (!warning.isEmpty() && warnings)
                    *warnings << warning;
                QString why = value ? TransferValue::refusal(*value, column.destination) : QString();
                if (why.isEmpty() && !encode(step, value ? *value : QVariant(), message))
                    why = QStringLiteral("valor não pode ser gravado neste campo");
                if (!why.isEmpty())
                    refusals << column.campo + QStringLiteral(": ") + why;
            }
        }
        // A stamp fills only a slot left NULL or holding empty text, so a value from the source
        // wins over it.
        if ((column.stamp.isValid() || column.stampIsNow) && isEmpty(step, message))
            encode(step, column.stampIsNow ? QVariant(QDateTime::currentDateTime()) : column.stamp, message);
        // A drawn key always overwrites what the column received; drawKey is called once per row
        // for each such column.
        if (column.drawnKey && drawKey)
            encode(step, drawKey(), message);
    }
    return refusals;
}

bool TransferMessagePlan::writeFast(const Step &step, const unsigned char *data, unsigned char *message) const
{
    // A single slot per column: the generated insert names each column once.
    if (step.layouts.size() != 1)
        return false;
    const FirebirdStatement::InputSlot &layout = step.layout;
    unsigned char *target = message + layout.offset;
    switch (step.conversion) {
    case Conversion::General:
    case Conversion::Constant:
        return false;
    case Conversion::WholeNumber: {
        // A NULL source value (no data) breaks out to write NULL.
        if (!data)
            break;
        qint64 scaled = 0;
        // Example: a NUMERIC(9,2) source holding 1250 (12.50) going into a scale -3 slot shifts by
        // 3 - 2 = 1, giving 12500. Into a scale -1 slot it shifts by -1, giving 125, while 1255
        // fails there and leaves the general path to give the reason.
        if (!rescale(loadWhole(step.sourceSqlType, data), -layout.scale - step.sourceScale, &scaled) ||
            !storeWhole(layout, scaled, target))
            return false; // the general rule says why
        setNull(layout, message, false);
        return true;
    }
    case Conversion::NumberToDouble: {
        if (!data)
            break;
        const qint64 raw = loadWhole(step.sourceSqlType, data);
        // Example: a raw 1250 with two source decimals is stored as 12.5.
        store<double>(target, step.sourceScale ? double(raw) / double(powersOfTen[step.sourceScale]) : double(raw));
        setNull(layout, message, false);
        return true;
    }
    case Conversion::Double: {
        if (!data)
            return false; // "Padrão p/ null"
        double v = step.sourceSqlType == SQL_FLOAT ? double(load<float>(data)) : load<double>(data);
        // NaN and infinities go to the general path.
        if (!std::isfinite(v))
            return false;
        // With Casas 2, 3.14159 becomes round(314.159) / 100 = 3.14.
        if (step.rounds) {
            const double factor = std::pow(10.0, step.places);
            v = std::round(v * factor) / factor;
        }
        if (step.slot == Slot::Float) {
            // A value beyond float's range goes to the general path instead of being stored.
            if (std::fabs(v) > double(std::numeric_limits<float>::max()))
                return false;
            store<float>(target, static_cast<float>(v));
        } else {
            store<double>(target, v);
        }
        setNull(layout, message, false);
        return true;
    }
    case Conversion::SameBytes:
        if (!data)
            break;
        // Both sides use the same Firebird encoding, so the bytes are copied as they are; a time
        // is stored in the same four bytes as a date.
        std::memcpy(target, data, step.sourceSqlType == SQL_TIMESTAMP ? sizeof(ISC_TIMESTAMP) : sizeof(ISC_DATE));
        setNull(layout, message, false);
        return true;
    case Conversion::Text: {
        if (!data)
            return false; // "Padrão p/ null"
        const unsigned char *text = data;
        // A CHAR source uses its full byte length, with its trailing blanks trimmed below; a
        // VARYING source reads its own length prefix.
        size_t end = step.sourceLength;
        if (step.sourceSqlType == SQL_VARYING) {
            end = load<unsigned short>(data);
            text = data + sizeof(unsigned short);
        }
        size_t begin = 0;
        while (begin < end && isAsciiSpace(text[begin]))
            ++begin;
        while (end > begin && isAsciiSpace(text[end - 1]))
            --end;
        // Empty (the default goes in), or maybe edged with wider white space.
        if (begin == end || text[begin] >= 0x80 || text[end - 1] >= 0x80)
            return false;
        size_t units = 0; // UTF-16 code units, as the column's length counts them
        for (size_t i = begin; i < end; ++i)
            if ((text[i] & 0xC0) != 0x80)
                units += text[i] >= 0xF0 ? 2 : 1;
        const size_t bytes = end - begin;
        const int size = step.column.destination.size;
        // The unit count is checked against the destination column's declared size, when one is
        // given, and the byte count against the slot's buffer.
        if ((size > 0 && units > static_cast<size_t>(size)) || bytes > layout.length)
            return false;
        store<unsigned short>(target, static_cast<unsigned short>(bytes));
        std::memcpy(target + sizeof(unsigned short), text + begin, bytes);
        setNull(layout, message, false);
        return true;
    }
    }
    // Reached only through the break taken for a NULL source value.
    setNull(layout, message, true); // NULL stays NULL
    return true;
}

bool TransferMessagePlan::encode(const Step &step, const QVariant &value, unsigned char *message)
{
    // Stops at the first parameter that refuses the value; parameters written before it keep their
    // bytes.
    for (const FirebirdStatement::InputSlot &layout : step.layouts)
        if (!encodeOne(step.slot, layout, value, message))
            return false;
    return true;
}

bool TransferMessagePlan::encodeOne(Slot slot, const FirebirdStatement::InputSlot &layout, const QVariant &value,
                                    unsigned char *message)
{
    unsigned char *data = message + layout.offset;
    // An invalid or null QVariant always encodes as NULL and succeeds.
    if (!value.isValid() || value.isNull()) {
        setNull(layout, message, true);
        return true;
    }
    const int type = value.typeId();
    const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                       type == QMetaType::Short || type == QMetaType::UShort;
    switch (slot) {
    case Slot::Integer: {
        const int scale = -layout.scale;
        qint64 scaled = 0;
        // Example: 12 going into a scale -2 slot becomes 1200.
        if (whole) {
            if (!rescale(value.toLongLong(), scale, &scaled))
                return false;
        } else if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::QString) {
            // A text is read digit by digit; a double, or a text such as
            // "1e3", is rounded at the column's scale.
            const std::optional<qint64> parsed =
                type == QMetaType::QString ? parseDecimal(value.toString(), scale) : std::nullopt;
            if (parsed) {
                scaled = *parsed;
            } else {
                bool ok = false;
                const double number = type == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                 : value.toDouble(&ok);
                // Example: "1e3" fails parseDecimal and reads as 1000.0, which becomes 100000 at
                // scale 2. The bound is 2^63, the limit for the cast to qint64.
                const double v = std::round(number * double(powersOfTen[qMin(scale, 18)]));
                if (!ok || !std::isfinite(v) || std::fabs(v) >= 9.2233720368547758e18)
                    return false;
                scaled = static_cast<qint64>(v);
            }
        } else {
            return false;
        }
        if (!storeWhole(layout, scaled, data))
            return false;
        break;
    }
    case Slot::Double:
    case Slot::Float: {
        if (!whole && type != QMetaType::Double && type != QMetaType::Float && type != QMetaType::QString)
            return false;
        bool ok = false;
        const double v = type == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
            return false;
        if (slot == Slot::Float)
            store<float>(data, static_cast<float>(v));
        else
            store<double>(data, v);
        break;
    }
    case Slot::Date: {
        const QDate date = type == QMetaType::QDate       ? value.toDate()
                           : type == QMetaType::QDateTime ? value.toDateTime().date()
                                                          : QDate();
        // Years outside 1 to 9999 are refused.
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            return false;
        store<ISC_DATE>(data, encodeDate(date));
        break;
    }
    case Slot::Time: {
        const QTime time = type == QMetaType::QTime       ? value.toTime()
                           : type == QMetaType::QDateTime ? value.toDateTime().time()
                                                          : QTime();
        if (!time.isValid())
            return false;
        store<ISC_TIME>(data, encodeTime(time));
        break;
    }
    case Slot::Timestamp: {
        const QDateTime moment = type == QMetaType::QDateTime ? value.toDateTime()
                                 : type == QMetaType::QDate   ? QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)
                                                              : QDateTime();
        if (!moment.isValid() || moment.date().year() < 1 || moment.date().year() > 9999)
            return false;
        store<ISC_TIMESTAMP>(data, FirebirdMessage::encodeTimestamp(moment));
        break;
    }
    case Slot::Text: {
        QByteArray bytes;
        // Strings are written as UTF-8, whole numbers as decimal digits and dates as ISO text
        // (yyyy-MM-dd); any other type is refused.
        if (type == QMetaType::QString)
            bytes = value.toString().toUtf8();
        else if (whole)
            bytes = QByteArray::number(value.toLongLong());
        else if (type == QMetaType::QDate)
            bytes = value.toDate().toString(Qt::ISODate).toUtf8();
        else
            return false;
        // Only the byte length is checked against the slot's buffer here.
        if (static_cast<unsigned>(bytes.size()) > layout.length)
            return false;
        store<unsigned short>(data, static_cast<unsigned short>(bytes.size()));
        std::memcpy(data + sizeof(unsigned short), bytes.constData(), static_cast<size_t>(bytes.size()));
        break;
    }
    }
    setNull(layout, message, false);
    return true;
}

bool TransferMessagePlan::isEmpty(const Step &step, const unsigned char *message)
{
    // A slot counts as empty when its null indicator is set or, for text, when its length prefix
    // is zero; only the step's first layout is inspected.
    if (load<short>(message + step.layout.nullOffset) != 0)
        return true;
    return step.slot == Slot::Text && load<unsigned short>(message + step.layout.offset) == 0;
}
