#pragma once

#include <QString>

// The two lookups of a field type code (see FieldTypeCode.h): the Firebird
// column type that re-creates such a column in another database, and the
// code's display name in the field grids.

// size: the field's declared size in characters, used by the character types.
QString TipoSQL(int code, int size);

// The empty text for a code without a display name (38, 39, unknown codes).
QString NomeTipoCampo(int code);
