#include "platform/grid/GridNavigation.h"

#include <QKeyEvent>

std::optional<QPoint> NavigationTarget(const QKeyEvent& event, QPoint current, bool editorOpen,
                                       QSize count, QSize fixed, int page) {
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    if (event.modifiers().testFlag(Qt::AltModifier)) {
        return std::nullopt;
    }
    QPoint target = current;
    switch (event.key()) {
    case Qt::Key_Up:
        target.ry() -= 1;
        break;
    case Qt::Key_Down:
        target.ry() += 1;
        break;
    case Qt::Key_PageUp:
        target.ry() -= page;
        break;
    case Qt::Key_PageDown:
        target.ry() += page;
        break;
    case Qt::Key_Left:
        if (editorOpen) {
            return std::nullopt;
        }
        target.rx() -= 1;
        break;
    case Qt::Key_Right:
        if (editorOpen) {
            return std::nullopt;
        }
        target.rx() += 1;
        break;
    case Qt::Key_Home:
        if (editorOpen && !ctrl) {
            return std::nullopt;
        }
        target.setX(fixed.width());
        if (ctrl) {
            target.setY(fixed.height());
        }
        break;
    case Qt::Key_End:
        if (editorOpen && !ctrl) {
            return std::nullopt;
        }
        target.setX(count.width() - 1);
        if (ctrl) {
            target.setY(count.height() - 1);
        }
        break;
    default:
        return std::nullopt;
    }
    return target;
}
