/*
 * Fills a new field row from earlier design work. ReaproveitaCampo first looks for a field of the
 * same name in the current project and copies its columns, with the choice of columns shaped by
 * the current page's kind. Only when no such field exists does it fall back to the name's
 * DOMINIOCAMPO entry. applyOlderDomain runs the domain look-up on its own and writes a column only
 * when the entry fills it. Each query is created on first use in its own member slot by prepared()
 * and reused afterwards, with only its parameters rebound on each call. Project and page kind are
 * read from the current rows of Projeto and Paginas on every call.
 */
#include "design/FieldReuse.h"

#include "design/FieldRow.h"
#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

#include <QStringList>

namespace {

// The page kind whose copies also take VALORPADRAO and MARCADO, and the only kind on which
// keepsGroup lets GRUPO through.
const QString bancoDeDados = QStringLiteral("Banco de Dados");

// Null and empty text count alike, so the conditional copies below skip a domain column left
// blank.
bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

} // namespace

FieldReuse::FieldReuse(TDados &dados) : m_dados(dados) {}

FieldReuse::~FieldReuse() = default;

void FieldReuse::ReaproveitaCampo(FieldRow &row)
{
    // The domain is consulted only when no same-name field was found, so a found field's values
    // are never mixed with the domain's.
    if (!copySameName(row))
        applyDomain(row);
}

// The project and the name are bound as parameters: a column name may hold
// any character a quoted identifier allows. Only a field whose block and page
// still exist counts: rows left behind by a page deleted before deletions
// took their rows along are never copied into a new page.
bool FieldReuse::copySameName(FieldRow &row)
{
    // FIRST 1 with the descending order keeps a single row: of two matches with TABULACAO 5 and 3,
    // the one with 5 wins whatever its page.
    FirebirdStatement &query =
        prepared(m_sameName,
                 QStringLiteral("SELECT FIRST 1 * FROM CAMPOS WHERE PROJETO=:PROJETO AND CAMPO=:CAMPO "
                                "AND EXISTS (SELECT 1 FROM TABELAS T JOIN PAGINAS P ON P.INDICE = T.PAGINA "
                                "WHERE T.INDICE = CAMPOS.TABELA AND P.INDICE = CAMPOS.PAGINA) "
                                "ORDER BY TABULACAO DESC, GRUPO DESC, PAGINA DESC"));
    // The project key comes from the current Projeto row, so moving that row changes which fields
    // can match.
    query.setParameter(QStringLiteral("PROJETO"), m_dados.Projeto().value(QStringLiteral("PROJETO")));
    query.setParameter(QStringLiteral("CAMPO"), row.campo());
    query.execute();
    if (!query.next())
        return false;

    const QString campo = row.campo();
    const QString kind = pageKind();
    // Copies one column of the matched row unchanged; a refused write throws from FieldRow::set
    // and ends the copy part way.
    const auto copy = [&](const char *column) {
        row.set(QLatin1String(column), query.value(QLatin1String(column)));
    };
    // The title is cut to 150 characters, the same cap FieldRules::title applies.
    row.set(QStringLiteral("TITULO"), query.value(QStringLiteral("TITULO")).toString().left(150));
    copy("COMPRIMENTO");
    // TABULACAO is copied only onto a "Ficha Forms" page; on other pages the row keeps the value
    // it already had.
    if (kind == QLatin1String("Ficha Forms"))
        copy("TABULACAO");
    if (keepsGroup(campo, kind))
        copy("GRUPO");
    for (const char *column : {"TIPO", "TAMANHO", "ONBLUR", "ONFOCUS", "ONCHANGE", "ONCLICK"})
        copy(column);
    if (kind == bancoDeDados) {
        copy("VALORPADRAO");
        copy("MARCADO");
    }
    for (const char *column : {"INCLUIR", "MARCADO1", "TABELAORIGEM", "MOSTRARCAMPO", "CAMPOCHAVE"})
        copy(column);
    // On a DashBoard page LINHA is set rather than copied: 1 for the exact names QTDE, QUANT,
    // QUANTIDADE and TOTAL, 0 otherwise, so TOTALGERAL gets 0.
    if (kind == QLatin1String("DashBoard")) {
        const bool quantity = QStringList{QStringLiteral("QTDE"), QStringLiteral("QUANT"),
                                          QStringLiteral("QUANTIDADE"), QStringLiteral("TOTAL")}
                                  .contains(campo);
        row.set(QStringLiteral("LINHA"), quantity ? 1 : 0);
    } else {
        copy("LINHA");
    }
    for (const char *column : {"NUMERO", "VISIVEL", "VISIVEL1"})
        copy(column);
    query.close();
    return true;
}

bool FieldReuse::keepsGroup(const QString &campo, const QString &pageKind)
{
    // Both conditions must hold and the name must match exactly: NOME on a "Banco de Dados" page
    // keeps its group, while NOME on any other page and CNPJ_CPF do not.
    return pageKind == bancoDeDados &&
           QStringList{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("CNPJ")}.contains(campo);
}

void FieldReuse::applyDomain(FieldRow &row)
{
    FirebirdStatement &query = prepared(
        m_domain, QStringList{QStringLiteral("SELECT CAMPO, TITULO, COMPRIMENTO, TAMANHO, COMPRIMENTOEDIT, "
                                             "QUANTDECIMAL, MASCARA, LISTAGEM"),
                              QStringLiteral("FROM DOMINIOCAMPO"), QStringLiteral("WHERE CAMPO = :CAMPO")}
                      .join(u'\n'));
    query.setParameter(QStringLiteral("CAMPO"), row.campo());
    query.execute();
    if (!query.next())
        return;
    // TITULO is written even when the domain leaves it empty, unlike the three columns that
    // follow.
    row.set(QStringLiteral("TITULO"), query.value(QStringLiteral("TITULO")));
    // The domain's TAMANHO goes into COMPRIMENTO: a domain TAMANHO of 4 gives the field
    // COMPRIMENTO 4.
    if (!isEmptyValue(query.value(QStringLiteral("TAMANHO"))))
        row.set(QStringLiteral("COMPRIMENTO"), query.value(QStringLiteral("TAMANHO")));
    // toInt turns text that is not a number into 0.
    if (!isEmptyValue(query.value(QStringLiteral("COMPRIMENTOEDIT"))))
        row.set(QStringLiteral("COMPRIMENTOEDIT"), query.value(QStringLiteral("COMPRIMENTOEDIT")).toInt());
    // The domain's LISTAGEM decides MARCADO.
    if (!isEmptyValue(query.value(QStringLiteral("LISTAGEM"))))
        row.set(QStringLiteral("MARCADO"), query.value(QStringLiteral("LISTAGEM")));
    // MASCARAS is filled only while still empty, so a mask set earlier stays; applyOlderDomain
    // instead overwrites it whenever the domain has one.
    if (projectText("TIPO") == QLatin1String("DELPHI") && row.isEmpty(QStringLiteral("MASCARAS")))
        row.set(QStringLiteral("MASCARAS"), query.value(QStringLiteral("MASCARA")));
    query.close();
}

bool FieldReuse::applyOlderDomain(FieldRow &row)
{
    // This needs its own slot, separate from m_domain, because prepared() ignores the SQL once a
    // slot is filled.
    FirebirdStatement &query = prepared(
        m_olderDomain,
        QStringList{
            QStringLiteral("SELECT CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT, QUANTDECIMAL, MASCARA "),
            QStringLiteral("FROM DOMINIOCAMPO"), QStringLiteral("WHERE CAMPO = :CAMPO")}
            .join(u'\n'));
    query.setParameter(QStringLiteral("CAMPO"), row.campo());
    query.execute();
    if (!query.next())
        return false;
    // A domain column left empty keeps the builder's own default: a domain
    // that only names a title must not leave the field without a width.
    for (const char *column : {"TITULO", "COMPRIMENTO", "COMPRIMENTOEDIT"}) {
        const QVariant value = query.value(QLatin1String(column));
        if (!isEmptyValue(value))
            row.set(QLatin1String(column), value);
    }
    // Unlike applyDomain, the row's current MASCARAS is overwritten whenever the domain entry has
    // a mask.
    if (projectText("TIPO") == QLatin1String("DELPHI") && !isEmptyValue(query.value(QStringLiteral("MASCARA"))))
        row.set(QStringLiteral("MASCARAS"), query.value(QStringLiteral("MASCARA")));
    query.close();
    return true;
}

// Creates the statement on first use on TransBancoProjeto(); later calls return the same object
// and ignore sql, so each slot must only ever be given one query text. The slot owns the statement
// until the FieldReuse is destroyed.
FirebirdStatement &FieldReuse::prepared(std::unique_ptr<FirebirdStatement> &slot, const QString &sql)
{
    if (!slot)
        slot = std::make_unique<FirebirdStatement>(m_dados.TransBancoProjeto(), sql);
    return *slot;
}

// Reads the current Projeto row on each call, never a cached copy.
QString FieldReuse::projectText(const char *column) const
{
    return m_dados.Projeto().value(QLatin1String(column)).toString();
}

QString FieldReuse::pageKind() const
{
    return m_dados.Paginas().value(QStringLiteral("TIPO")).toString();
}
