#pragma once

#include "platform/ColumnInfo.h"

#include <QString>
#include <QVariant>

#include <optional>

// The value rule of a data transfer and the guard against lossy writes.
namespace TransferValue {

// What goes into the destination for a source value v of a column with
// field type code sourceType, given the destination row's "Padrão p/ null"
// (padrao) and "Casas Decimais" (casas). Nothing: the column is left NULL.
//   boolean            "V" / "F"
//   ftFloat            empty: padrao (when given); casas given: rounded to
//                      that many places (a casas that is not a whole number
//                      puts its message in *warning and writes v unrounded)
//   text columns       trimmed, or padrao (even empty) when empty
//   anything else      v, nothing when null or empty
std::optional<QVariant> fromSource(const QVariant &v, int sourceType, const QString &padrao, const QString &casas,
                                   const QString &sourceColumn, QString *warning);

// Why value cannot go into the destination column without losing data —
// text longer than the column, a number out of the column's range, a
// fraction into a whole-number column, digits past the column's scale, text
// that is no number into a numeric column — or the empty text when it fits.
QString refusal(const QVariant &value, const ColumnInfo &destination);

} // namespace TransferValue
