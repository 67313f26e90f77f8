#include "shell/AccentInsensitiveSearch.h"

namespace AccentInsensitiveSearch {

QString containing(const QString &column, const QString &parameter, int limit)
{
    // 8191 UTF-8 characters: the longest VARCHAR a column can be cast to.
    return QStringLiteral("CAST(%1 AS VARCHAR(8191) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI CONTAINING "
                          "CAST(:%2 AS VARCHAR(%3) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI")
        .arg(column, parameter)
        .arg(limit);
}

} // namespace AccentInsensitiveSearch
