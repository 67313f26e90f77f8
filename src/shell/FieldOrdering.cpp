/*
 * Turns a clicked grid column into an order line. A known column goes first, followed by the
 * columns of the standard order. Any other name gives the standard order unchanged.
 */
#include "shell/FieldOrdering.h"

#include "generation/PageRows.h"

#include <QStringList>

namespace FieldOrdering {

QString orderLine(const QString &column)
{
    static const QStringList ordering{QStringLiteral("MARCADO"),     QStringLiteral("INCLUIR"),
                                      QStringLiteral("MARCADO1"),    QStringLiteral("CAMPO"),
                                      QStringLiteral("OBRIGATORIO"), QStringLiteral("TITULO")};
    const QString standard = PageRows::standardFieldOrder();
    const QString upper = column.toUpper();
    if (!ordering.contains(upper))
        return standard;
    // The column names come from the fixed list above, never from the user.
    static const QString orderBy = QStringLiteral("ORDER BY ");
    // For "titulo" this gives "ORDER BY TITULO, " followed by the standard line without its
    // leading "ORDER BY ", so the standard line must start with that prefix.
    return orderBy + upper + QStringLiteral(", ") + standard.mid(orderBy.size());
}

} // namespace FieldOrdering
