/*
 * Maps the client's description of a Firebird column to its field type code, following the table
 * in the header.
 */
#include "FieldTypeCode.h"

#include <ibase.h>

namespace FieldTypeCode {

Code fromFirebird(int sqlType, int subType, int scale)
{
    // The low bit of a SQL_* type is the nullable flag, so it is masked off and a nullable
    // SQL_LONG maps like SQL_LONG. A negative scale sends every numeric storage to ftBCD.
    switch (sqlType & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        return ftWideString;
    case SQL_SHORT:
        return scale < 0 ? ftBCD : ftSmallint;
    case SQL_LONG:
        return scale < 0 ? ftBCD : ftInteger;
    case SQL_INT64:
        return scale < 0 ? ftBCD : ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        // dialect 1 keeps NUMERIC(10..15,s) as a double with its scale
        return scale < 0 ? ftBCD : ftFloat;
    case SQL_TYPE_DATE:
        return ftDate;
    case SQL_TYPE_TIME:
        return ftTime;
    case SQL_TIMESTAMP:
        return ftDateTime;
    case SQL_BOOLEAN:
        return ftBoolean;
    case SQL_BLOB:
        // Sub-type 1 is the text blob; every other sub-type, negative user-defined ones included,
        // maps to ftBlob.
        return subType == 1 ? ftWideMemo : ftBlob;
    case SQL_ARRAY:
        return ftArray;
    default:
        return ftUnknown;
    }
}

} // namespace FieldTypeCode
