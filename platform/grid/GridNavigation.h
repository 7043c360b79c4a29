#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QKeyEvent;

// A move of a grid's current cell that a key asks for.
enum class TGridMove { Up, Down, PageUp, PageDown, Left, Right, Home, End, First, Last };

// The arrows move by one, Page Up and Page Down by a page, Home and End to the first and last
// column, and with Ctrl to the first and last value cell. Nothing for other keys, nor for Left,
// Right, Home and End in the open editor, which move its caret.
std::optional<TGridMove> NavigationMove(const QKeyEvent& event, bool editorOpen);

// Where a move takes the current cell (x the column, y the row), before it is kept inside the
// value cells; a page is `page` rows.
QPoint MoveTarget(TGridMove move, QPoint current, QSize count, QSize fixed, int page);
