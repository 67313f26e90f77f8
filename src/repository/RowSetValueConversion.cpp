/*
 * Converts a value handed to a row set into the type the column is read as, chosen by the column's
 * field type code. Integers, floating point, dates, times, timestamps and booleans parse text
 * leniently; when that fails they return nothing and fill in a user message. Strings, memos and
 * blobs only change representation, and other types pass unchanged. Null, invalid and empty text
 * become a present but null QVariant, which stays distinct from a failed conversion. Each helper
 * takes either a value already of the right kind or text, which it trims first.
 */
#include "RowSetValueConversion.h"

#include "platform/FieldTypeCode.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace RowSetValueConversion {
namespace {

// Firebird's character set id of OCTETS: such text columns read as bytes.
constexpr int charSetOctets = 1;

// Text is trimmed and parsed as a 64-bit number, and a narrow column also needs it to fit in int.
// So " 42 " gives 42, while "3000000000" gives nothing. Other variants go through QVariant's own
// conversion.
std::optional<QVariant> toInteger(const QVariant &value, bool wide)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        const qlonglong number = text.toLongLong(&ok);
        if (!ok || (!wide && (number < INT_MIN || number > INT_MAX)))
            return std::nullopt;
        return wide ? QVariant(number) : QVariant(int(number));
    }
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return wide ? QVariant(number) : QVariant(int(number));
}

std::optional<QVariant> toDouble(const QVariant &value)
{
    bool ok = false;
    const double number =
        value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    return ok ? std::optional<QVariant>(number) : std::nullopt;
}

// Tries each format in the given order and returns the first valid parse, or an invalid T when
// none fits.
template <typename T> T parseFirst(const QString &text, std::initializer_list<const char *> formats)
{
    for (const char *format : formats) {
        const T parsed = T::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return parsed;
    }
    return T();
}

std::optional<QVariant> toDate(const QVariant &value)
{
    QDate date;
    // A timestamp keeps only its date. Text may be in the ISO form or day/month/year, and ISO is
    // tried first.
    if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else
        date = parseFirst<QDate>(value.toString().trimmed(), {"yyyy-MM-dd", "dd/MM/yyyy"});
    return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
}

std::optional<QVariant> toTime(const QVariant &value)
{
    QTime time;
    // In text, seconds and milliseconds are optional: "08:30" and "08:30:15.250" both parse.
    if (value.typeId() == QMetaType::QTime)
        time = value.toTime();
    else if (value.typeId() == QMetaType::QDateTime)
        time = value.toDateTime().time();
    else
        time = parseFirst<QTime>(value.toString().trimmed(), {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"});
    return time.isValid() ? std::optional<QVariant>(time) : std::nullopt;
}

// Timestamps hold the stored wall-clock digits in a UTC QDateTime, as the
// access layer reads them; a local value keeps its digits.
std::optional<QVariant> toDateTime(const QVariant &value)
{
    QDateTime stamp;
    // A bare date becomes midnight. Text tries the forms carrying a time before the date-only
    // ones, and a date-only text also gives midnight.
    if (value.typeId() == QMetaType::QDateTime)
        stamp = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        stamp = QDateTime(value.toDate(), QTime(0, 0));
    else
        stamp = parseFirst<QDateTime>(value.toString().trimmed(),
                                      {"yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                                       "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "dd/MM/yyyy HH:mm:ss",
                                       "dd/MM/yyyy HH:mm", "yyyy-MM-dd", "dd/MM/yyyy"});
    if (!stamp.isValid())
        return std::nullopt;
    // Rebuilding from date and time keeps the digits and drops the original time spec: a local
    // 14:30 becomes 14:30 UTC.
    return QDateTime(stamp.date(), stamp.time(), Qt::UTC);
}

std::optional<QVariant> toBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value;
    // Matching ignores case and surrounding spaces. "sim", " S " and "1" give true; "não", "nao"
    // and "0" give false; anything else, such as "yes", gives nothing.
    const QString text = value.toString().trimmed().toUpper();
    if (text == u"S" || text == u"SIM" || text == u"TRUE" || text == u"1")
        return true;
    if (text == u"N" || text == u"NÃO" || text == u"NAO" || text == u"FALSE" || text == u"0")
        return false;
    return std::nullopt;
}

} // namespace

std::optional<QVariant> toColumnType(const ColumnInfo &column, const QVariant &value, QString &message)
{
    // Null and empty text return a present null value before any type check, so emptying an
    // integer field stores NULL rather than failing. Text of only spaces is not empty and goes on
    // to be parsed.
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant();

    std::optional<QVariant> converted;
    QString complaint;
    switch (column.typeCode) {
    case FieldTypeCode::ftSmallint:
    case FieldTypeCode::ftInteger:
    case FieldTypeCode::ftLargeint:
        converted = toInteger(value, column.typeCode == FieldTypeCode::ftLargeint);
        complaint = QStringLiteral("'%1' não é um valor inteiro válido");
        break;
    case FieldTypeCode::ftFloat:
    case FieldTypeCode::ftBCD:
        converted = toDouble(value);
        complaint = QStringLiteral("'%1' não é um valor de ponto flutuante válido");
        break;
    case FieldTypeCode::ftDate:
        converted = toDate(value);
        complaint = QStringLiteral("'%1' não é uma data válida");
        break;
    case FieldTypeCode::ftTime:
        converted = toTime(value);
        complaint = QStringLiteral("'%1' não é uma hora válida");
        break;
    case FieldTypeCode::ftDateTime:
        converted = toDateTime(value);
        complaint = QStringLiteral("'%1' não é uma data e hora válida");
        break;
    case FieldTypeCode::ftBoolean:
        converted = toBoolean(value);
        complaint = QStringLiteral("'%1' não é um valor booleano válido");
        break;
    case FieldTypeCode::ftWideString:
        // Text columns in the OCTETS character set hold bytes, so the value is kept as a byte
        // array; other text columns get a QString.
        return column.charSet == charSetOctets ? QVariant(value.toByteArray()) : QVariant(value.toString());
    case FieldTypeCode::ftWideMemo:
        return value.toString();
    case FieldTypeCode::ftBlob:
        return value.toByteArray();
    default:
        // Field types not listed pass through unconverted.
        return value;
    }
    // message is written only on failure; on success the caller's string is left as it was.
    if (!converted)
        message = complaint.arg(value.toString()) + QStringLiteral(" para ") + readableName(column.name);
    return converted;
}

QString readableName(const QString &column)
{
    const QString name = column.trimmed();
    // Only the first character is upper-cased and the rest lower-cased; a blank name gives an
    // empty string.
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString notAnInteger(const QString &text, const QString &field)
{
    return QStringLiteral("'%1' não é um valor inteiro válido para %2").arg(text, field);
}

} // namespace RowSetValueConversion
