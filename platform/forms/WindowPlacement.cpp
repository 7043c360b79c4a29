#include "platform/forms/WindowPlacement.h"

#include <algorithm>

QRect MoveInto(const QRect& window, const QRect& area) {
    if (area.isEmpty()) {
        return window;
    }
    QRect placed = window;
    // Far edge first, near edge last: the near one wins where both cannot be in.
    placed.moveRight(std::min(placed.right(), area.right()));
    placed.moveBottom(std::min(placed.bottom(), area.bottom()));
    placed.moveLeft(std::max(placed.left(), area.left()));
    placed.moveTop(std::max(placed.top(), area.top()));
    return placed;
}
