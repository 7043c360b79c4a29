#pragma once

#include <QRect>

// The window moved, at its size, into the area that the screen leaves free for windows: an
// edge that is out goes in, and where the window is larger than the area its top-left corner
// stays in, so that the caption bar with its system menu can always be reached.
QRect MoveInto(const QRect& window, const QRect& area);
