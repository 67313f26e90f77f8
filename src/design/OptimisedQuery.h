#pragma once

#include <QList>
#include <QString>

class TDados;

// "Exibir String SQL de Consulta Otimizado": a select statement for a table
// block built from its field rows, to be shown, not run. The block's table
// is aliased A; each field on the edit form whose TIPO is "LISTA" or
// "LISTAPROC" joins its look-up table as T1, T2, ... (an inner join when
// the field is required, a left join otherwise) and brings the look-up's
// shown column as TABELAORIGEM_MOSTRARCAMPO; "DINHEIRO" fields are cast to
// NUMERIC(12,2); other fields on the edit form are listed unless hidden
// (VISIVEL "N") or the key. The key (the last field marked CHAVEPRIMARIA,
// else ID) comes first.
class OptimisedQuery
{
  public:
    struct Field
    {
        QString campo;
        QString tipo;
        QString marcado1;
        QString obrigatorio;
        QString visivel;
        QString chavePrimaria;
        QString tabelaOrigem;
        QString campoChave;
        QString mostrarCampo;
    };

    static QString text(const QString &table, const QList<Field> &fields);
    // The current block's statement, its fields in the grid's order (all of
    // them, whatever the grid is narrowed to).
    static QString forCurrentBlock(TDados &dados);
};
