/*
 * Validates and formats database names that must be spliced into SQL text. A plain identifier
 * passes untouched; any other name is accepted only after a parameterised catalogue query finds
 * it, and is then quoted for the dialect. Rejections throw FirebirdError before any statement
 * using the name is prepared.
 */
#include "design/CatalogueName.h"

#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"

namespace CatalogueName {

namespace {

// Cap checked by isIdentifier: a 64-character name fails even if every character is allowed.
constexpr int maximumLength = 63;

QString withoutTrailingBlanks(const QString &name)
{
    QString text = name;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

[[noreturn]] void refuse(const QString &name)
{
    throw FirebirdError(QStringLiteral("Nome inválido para o banco de dados: %1").arg(name));
}

// A transaction with no connection counts as dialect 3, so a listed name from it is quoted rather
// than refused.
int dialectOf(FirebirdTransaction &transaction)
{
    FirebirdConnection *connection = transaction.connection();
    return connection ? connection->dialect() : 3;
}

// CAMPO is bound only when the statement declares it, so the relation query can share this helper;
// the first row alone decides the answer.
bool catalogueHas(FirebirdTransaction &transaction, const QString &sql, const QString &table,
                  const QString &column)
{
    FirebirdStatement query(transaction, sql);
    query.setParameter(QStringLiteral("TABELA"), table);
    if (query.hasParameter(QStringLiteral("CAMPO")))
        query.setParameter(QStringLiteral("CAMPO"), column);
    query.execute();
    const bool found = query.next();
    query.close();
    return found;
}

bool tableListed(FirebirdTransaction &transaction, const QString &name)
{
    return catalogueHas(transaction,
                        QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :TABELA"), name,
                        QString());
}

// How the catalogue stores a name written in a statement: plain identifiers
// upper-cased, delimited ones exactly.
QString storedForm(const QString &name)
{
    const QString text = withoutTrailingBlanks(name);
    return isIdentifier(text) ? text.toUpper() : text;
}

} // namespace

// Trailing blanks are stripped first, so 'ITENS   ' validates as ITENS; a leading digit,
// underscore or dollar fails, e.g. '1A' or '_X'.
bool isIdentifier(const QString &name)
{
    const QString text = withoutTrailingBlanks(name);
    if (text.isEmpty() || text.size() > maximumLength || !isAsciiLetter(text.front()))
        return false;
    for (const QChar c : text) {
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$')
            return false;
    }
    return true;
}

QString identifier(const QString &name)
{
    if (!isIdentifier(name))
        refuse(name);
    return withoutTrailingBlanks(name);
}

QString listed(const QString &name, int dialect)
{
    const QString text = withoutTrailingBlanks(name);
    if (isIdentifier(text))
        return text;
    // Only dialect 3 knows delimited identifiers; elsewhere "..." is a string.
    if (text.isEmpty() || dialect != 3)
        refuse(name);
    // Example: Ab"c becomes "Ab""c"; the embedded quote is doubled so it cannot end the delimited
    // identifier.
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString table(FirebirdTransaction &transaction, const QString &name)
{
    if (isIdentifier(name))
        return withoutTrailingBlanks(name);
    if (!tableListed(transaction, withoutTrailingBlanks(name)))
        refuse(name);
    return listed(name, dialectOf(transaction));
}

// The table goes through storedForm so a plain name typed in lower case matches the upper-cased
// RDB$RELATION_NAME, while the column is compared exactly as given.
QString column(FirebirdTransaction &transaction, const QString &table, const QString &name)
{
    if (isIdentifier(name))
        return withoutTrailingBlanks(name);
    const bool found =
        catalogueHas(transaction,
                     QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS"
                                    " WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :CAMPO"),
                     storedForm(table), withoutTrailingBlanks(name));
    if (!found)
        refuse(name);
    return listed(name, dialectOf(transaction));
}

QString tableLiteral(FirebirdTransaction &transaction, const QString &name)
{
    if (isIdentifier(name))
        return withoutTrailingBlanks(name);
    if (!tableListed(transaction, withoutTrailingBlanks(name)))
        refuse(name);
    // Quotes are doubled for a '...' literal here, not for a delimited identifier: O'Brien becomes
    // O''Brien.
    return withoutTrailingBlanks(name).replace(u'\'', QStringLiteral("''"));
}

} // namespace CatalogueName
