/*
 * Implements the value rule of a data transfer and the check that a value fits its destination
 * column. fromSource turns a source value into what the destination receives, using the grid's
 * default and rounding places. refusal then compares that value with the destination column's
 * type, size and scale, and returns a reason or empty text. The anonymous helpers do the number
 * parsing, the counting of decimal places and the integer range tests that refusal relies on.
 */
#include "design/transfer/TransferValue.h"

#include "platform/FieldTypeCode.h"

#include <QDateTime>

#include <ibase.h>

#include <cmath>
#include <limits>

namespace TransferValue {

namespace {

// True for the four text field type codes, fixed or variable and narrow or wide; fromSource trims
// and defaults only these.
bool isText(int code)
{
    return code == FieldTypeCode::ftString || code == FieldTypeCode::ftWideString ||
           code == FieldTypeCode::ftFixedChar || code == FieldTypeCode::ftFixedWideChar;
}

// A null, invalid or empty-text value counts as empty, so a text of only blanks is not empty here.
bool textEmpty(const QVariant &v)
{
    return v.isNull() || !v.isValid() || v.toString().isEmpty();
}

// The value as a number, when it is one (a numeric variant or a text such as "12.5").
std::optional<double> number(const QVariant &value)
{
    // Numeric and boolean variants convert directly, with booleans as 1 or 0. Any other type is
    // read from its trimmed text, so " 12.5 " gives 12.5 and "abc" gives nothing.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    default:
        break;
    }
    bool ok = false;
    const double parsed = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(parsed) : std::nullopt;
}

// Decimal places the value carries as written (a double's shortest form).
int decimalPlaces(const QVariant &value)
{
    // Doubles are printed with 15 significant digits so binary noise does not add places: 0.1
    // prints as "0.1", one place. An exponent form is rewritten as fixed: 1e-07 becomes
    // "0.000000100000000", and dropping the trailing zeros leaves 7 places.
    QString text = value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15)
                                                       : value.toString().trimmed();
    if (text.contains(u'e', Qt::CaseInsensitive))
        text = QString::number(text.toDouble(), 'f', 15);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    qsizetype end = text.size();
    // Trailing zeros are not places: "12.50" stops at "12.5" and gives 1.
    while (end > point + 1 && text.at(end - 1) == u'0')
        --end;
    return int(end - point - 1);
}

QString integerRefusal(double v, double low, double high, int scale)
{
    // The value is scaled to the column's stored integer before the range test. For example, 3.5
    // with scale 2 gives 350 and is checked against the SMALLINT or INTEGER limits.
    const double scaled = v * std::pow(10.0, scale);
    if (scaled < low || scaled > high)
        return QStringLiteral("número %1 fora do intervalo do campo").arg(v, 0, 'g', 17);
    return QString();
}

} // namespace

std::optional<QVariant> fromSource(const QVariant &v, int sourceType, const QString &padrao, const QString &casas,
                                   const QString &sourceColumn, QString *warning)
{
    // A boolean source becomes the text "V" or "F". A null boolean stays NULL and does not take
    // padrao.
    if (sourceType == FieldTypeCode::ftBoolean) {
        if (v.isNull() || !v.isValid())
            return std::nullopt;
        return QVariant(v.toBool() ? QStringLiteral("V") : QStringLiteral("F"));
    }
    if (sourceType == FieldTypeCode::ftFloat) {
        // An empty float takes padrao as text when one is given, and otherwise stays NULL.
        if (textEmpty(v))
            return padrao.isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant(padrao));
        if (casas.isEmpty())
            return v;
        bool whole = false;
        // With casas "2", 3.14159 gives a factor of 100, rounds 314.159 to 314 and returns 3.14. A
        // casas such as "x" only sets the warning and keeps the value as read.
        const int places = casas.toInt(&whole);
        if (!whole) {
            if (warning)
                *warning = QStringLiteral("Precisão de arredondamento inválida para o campo ") + sourceColumn +
                           QStringLiteral(": ") + casas;
            return v;
        }
        const double factor = std::pow(10.0, places);
        return QVariant(std::round(v.toDouble() * factor) / factor);
    }
    if (isText(sourceType)) {
        // Text is trimmed, and a blank or null text becomes padrao even when padrao is empty, so
        // text columns never return nothing.
        const QString text = v.isNull() ? QString() : v.toString().trimmed();
        return QVariant(text.isEmpty() ? padrao : text);
    }
    if (textEmpty(v))
        return std::nullopt;
    return v;
}

QString refusal(const QVariant &value, const ColumnInfo &destination)
{
    // NULL always fits here, because whether the column accepts NULL is left to the server.
    if (value.isNull() || !value.isValid())
        return QString();
    // Clearing the low bit removes Firebird's nullable flag, so nullable and non-nullable columns
    // share one case.
    const int type = destination.sqlType & ~1;
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        // A byte array, or a column with no known size, is not measured.
        if (destination.size <= 0 || value.typeId() == QMetaType::QByteArray)
            return QString();
        QString text;
        // The length is measured on the text as it would be written: doubles with 15 digits, dates
        // in ISO form, and timestamps with milliseconds.
        if (value.typeId() == QMetaType::Double)
            text = QString::number(value.toDouble(), 'g', 15);
        else if (value.typeId() == QMetaType::QDate)
            text = value.toDate().toString(Qt::ISODate);
        else if (value.typeId() == QMetaType::QDateTime)
            text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        else
            text = value.toString();
        if (text.size() > destination.size)
            return QStringLiteral("texto de %1 caracteres não cabe no campo (tamanho %2)")
                .arg(text.size())
                .arg(destination.size);
        return QString();
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        break;
    default:
        return QString(); // dates, blobs, booleans: the server converts or says why not
    }
    const std::optional<double> v = number(value);
    if (!v)
        return QStringLiteral("\"%1\" não é um número").arg(value.toString());
    if (!std::isfinite(*v))
        return QStringLiteral("número inválido");
    if (type == SQL_FLOAT) {
        if (std::fabs(*v) > double(std::numeric_limits<float>::max()))
            return QStringLiteral("número %1 fora do intervalo do campo").arg(*v, 0, 'g', 17);
        return QString();
    }
    if (type == SQL_DOUBLE || type == SQL_D_FLOAT)
        return QString();
    // Firebird stores scale as a negative number, so NUMERIC(9,2) has a scale of -2 and allows 2
    // places.
    const int scale = -destination.scale;
    // The places test runs before the range test, so "12.5" into an INTEGER is refused as a
    // fraction and not for its range.
    if (decimalPlaces(value) > scale)
        return scale == 0 ? QStringLiteral("número %1 tem casas decimais e o campo é inteiro").arg(value.toString())
                          : QStringLiteral("número %1 tem mais de %2 casas decimais").arg(value.toString()).arg(scale);
    if (type == SQL_SHORT)
        return integerRefusal(*v, -32768.0, 32767.0, scale);
    if (type == SQL_LONG)
        return integerRefusal(*v, -2147483648.0, 2147483647.0, scale);
    // BIGINT: a double cannot tell every 64-bit value; whole values are checked exactly.
    if (scale == 0 && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int))
        return QString();
    // Whole text is checked exactly by parsing it as a 64-bit integer, and a failed parse is
    // reported as out of range.
    if (scale == 0 && value.typeId() == QMetaType::QString) {
        bool ok = false;
        value.toString().trimmed().toLongLong(&ok);
        return ok ? QString() : QStringLiteral("número %1 fora do intervalo do campo").arg(value.toString());
    }
    return integerRefusal(*v, -9.2233720368547758e18, 9.2233720368547748e18, scale);
}

} // namespace TransferValue
