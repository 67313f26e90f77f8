#pragma once

#include "design/FieldBulkRun.h"

#include <QList>
#include <QString>

class TDados;

// The bulk edits of the field grid that take their values from the block
// itself or from the field domain registry:
//
//   "Replicar no registros abaixo (Tab)" / "(Grupo)"  the current row's
//       TABULACAO / GRUPO goes into every following row of the grid (in
//       the grid's order) that has none; the current row and rows that
//       hold a value stay as they are
//   "Selecionar Todos Campos como Listagem/Inclusão/Edição = S/N"  the
//       flag of every field of the block; "Listagem = S" turns only "N"
//       into "S", so a grouped listing column keeps its group code
//   "Ajustes"  every field of the block whose name has a DOMINIOCAMPO row
//       takes its TITULO, TIPO, TABELAORIGEM, MOSTRARCAMPO and CAMPOCHAVE,
//       and COMPRIMENTO from its TAMANHO when that is filled in
//
// Each is one FieldBulkRun: one transaction, undoable at once. The
// block-wide commands leave `Campos` on every row of the block; the caller
// narrows it back to what the grid shows.
class FieldBulkCommands
{
  public:
    struct Flag
    {
        QString caption;
        QString column;
        QString value;
        bool onlyFromN; // "Listagem = S": only "N" becomes "S"
    };

    static const QString copyTabCaption;   // "Replicar no registros abaixo (Tab)"
    static const QString copyGroupCaption; // "Replicar no registros abaixo (Grupo)"
    static const QString ajustesCaption;   // "Ajustes"
    // The six flag items of the grid's menu, in menu order.
    static const QList<Flag> &flags();

    explicit FieldBulkCommands(TDados &dados) : m_dados(dados) {}

    FieldBulkRun::Result replicarTabulacao();
    FieldBulkRun::Result replicarGrupo();
    FieldBulkRun::Result selecionarTodos(const Flag &flag);
    FieldBulkRun::Result ajustes();

  private:
    FieldBulkRun::Result copyDown(const QString &column, const QString &caption);

    TDados &m_dados;
};
