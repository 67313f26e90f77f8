#pragma once

#include <QString>

#include <QList>
#include <QVariant>

class RowSet;
class TDados;

// The library of standard JavaScript functions (FUNCOESPADROES): its search,
// its lock, and copying a library function into a page's FUNCOES row.
namespace StandardFunctions {

// The filter line of `FuncoesPadroes` for "Pesquisa": NOME containing the
// text (letter case counts), or every row when the trimmed text is empty.
// An apostrophe is doubled, so it is searched for like any other letter.
QString filterLine(const QString &text);
// "Pesquisa": the list reopened with that filter line (whoever shows the
// list afterwards sees it narrowed until the lines are put back).
void search(RowSet &funcoesPadroes, const QString &text);

// TRAVADO "S": the code and the grid's first columns are read-only.
bool isLocked(const RowSet &funcoesPadroes);

// One entry of the picker "Lista de Funções".
struct LibraryFunction
{
    QVariant indice, nome, funcao, arquivo, lib;
};
// The picker's list: every library function by name.
QList<LibraryFunction> list(TDados &dados);

// "Lista de Funções" confirmed: the current FUNCOES row (edited when only
// browsed) takes DESCRICAO = the chosen NOME, FUNCAO, LIB and ARQUIVO and is
// posted. False when a rule refused it.
bool copyToPageFunction(const LibraryFunction &chosen, RowSet &funcoes);

} // namespace StandardFunctions
