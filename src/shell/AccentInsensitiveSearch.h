#pragma once

#include <QString>

// The condition of the workspace's searches: a column CONTAINING the typed
// text with no regard to case or accents ("pagina" finds "Página" and
// "PÁGINA"), left to the database's Unicode collation so that it holds for
// every language the titles are written in. Both sides are taken as UTF-8
// text first, whatever character set the repository's column was declared in.
namespace AccentInsensitiveSearch {

// The SQL condition: column (a plain column name) containing :parameter,
// the parameter taken as text of at most limit characters.
QString containing(const QString &column, const QString &parameter, int limit);

} // namespace AccentInsensitiveSearch
