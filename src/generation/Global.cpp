/*
 * Text helpers for the generators, plus catalogue lookups against the Firebird databases reached
 * through TDados. The text routines work on a copy and return it. Each catalogue routine prepares
 * one statement, on a transaction taken from TDados or, for ExisteCampo, on one of its own, and
 * closes it before returning.
 */
#include "generation/Global.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "repository/TDados.h"

#include <QStringList>

QString SubstituiTexto(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    // QString::replace makes one non-overlapping left-to-right pass and does not rescan what it
    // inserted, so it ends even though the replacement holds the search text.
    if (replacement.contains(search)) {
        QString result = text;
        return result.replace(search, replacement);
    }
    // Text before a replaced occurrence held no match, so a new one can start
    // no earlier than search.size() - 1 characters before it: searching from
    // there finds the same first occurrence as searching from the front.
    QString result = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(search, from);
        if (at < 0)
            return result;
        result.replace(at, search.size(), replacement);
        // Worked case "abb", "ab" -> "a": the match at 0 gives "ab", from = max(0, 0 - 2 + 1) = 0;
        // the match at 0 again gives "a"; there is no further match, so the result is "a".
        from = qMax<qsizetype>(0, at - search.size() + 1);
    }
}

QString SubstituiCaracter(const QString &text, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return text;
    QString result = text;
    // Each pass searches from the front, so "a" -> "aa" on "a" runs both allowed passes, giving
    // "aa" and then "aaa", and stops at the cap.
    for (qsizetype pass = 0; pass <= text.size(); ++pass) {
        const qsizetype at = result.indexOf(search);
        if (at < 0)
            break;
        result.replace(at, 1, replacement);
    }
    return result;
}

QString CompletaEspacos(const QString &text, int width)
{
    // Zero or negative width gives an empty string; "abc" at 5 becomes "abc  " and "abcdef" at 3
    // becomes "abc".
    if (width <= 0)
        return {};
    return text.left(width).leftJustified(width, u' ');
}

QString RemoveAcentos(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const char16_t code = c.unicode();
        // Compares the numeric value of each UTF-16 unit. Codes in the gaps between the ranges
        // (197, for example) and every code above 252 are left unchanged.
        if (code == 39)
            c = u' ';
        else if (code >= 192 && code <= 196)
            c = u'A';
        else if (code == 199)
            c = u'C';
        else if (code >= 200 && code <= 203)
            c = u'E';
        else if (code >= 204 && code <= 207)
            c = u'I';
        else if (code == 209)
            c = u'N';
        else if (code >= 210 && code <= 214)
            c = u'O';
        else if (code >= 217 && code <= 220)
            c = u'U';
        else if (code >= 224 && code <= 228)
            c = u'a';
        else if (code == 231)
            c = u'c';
        else if (code >= 232 && code <= 235)
            c = u'e';
        else if (code >= 236 && code <= 239)
            c = u'i';
        else if (code == 241)
            c = u'n';
        else if (code >= 242 && code <= 246)
            c = u'o';
        else if (code >= 249 && code <= 252)
            c = u'u';
    }
    return result;
}

int TipoCampoOrigem(TDados &dados, const QString &campo, const QString &tabela)
{
    return ColunaOrigem(dados, campo, tabela).typeCode;
}

ColumnInfo ColunaOrigem(TDados &dados, const QString &campo, const QString &tabela)
{
    // Uses TDados' IBTransaction2, not the project transaction that ValorGenerator uses; the table
    // and column names go through CatalogueName before they are spliced into the SQL.
    FirebirdTransaction &transaction = dados.IBTransaction2();
    const QString table = CatalogueName::table(transaction, tabela);
    const QString column = CatalogueName::column(transaction, tabela, campo);
    // The prepared statement already describes its column; nothing needs fetching.
    FirebirdStatement query(transaction,
                            QStringLiteral("SELECT FIRST 1 ") + column + QStringLiteral(" FROM ") + table);
    // When the statement describes no column, QList::value returns a default ColumnInfo, and
    // TipoCampoOrigem then reports its type code.
    return query.columns().value(0);
}

QString ChavePrimaria(TDados &dados, const QString &tabela)
{
    const QStringList columns = ChavesPrimarias(dados, tabela);
    return columns.isEmpty() ? QString() : columns.first();
}

QStringList ChavesPrimarias(TDados &dados, const QString &tabela)
{
    FirebirdTransaction &transaction = dados.IBTransaction2();
    const QString literal = CatalogueName::tableLiteral(transaction, tabela);
    FirebirdStatement query(
        transaction,
        QStringList{
            QStringLiteral("SELECT S.RDB$FIELD_NAME CAMPOS"),
            QStringLiteral("FROM RDB$RELATION_CONSTRAINTS C, RDB$INDEX_SEGMENTS S"),
            QStringLiteral("WHERE ( C.RDB$INDEX_NAME = S.RDB$INDEX_NAME ) AND ( C.RDB$RELATION_NAME = '") +
                literal + QStringLiteral("' ) AND ( C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' )"),
            QStringLiteral("ORDER BY S.RDB$FIELD_POSITION")}
            .join(u'\n'));
    query.execute();
    QStringList columns;
    while (query.next())
        columns << query.value(QStringLiteral("CAMPOS")).toString().trimmed();
    query.close();
    return columns;
}

bool ExisteCampo(FirebirdConnection *conexao, const QString &tabela, const QString &campo)
{
    if (!conexao || !conexao->isOpen())
        return false;
    FirebirdTransaction transaction(*conexao);
    FirebirdStatement query(transaction,
                            QStringLiteral("SELECT RDB$FIELD_NAME as NOME FROM RDB$RELATION_FIELDS "
                                           "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :CAMPO"));
    // The names are bound upper-cased, so a table or column created under a quoted lower-case name
    // is reported missing.
    query.setParameter(QStringLiteral("TABELA"), tabela.toUpper());
    query.setParameter(QStringLiteral("CAMPO"), campo.toUpper());
    query.execute();
    const bool found = query.next() && !query.value(QStringLiteral("NOME")).toString().isEmpty();
    query.close();
    // The private transaction is committed after the read, whether or not the column was found.
    transaction.commit();
    return found;
}

qint64 ValorGenerator(TDados &dados, const QString &generator)
{
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringLiteral("SELECT GEN_ID(") + CatalogueName::identifier(generator) +
                                QStringLiteral(", 0) AS NUMERO FROM RDB$DATABASE"));
    query.execute();
    // A result with no row gives 0.
    const qint64 value = query.next() ? query.value(QStringLiteral("NUMERO")).toLongLong() : 0;
    query.close();
    return value;
}
