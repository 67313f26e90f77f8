#pragma once

// Field type codes: the small integer every result column carries, the same
// numbering the repository stores in CAMPOS and the field builder and the
// data-transfer tools read. The enumerator names follow the display names of
// NomeTipoCampo (which lives with the field type helpers, not here); codes 38
// and 39 have no display name.
//
// How the Firebird access layer reports each Firebird column type
// (ColumnInfo::typeCode):
//
//   CHAR(n), VARCHAR(n)              24 ftWideString   (any character set,
//                                                       also NONE and OCTETS)
//   SMALLINT                          2 ftSmallint
//   INTEGER                           3 ftInteger
//   BIGINT                           25 ftLargeint
//   FLOAT, DOUBLE PRECISION           6 ftFloat
//   NUMERIC(p,s), DECIMAL(p,s)        8 ftBCD          (every scaled column,
//       whatever its storage: Firebird 3 caps the precision at 18, so ftFMTBcd
//       never arises; a dialect-1 NUMERIC(15,2) stored as DOUBLE keeps its
//       scale and is reported as 8 as well)
//   DATE                              9 ftDate         (dialect 3; in dialect 1
//                                                       DATE is a timestamp: 11)
//   TIME                             10 ftTime
//   TIMESTAMP                        11 ftDateTime
//   BOOLEAN                           5 ftBoolean
//   BLOB SUB_TYPE 0 (binary)         15 ftBlob
//   BLOB SUB_TYPE 1 (TEXT)           39 (text blob, no display name)
//   BLOB of any other sub-type       15 ftBlob
//   ARRAY                            27 ftArray
//   anything else                     0 ftUnknown
namespace FieldTypeCode {

enum Code : int {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftVarBytes = 13,
    ftAutoInc = 14,
    ftBlob = 15,
    ftMemo = 16,
    ftGraphic = 17,
    ftFmtMemo = 18,
    ftParadoxOle = 19,
    ftDBaseOle = 20,
    ftTypedBinary = 21,
    ftCursor = 22,
    ftFixedChar = 23,
    ftWideString = 24,
    ftLargeint = 25,
    ftADT = 26,
    ftArray = 27,
    ftReference = 28,
    ftDataSet = 29,
    ftOraBlob = 30,
    ftOraClob = 31,
    ftVariant = 32,
    ftInterface = 33,
    ftIDispatch = 34,
    ftGuid = 35,
    ftTimeStamp = 36,
    ftFMTBcd = 37,
    ftFixedWideChar = 38, // no display name
    ftWideMemo = 39,      // text blob; no display name
};

// The code of a Firebird column by the client's description of it: SQL_*
// type (the null bit is ignored), sub-type and scale, as the table above says.
Code fromFirebird(int sqlType, int subType, int scale);

} // namespace FieldTypeCode
