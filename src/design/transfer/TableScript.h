#pragma once

#include "platform/ColumnInfo.h"

#include <QList>
#include <QString>

// The creation script of a table shaped like the source one ("Gerar Script
// da Tabela"), on the script pages "Tabela", "Generator" and "Trigger". The
// new table is keyed on INDICE, filled by its generator through the insert
// trigger; a source column called INDICE is not repeated.
namespace TableScript {

QString tabela(const QString &table, const QList<ColumnInfo> &columns);
QString generator(const QString &table);
QString trigger(const QString &table);

} // namespace TableScript
