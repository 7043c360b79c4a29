#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QKeyEvent;

// Where a navigation key moves a grid's current cell (x the column, y the row), before it is
// kept inside the value cells: the arrows by one, Page Up and Page Down by `page` rows, Home
// and End to the first and last column, with Ctrl to the first and last value cell. Nothing
// for other keys, nor for Left, Right, Home and End in the open editor, which move its caret.
std::optional<QPoint> NavigationTarget(const QKeyEvent& event, QPoint current, bool editorOpen,
                                       QSize count, QSize fixed, int page);
