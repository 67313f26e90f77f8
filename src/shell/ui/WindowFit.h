#pragma once

#include <QRect>

// Where a window goes on a screen whose free area is available: no larger
// than that area, and moved inside it when it would stick out (a geometry
// kept from a larger screen, a scaled desktop such as 1366x768 at 150%).
namespace WindowFit {

QRect fitted(const QRect &wanted, const QRect &available);

} // namespace WindowFit
