#pragma once

#include <QString>

// Whether an UPDATE or DELETE statement has a WHERE clause of its own (at the
// outermost level: a WHERE inside a sub-query of SET does not narrow the
// statement). Literals, quoted names and comments are skipped.
namespace SqlWhereCheck {

bool hasOwnWhere(const QString &sql);

} // namespace SqlWhereCheck
