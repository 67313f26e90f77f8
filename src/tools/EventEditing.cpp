/*
 * Commands for an event column of the current Campos row. mudancaDeCor supplies a fixed
 * colour-change call for the focus and blur columns. adicionar copies the current FuncoesPadroes
 * entry's CHAMADA into the column. It then adds that function for the current page to Funcoes,
 * after a FUNCOES lookup by project, page and description finds no existing row.
 */
#include "tools/EventEditing.h"

#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"

namespace EventEditing {

namespace {

bool pageHasFunction(TDados &dados, const QVariant &description)
{
    // The project and page come from the current rows of Projeto and Paginas. Only whether a row
    // exists matters; the selected columns are never read.
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringList{QStringLiteral("SELECT INDICE, PROJETO, PAGINA, FUNCAO, DESCRICAO, ARQUIVO, LIB"),
                                        QStringLiteral("FROM FUNCOES"),
                                        QStringLiteral("WHERE PROJETO = :PROJETO AND PAGINA = :PAGINA AND "
                                                       "DESCRICAO = :DESCRICAO")}
                                .join(u'\n'));
    query.setParameter(QStringLiteral("PROJETO"), dados.Projeto().value(QStringLiteral("PROJETO")));
    query.setParameter(QStringLiteral("PAGINA"), dados.Paginas().value(QStringLiteral("INDICE")));
    query.setParameter(QStringLiteral("DESCRICAO"), description);
    query.execute();
    const bool found = query.next();
    query.close();
    return found;
}

} // namespace

// Column names are compared exactly, case included, so "onfocus" gives nothing.
std::optional<QString> mudancaDeCor(const QString &column)
{
    if (column == QLatin1String("ONFOCUS"))
        return QStringLiteral("mudacor(this,'yellow')");
    if (column == QLatin1String("ONBLUR"))
        return QStringLiteral("mudacor(this,'white')");
    return std::nullopt;
}

bool adicionar(TDados &dados, const QString &column)
{
    RowSet &library = dados.rowSet(QStringLiteral("FuncoesPadroes"));
    // With no standard function selected, nothing is written.
    if (!library.isOpen() || library.currentRow() < 0)
        return false;
    // The field is written before the function row, so if the append below fails the field still
    // holds the new call.
    if (!RowSetWrite::edit(dados.Campos(), {{column, library.value(QStringLiteral("CHAMADA"))}}))
        return false;
    const QVariant nome = library.value(QStringLiteral("NOME"));
    // When the page already has the function, the field edit alone counts as success.
    if (pageHasFunction(dados, nome))
        return true;
    RowSet &funcoes = dados.rowSet(QStringLiteral("Funcoes"));
    // Funcoes is opened on demand before the append.
    if (!funcoes.isOpen())
        funcoes.open();
    return RowSetWrite::append(funcoes, {{QStringLiteral("DESCRICAO"), nome},
                                         {QStringLiteral("FUNCAO"), library.value(QStringLiteral("FUNCAO"))},
                                         {QStringLiteral("LIB"), library.value(QStringLiteral("LIB"))},
                                         {QStringLiteral("ARQUIVO"), library.value(QStringLiteral("ARQUIVO"))}});
}

} // namespace EventEditing
