/*
 * Scans the statement's code words and reports true on the first unquoted WHERE, in any letter
 * case, at parenthesis depth zero.
 */
#include "datatools/SqlWhereCheck.h"

#include "datatools/SqlCodeWords.h"

namespace SqlWhereCheck {

bool hasOwnWhere(const QString &sql)
{
    for (const SqlCodeWords::Word &word : SqlCodeWords::words(sql)) {
        if (word.depth == 0 && !word.quoted && word.text.compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace SqlWhereCheck
