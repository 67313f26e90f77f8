/*
 * Links the current Campos row with the domain registry. A DOMINIOCAMPO query by CAMPO tells
 * whether a field name has a domain and gives that domain's edit width. adicionarComoDominio
 * appends a Dominio row built from the field when none exists. buscaDefinicao copies the domain's
 * COMPRIMENTOEDIT into the field. locate moves an open Dominio set to a name.
 */
#include "tools/FieldDomains.h"

#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"

#include <optional>

namespace {

// The optional is empty when no row matches. A matching row with a NULL COMPRIMENTOEDIT gives a
// present but null QVariant, which is how callers tell "no domain" from "no width". Only the first
// matching row is read.
std::optional<QVariant> domainEditWidth(TDados &dados, const QString &campo)
{
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringList{QStringLiteral("SELECT CAMPO, TITULO, COMPRIMENTO, COMPRIMENTOEDIT, QUANTDECIMAL"),
                                        QStringLiteral("FROM DOMINIOCAMPO"), QStringLiteral("WHERE CAMPO = :CAMPO")}
                                .join(u'\n'));
    query.setParameter(QStringLiteral("CAMPO"), campo);
    query.execute();
    std::optional<QVariant> width;
    if (query.next())
        width = query.value(QStringLiteral("COMPRIMENTOEDIT"));
    query.close();
    return width;
}

} // namespace

const QString FieldDomains::alreadyExists = QStringLiteral("Dominio já existe. Impossivel incluir");

FieldDomains::FieldDomains(TDados &dados, UserInteraction &interaction) : m_dados(dados), m_interaction(interaction)
{
}

bool FieldDomains::adicionarComoDominio()
{
    RowSet &campos = m_dados.Campos();
    // Without a current field row there is nothing to copy.
    if (!campos.isOpen() || campos.currentRow() < 0)
        return false;
    const QString campo = campos.value(QStringLiteral("CAMPO")).toString();
    // Only the optional's presence is tested, so a domain with a null width also blocks the
    // insert.
    if (domainEditWidth(m_dados, campo)) {
        m_interaction.showMessage(alreadyExists);
        return false;
    }
    RowSet &dominio = m_dados.rowSet(QStringLiteral("Dominio"));
    if (!dominio.isOpen())
        dominio.open();
    // The field's COMPRIMENTO goes into the domain's TAMANHO. The five columns in the loop below
    // keep the same names on both sides.
    RowSetWrite::Values values{{QStringLiteral("CAMPO"), campo},
                               {QStringLiteral("TAMANHO"), campos.value(QStringLiteral("COMPRIMENTO"))}};
    for (const char *column : {"TITULO", "TIPO", "TABELAORIGEM", "MOSTRARCAMPO", "CAMPOCHAVE"})
        values.append({QLatin1String(column), campos.value(QLatin1String(column))});
    return RowSetWrite::append(dominio, values);
}

bool FieldDomains::buscaDefinicao()
{
    RowSet &campos = m_dados.Campos();
    if (!campos.isOpen() || campos.currentRow() < 0)
        return false;
    // The lookup uses the field's CAMPO as text.
    const std::optional<QVariant> width = domainEditWidth(m_dados, campos.value(QStringLiteral("CAMPO")).toString());
    // A domain without an edit width must not wipe the field's own.
    if (!width || width->isNull())
        return false;
    return RowSetWrite::edit(campos, {{QStringLiteral("COMPRIMENTOEDIT"), *width}});
}

bool FieldDomains::locate(RowSet &dominio, const QString &text)
{
    // An empty text or a closed set returns before locate, so the current row does not move.
    if (text.isEmpty() || !dominio.isOpen())
        return false;
    return dominio.locate(QStringLiteral("CAMPO"), text);
}
