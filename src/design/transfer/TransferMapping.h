#pragma once

#include "platform/ColumnInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// The two column grids of the tab "Exportar Dados": the source grid `Tab1`
// (Ordem, Campo, Tipo, Tamanho) and the destination grid `Tab2` (the same
// plus "Padrão p/ null" and "Casas Decimais"). A source column is copied
// into the destination column with the same Ordem; Ordem "0" on either side
// means "not copied" (a destination column then takes its default), and the
// stamp columns get "+" (filled by the transfer itself).
struct TransferMapping
{
    struct SourceRow
    {
        QString ordem, campo, tipo, tamanho;
        bool operator==(const SourceRow &) const = default;
    };
    struct DestinationRow
    {
        QString ordem, campo, tipo, tamanho, padrao, casas;
        bool operator==(const DestinationRow &) const = default;
    };

    QList<SourceRow> source;
    QList<DestinationRow> destination;

    static const QStringList sourceTitles;      // "Ordem", "Campo", "Tipo", "Tamanho"
    static const QStringList destinationTitles; // ... "Padrão p/ null", "Casas Decimais"
    static const QStringList stampColumns;      // USER1, IP1, DATAUSER1, VERSAO1

    // The grids as the tab fills them when it is shown.
    static TransferMapping build(const QList<ColumnInfo> &sourceColumns, const QList<ColumnInfo> &destinationColumns);

    // "ATENÇÃO! Tabelas com quantidade de Campos Diferentes" is due.
    bool differentColumnCounts() const { return source.size() != destination.size(); }
    // w_Chave: the destination's first column.
    QString keyColumn() const { return destination.isEmpty() ? QString() : destination.first().campo; }

    // Every cell without surrounding blanks.
    void trim();
    // "+" / "-": every numbered destination Ordem (not "0", not "+") moves by delta.
    void shiftDestination(int delta);
    // "Organizar por Campo": each row of one grid takes the Ordem of the
    // other grid's row with the same Campo (left as it is without one).
    void organizeDestinationByField();
    void organizeSourceByField();
};
