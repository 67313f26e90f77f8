/*
 * Clamps a wanted window rectangle into a screen's available area, first capping its size and then
 * moving it inside.
 */
#include "shell/ui/WindowFit.h"

#include <QtGlobal>

namespace WindowFit {

QRect fitted(const QRect &wanted, const QRect &available)
{
    // With no valid available area the wanted rectangle is kept as it is.
    if (!available.isValid())
        return wanted;
    QRect result(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    // right() is left plus width minus 1, hence the +1: an area 1366 wide and a window 800 wide at
    // x 1000 is moved to x 566.
    result.moveLeft(qBound(available.left(), result.left(), available.right() - result.width() + 1));
    result.moveTop(qBound(available.top(), result.top(), available.bottom() - result.height() + 1));
    return result;
}

} // namespace WindowFit
