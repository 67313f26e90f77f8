/*
 * Translates field type codes into a Firebird column type that re-creates a column, and into the
 * display names used in the field grids. TipoSQL groups codes by what they can hold and falls back
 * to VARCHAR(255). NomeTipoCampo indexes a name table that stops at ftFMTBcd, so codes 38 and 39
 * and any out-of-range code give an empty name.
 */
#include "platform/FieldTypes.h"

#include <array>

#include "platform/FieldTypeCode.h"

using namespace FieldTypeCode;

QString TipoSQL(int code, int size)
{
    switch (code) {
    case ftString:
    case ftWideString:
        // A variable-length text of size 0 or 1 becomes CHAR(1); size 40 gives VARCHAR(40).
        return size > 1 ? QStringLiteral("VARCHAR(%1)").arg(size) : QStringLiteral("CHAR(1)");
    case ftFixedChar:
    case ftFixedWideChar:
        // Fixed-width texts keep their size, but are never given less than one character.
        return size >= 1 ? QStringLiteral("CHAR(%1)").arg(size) : QStringLiteral("CHAR(1)");
    case ftSmallint:
    // Booleans are re-created as SMALLINT, not as BOOLEAN.
    case ftBoolean:
        return QStringLiteral("SMALLINT");
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return QStringLiteral("INTEGER");
    case ftLargeint:
        return QStringLiteral("BIGINT");
    case ftFloat:
    case ftCurrency:
        return QStringLiteral("DOUBLE PRECISION");
    case ftBCD:
        // Every scaled code gets the same precision and scale whatever the source column had, so a
        // NUMERIC(9,2) comes back as NUMERIC(18,4).
        return QStringLiteral("NUMERIC(18,4)");
    case ftDate:
        return QStringLiteral("DATE");
    case ftTime:
        return QStringLiteral("TIME");
    case ftDateTime:
    case ftTimeStamp:
        return QStringLiteral("TIMESTAMP");
    case ftBytes:
    case ftVarBytes:
        return QStringLiteral("BLOB");
    case ftBlob:
    case ftMemo:
    case ftGraphic:
    case ftFmtMemo:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
    case ftFMTBcd:
    // A text blob re-created as VARCHAR(255) would cut its texts short.
    case ftWideMemo:
        return QStringLiteral("BLOB SUB_TYPE 1");
    case ftGuid:
        return QStringLiteral("CHAR(38)");
    default:
        return QStringLiteral("VARCHAR(255)");
    }
}

QString NomeTipoCampo(int code)
{
    // Entries run in code order, so names[8] is "ftBCD". The size ftFMTBcd + 1 gives 38 entries.
    static const std::array<const char *, ftFMTBcd + 1> names = {
        "ftUnknown",    "ftString",     "ftSmallint", "ftInteger",     "ftWord",      "ftBoolean",
        "ftFloat",      "ftCurrency",   "ftBCD",      "ftDate",        "ftTime",      "ftDateTime",
        "ftBytes",      "ftVarBytes",   "ftAutoInc",  "ftBlob",        "ftMemo",      "ftGraphic",
        "ftFmtMemo",    "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor",    "ftFixedChar",
        "ftWideString", "ftLargeint",   "ftADT",      "ftArray",       "ftReference", "ftDataSet",
        "ftOraBlob",    "ftOraClob",    "ftVariant",  "ftInterface",   "ftIDispatch", "ftGuid",
        "ftTimeStamp",  "ftFMTBcd",
    };
    // Rejecting negatives before the cast keeps a code such as -1 from becoming a huge unsigned
    // index.
    if (code < 0 || code >= static_cast<int>(names.size()))
        return {};
    return QString::fromLatin1(names[static_cast<size_t>(code)]);
}
