#pragma once

#include <QString>

// What a prepared statement tells about one of its result columns.
struct ColumnInfo
{
    // The column name as the database reports it (the alias when there is
    // one). It may carry trailing blanks; callers trim it where they need to.
    QString name;
    // The base table and column, empty for computed columns (expressions,
    // aggregates, constants).
    QString relation;
    QString field;
    // True when the base column is declared NOT NULL (directly or through
    // its domain); false for computed columns.
    bool required = false;
    // Declared length in characters for CHAR/VARCHAR columns, 0 otherwise.
    int size = 0;
    // The default display width in characters: the size for text columns,
    // otherwise SMALLINT 6, INTEGER 11, BIGINT 20, FLOAT/DOUBLE 15, DATE 10,
    // TIME 8, TIMESTAMP 19, BOOLEAN 5, blobs and anything else 10;
    // NUMERIC/DECIMAL the digits of their storage + 2 (6, 11 or 20, and 17
    // for a dialect-1 NUMERIC kept as DOUBLE).
    int displayWidth = 0;
    // The field type code (FieldTypeCode.h tells which Firebird type gets which).
    int typeCode = 0;

    // Firebird's own description, for the layer and for tools that need
    // more than the code: SQL_* type without the null bit, sub-type (blob
    // sub-type, or 1 NUMERIC / 2 DECIMAL), scale (<= 0), length in bytes,
    // character set id, whether the result may be NULL.
    int sqlType = 0;
    int subType = 0;
    int scale = 0;
    int byteLength = 0;
    int charSet = 0;
    bool nullable = true;

    // relation + "." + field, empty for computed columns.
    QString origin() const
    {
        return relation.isEmpty() || field.isEmpty() ? QString() : relation + u'.' + field;
    }
};
