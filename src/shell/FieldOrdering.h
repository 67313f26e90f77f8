#pragma once

#include <QString>

// The order of the field grid: clicking the title of "Listar", "Incluir",
// "Editar", CAMPO, OBRIGATORIO or TITULO puts that column first, ahead of
// the standard order; any other title restores the standard order.
namespace FieldOrdering {

// The order line of `Campos` for a click on the title of a grid column
// (named by its row-set column).
QString orderLine(const QString &column);

} // namespace FieldOrdering
