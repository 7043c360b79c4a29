/*
 * Turns a key press into a grid move, and a move into the cell it aims at. NavigationMove ignores
 * any key held with Alt and leaves the keys that move the caret to the open editor. MoveTarget
 * does not clamp, so the caller must keep its result inside the value cells.
 */
#include "platform/grid/GridNavigation.h"

#include <QKeyEvent>

std::optional<TGridMove> NavigationMove(const QKeyEvent& event, bool editorOpen) {
    // Ctrl counts only for Home and End, and before the editor check, so Ctrl+Home jumps even
    // while editing and Ctrl+Up moves like Up.
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    if (event.modifiers().testFlag(Qt::AltModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
    case Qt::Key_Up:
        return TGridMove::Up;
    case Qt::Key_Down:
        return TGridMove::Down;
    case Qt::Key_PageUp:
        return TGridMove::PageUp;
    case Qt::Key_PageDown:
        return TGridMove::PageDown;
    case Qt::Key_Left:
        return editorOpen ? std::nullopt : std::optional(TGridMove::Left);
    case Qt::Key_Right:
        return editorOpen ? std::nullopt : std::optional(TGridMove::Right);
    case Qt::Key_Home:
        if (ctrl) {
            return TGridMove::First;
        }
        return editorOpen ? std::nullopt : std::optional(TGridMove::Home);
    case Qt::Key_End:
        if (ctrl) {
            return TGridMove::Last;
        }
        return editorOpen ? std::nullopt : std::optional(TGridMove::End);
    default:
        return std::nullopt;
    }
}

QPoint MoveTarget(TGridMove move, QPoint current, QSize count, QSize fixed, int page) {
    switch (move) {
    case TGridMove::Up:
        return current - QPoint(0, 1);
    case TGridMove::Down:
        return current + QPoint(0, 1);
    case TGridMove::PageUp:
        return current - QPoint(0, page);
    case TGridMove::PageDown:
        return current + QPoint(0, page);
    case TGridMove::Left:
        return current - QPoint(1, 0);
    case TGridMove::Right:
        return current + QPoint(1, 0);
    case TGridMove::Home:
        // Home goes to the first column after the fixed ones and End to the last column: with 2
        // fixed columns of 7, Home from (5,3) gives (2,3) and End gives (6,3).
        return {fixed.width(), current.y()};
    case TGridMove::End:
        return {count.width() - 1, current.y()};
    case TGridMove::First:
        return {fixed.width(), fixed.height()};
    case TGridMove::Last:
        return {count.width() - 1, count.height() - 1};
    }
    return current;
}
