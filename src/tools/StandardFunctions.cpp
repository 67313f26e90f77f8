/*
 * Searches, checks and copies rows of the standard function library. search rebuilds the list's
 * select lines around filterLine. list reads the library directly through the project transaction
 * for the picker. copyToPageFunction writes the picked entry into the page's FUNCOES row.
 */
#include "tools/StandardFunctions.h"

#include "platform/FirebirdStatement.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"

namespace StandardFunctions {

QString filterLine(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("WHERE (1=1)");
    // The text is wrapped in % on both sides, so "soma" gives WHERE NOME LIKE '%soma%';
    // apostrophes inside it are doubled.
    return QStringLiteral("WHERE NOME LIKE '%") + QString(text).replace(u'\'', QStringLiteral("''")) +
           QStringLiteral("%'");
}

void search(RowSet &funcoesPadroes, const QString &text)
{
    // The row set is closed before its lines change, then reopened to run the new statement.
    funcoesPadroes.close();
    funcoesPadroes.setSelectLines({QStringLiteral("SELECT *"), QStringLiteral("FROM FUNCOESPADROES"),
                                   filterLine(text), QStringLiteral("ORDER BY NOME")});
    funcoesPadroes.open();
}

bool isLocked(const RowSet &funcoesPadroes)
{
    // A closed list, or one with no current row, counts as unlocked.
    return funcoesPadroes.isOpen() && funcoesPadroes.currentRow() >= 0 &&
           funcoesPadroes.value(QStringLiteral("TRAVADO")).toString() == QLatin1String("S");
}

QList<LibraryFunction> list(TDados &dados)
{
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringList{QStringLiteral("SELECT INDICE, NOME, FUNCAO, ARQUIVO, LIB"),
                                        QStringLiteral("FROM FUNCOESPADROES"), QStringLiteral("ORDER BY NOME"),
                                        QStringLiteral("ASC")}
                                .join(u'\n'));
    query.execute();
    QList<LibraryFunction> functions;
    // Values are taken by position in the select's column order, which matches the field order of
    // LibraryFunction.
    while (query.next())
        functions.append({query.value(0), query.value(1), query.value(2), query.value(3), query.value(4)});
    query.close();
    return functions;
}

bool copyToPageFunction(const LibraryFunction &chosen, RowSet &funcoes)
{
    return RowSetWrite::edit(funcoes, {{QStringLiteral("DESCRICAO"), chosen.nome},
                                       {QStringLiteral("FUNCAO"), chosen.funcao},
                                       {QStringLiteral("LIB"), chosen.lib},
                                       {QStringLiteral("ARQUIVO"), chosen.arquivo}});
}

} // namespace StandardFunctions
