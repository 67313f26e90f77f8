/*
 * Checks two lookups on field type codes against fixed tables. TipoSQL maps a code and a size to a
 * Firebird column type, and NomeTipoCampo maps a code to a display name. Each mismatch is reported
 * with its code and size, and the loop goes on to the remaining entries.
 */
#include <gtest/gtest.h>

#include "platform/FieldTypes.h"
#include "support/QtPrinting.h"

namespace {

TEST(FieldTypes, TipoSQLGivesTheFirebirdColumnTypeOfEachCode)
{
    struct Case
    {
        int code;
        int size;
        const char *expected;
    };
    // Size matters for codes 1, 24, 23 and 38. Codes 1 and 24 give CHAR(1) for a size of 1 or less
    // and VARCHAR(size) above it; 23 and 38 give CHAR(size) with at least 1. Code 39 stays BLOB
    // SUB_TYPE 1 even with a size. Codes with no mapping, including 0, 99 and -1, fall back to
    // VARCHAR(255).
    const Case cases[] = {
        {1, 1, "CHAR(1)"},
        {1, 40, "VARCHAR(40)"},
        {1, 0, "CHAR(1)"},
        {24, 2, "VARCHAR(2)"},
        {24, 1, "CHAR(1)"},
        {24, -5, "CHAR(1)"},
        {23, 0, "CHAR(1)"},
        {23, 1, "CHAR(1)"},
        {23, 10, "CHAR(10)"},
        {38, 3, "CHAR(3)"},
        {38, 0, "CHAR(1)"},
        {2, 0, "SMALLINT"},
        {5, 0, "SMALLINT"},
        {3, 0, "INTEGER"},
        {4, 0, "INTEGER"},
        {14, 0, "INTEGER"},
        {25, 0, "BIGINT"},
        {6, 0, "DOUBLE PRECISION"},
        {7, 0, "DOUBLE PRECISION"},
        {8, 0, "NUMERIC(18,4)"},
        {9, 0, "DATE"},
        {10, 0, "TIME"},
        {11, 0, "TIMESTAMP"},
        {36, 0, "TIMESTAMP"},
        {12, 0, "BLOB"},
        {13, 0, "BLOB"},
        {15, 0, "BLOB SUB_TYPE 1"},
        {16, 0, "BLOB SUB_TYPE 1"},
        {17, 0, "BLOB SUB_TYPE 1"},
        {18, 0, "BLOB SUB_TYPE 1"},
        {21, 0, "BLOB SUB_TYPE 1"},
        {30, 0, "BLOB SUB_TYPE 1"},
        {31, 0, "BLOB SUB_TYPE 1"},
        {37, 0, "BLOB SUB_TYPE 1"},
        {35, 0, "CHAR(38)"},
        {0, 10, "VARCHAR(255)"},
        {19, 0, "VARCHAR(255)"},
        {20, 0, "VARCHAR(255)"},
        {22, 0, "VARCHAR(255)"},
        {26, 0, "VARCHAR(255)"},
        {27, 0, "VARCHAR(255)"},
        {28, 0, "VARCHAR(255)"},
        {29, 0, "VARCHAR(255)"},
        {32, 0, "VARCHAR(255)"},
        {33, 0, "VARCHAR(255)"},
        {34, 0, "VARCHAR(255)"},
        {99, 0, "VARCHAR(255)"},
        {-1, 0, "VARCHAR(255)"},
        // text blobs keep their texts whole
        {39, 0, "BLOB SUB_TYPE 1"},
        {39, 80, "BLOB SUB_TYPE 1"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TipoSQL(c.code, c.size), QString::fromLatin1(c.expected))
            << "code " << c.code << " size " << c.size;
    }
}

TEST(FieldTypes, NomeTipoCampoGivesTheDisplayNameOfEachCode)
{
    const char *const names[] = {
        "ftUnknown",    "ftString",     "ftSmallint", "ftInteger",     "ftWord",      "ftBoolean",
        "ftFloat",      "ftCurrency",   "ftBCD",      "ftDate",        "ftTime",      "ftDateTime",
        "ftBytes",      "ftVarBytes",   "ftAutoInc",  "ftBlob",        "ftMemo",      "ftGraphic",
        "ftFmtMemo",    "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor",    "ftFixedChar",
        "ftWideString", "ftLargeint",   "ftADT",      "ftArray",       "ftReference", "ftDataSet",
        "ftOraBlob",    "ftOraClob",    "ftVariant",  "ftInterface",   "ftIDispatch", "ftGuid",
        "ftTimeStamp",  "ftFMTBcd",
    };
    // The array index is the code, so the names must stay in code order from 0 to 37.
    for (int code = 0; code < static_cast<int>(std::size(names)); ++code)
        EXPECT_EQ(NomeTipoCampo(code), QString::fromLatin1(names[code])) << "code " << code;
    // Codes 38 and 39 have column types above but no display name; codes past the table and
    // negative ones give an empty text.
    for (int code : {38, 39, 40, 99, -1})
        EXPECT_EQ(NomeTipoCampo(code), QString()) << "code " << code;
}

} // namespace
