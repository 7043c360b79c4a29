#include "platform/chart/TChartNavigator.h"

#include <cmath>

namespace {

constexpr int kDragThreshold = 3;   // pixels before a press becomes a drag
constexpr double kWheelZoom = 1.25; // span factor per wheel notch

} // namespace

bool TChartNavigator::Press(const QPointF& position, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers) {
    const bool pan = button == Qt::MiddleButton ||
                     (button == Qt::LeftButton && modifiers.testFlag(Qt::ShiftModifier));
    if (button != Qt::LeftButton && !pan)
        return false;
    const TChartLayout& layout = host_.CurrentLayout();
    if (!layout.plot.contains(position.toPoint()))
        return false;
    drag_ = pan ? Drag::Pan : Drag::Zoom;
    dragStart_ = dragNow_ = position;
    dragRange_ = host_.CurrentRange();
    dragHorizontal_ = layout.horizontal;
    dragVertical_ = layout.vertical;
    dragMoved_ = false;
    return true;
}

void TChartNavigator::Move(const QPointF& position) {
    if (drag_ != Drag::None) {
        dragNow_ = position;
        dragMoved_ =
            dragMoved_ || (position - dragStart_).manhattanLength() >= double(kDragThreshold);
    }
    if (drag_ == Drag::Pan && dragMoved_) {
        // The plane point under the press follows the pointer.
        const double anchorX = dragHorizontal_.ToData(dragStart_.x());
        const double anchorY = dragVertical_.ToData(dragStart_.y());
        const double dx = anchorX - dragHorizontal_.ToData(position.x());
        const double dy = anchorY - dragVertical_.ToData(position.y());
        host_.Navigate(
            {dragRange_.xLo + dx, dragRange_.xHi + dx, dragRange_.yLo + dy, dragRange_.yHi + dy});
        KeepUnderPointer(anchorX, anchorY, position);
    } else if (drag_ == Drag::Zoom) {
        host_.Repaint();
    }
    TrackPointer(position);
}

bool TChartNavigator::Release(const QPointF& position) {
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::None)
        return false;
    const QPointF delta = position - dragStart_;
    if (drag == Drag::Zoom && dragMoved_ && delta.x() > 0 && delta.y() > 0) {
        const TChartLayout& layout = host_.CurrentLayout();
        host_.Navigate(
            {layout.horizontal.ToData(dragStart_.x()), layout.horizontal.ToData(position.x()),
             layout.vertical.ToData(position.y()), layout.vertical.ToData(dragStart_.y())});
    } else if (drag == Drag::Zoom && dragMoved_ && delta.x() < 0 && delta.y() < 0) {
        host_.ShowAll();
    }
    dragMoved_ = false;
    host_.Repaint();
    return true;
}

bool TChartNavigator::DoubleClick(const QPointF& position, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !host_.CurrentLayout().plot.contains(position.toPoint()))
        return false;
    drag_ = Drag::None;
    host_.ShowAll();
    return true;
}

bool TChartNavigator::Wheel(const QPointF& position, int angleDelta) {
    const TChartLayout& layout = host_.CurrentLayout();
    if (angleDelta == 0 || !layout.plot.contains(position.toPoint()))
        return false;
    const double factor = std::pow(kWheelZoom, -angleDelta / 120.0);
    const double anchorX = layout.horizontal.ToData(position.x());
    const double anchorY = layout.vertical.ToData(position.y());
    const TChartRange range = host_.CurrentRange();
    host_.Navigate(
        {anchorX - (anchorX - range.xLo) * factor, anchorX + (range.xHi - anchorX) * factor,
         anchorY - (anchorY - range.yLo) * factor, anchorY + (range.yHi - anchorY) * factor});
    KeepUnderPointer(anchorX, anchorY, position);
    TrackPointer(position);
    return true;
}

void TChartNavigator::Leave() {
    if (pointerOverPlot_) {
        pointerOverPlot_ = false;
        host_.Repaint();
    }
}

void TChartNavigator::KeepUnderPointer(double anchorX, double anchorY, const QPointF& position) {
    // New labels may move the frame, and with it the mapping; shift the range until the anchor
    // is back under the pointer.
    for (int i = 0; i < 3; ++i) {
        const TChartLayout& after = host_.CurrentLayout();
        const double ex = anchorX - after.horizontal.ToData(position.x());
        const double ey = anchorY - after.vertical.ToData(position.y());
        if (std::abs(ex * after.horizontal.Scale()) < 1e-3 &&
            std::abs(ey * after.vertical.Scale()) < 1e-3)
            return;
        const TChartRange now = host_.CurrentRange();
        host_.Navigate({now.xLo + ex, now.xHi + ex, now.yLo + ey, now.yHi + ey});
    }
}

void TChartNavigator::TrackPointer(const QPointF& position) {
    const bool over = host_.CurrentLayout().plot.contains(position.toPoint());
    if (over != pointerOverPlot_ || (over && position != pointer_))
        host_.Repaint();
    pointerOverPlot_ = over;
    pointer_ = position;
}

std::optional<QRectF> TChartNavigator::RubberBand() const {
    if (drag_ != Drag::Zoom || !dragMoved_)
        return std::nullopt;
    return QRectF(dragStart_, dragNow_).normalized();
}

QString TChartNavigator::ReadoutText(const TChartLayout& layout) const {
    if (!pointerOverPlot_ || !layout.hasPoints)
        return {};
    const double x = layout.horizontal.ToData(pointer_.x() + 0.5);
    const double y = layout.vertical.ToData(pointer_.y() + 0.5);
    return QStringLiteral("X: %1   Y: %2")
        .arg(TAxisMapping::Format(x, layout.horizontal.UnitsPerPixel(), true),
             TAxisMapping::Format(y, layout.vertical.UnitsPerPixel(), true));
}
