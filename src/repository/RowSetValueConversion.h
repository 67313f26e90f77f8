#pragma once

#include "platform/ColumnInfo.h"

#include <QString>
#include <QVariant>

#include <optional>

// Turns a value handed to a row set (often text typed into a grid) into what
// the access layer reads for that column, so that a row holds the same kind of
// value whether it was typed or fetched: comparisons, locate and the rules
// then behave alike. Empty text and null become NULL, as the designer has
// always stored an emptied field.
namespace RowSetValueConversion {

// Nothing when the value cannot be read as the column's type; `message` then
// says so in the user's words, naming the column ("'abc' não é um valor
// inteiro válido para Comprimento").
std::optional<QVariant> toColumnType(const ColumnInfo &column, const QVariant &value, QString &message);

// How a message names a column: COMPRIMENTO becomes Comprimento.
QString readableName(const QString &column);

// "'<text>' não é um valor inteiro válido para <field>".
QString notAnInteger(const QString &text, const QString &field);

} // namespace RowSetValueConversion
