#include "platform/chart/TChartNavigator.h"

#include <algorithm>
#include <cmath>

namespace {

// A drag shorter than this in a direction is a click there: no rubber band taller or wider
// than a few pixels is a zoom.
constexpr double kMinDrag = 4;
constexpr double kWheelZoom = 1.25; // span factor per wheel notch

QRectF Inside(const QRect& plot) {
    return QRectF(plot.left(), plot.top(), plot.width(), plot.height());
}

bool InPlot(const QRect& plot, const QPointF& position) {
    return position.x() >= plot.left() && position.x() < plot.left() + plot.width() &&
           position.y() >= plot.top() && position.y() < plot.top() + plot.height();
}

bool Near(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < kMinDrag && std::abs(a.y() - b.y()) < kMinDrag;
}

} // namespace

bool TChartNavigator::Press(const QPointF& position, Qt::MouseButton button,
                            Qt::KeyboardModifiers modifiers) {
    if (drag_ != Drag::None) {
        // Another button during a drag ends it; a right one goes on to ask for the menu.
        Cancel();
        return false;
    }
    EndFrame();
    const bool pan = button == Qt::MiddleButton ||
                     (button == Qt::LeftButton && modifiers.testFlag(Qt::ShiftModifier));
    if (button != Qt::LeftButton && !pan) {
        return false;
    }
    const TChartLayout& layout = host_.CurrentLayout();
    if (!InPlot(layout.plot, position)) {
        return false;
    }
    drag_ = pan ? Drag::Pan : Drag::Zoom;
    dragButton_ = button;
    dragStart_ = dragNow_ = position;
    dragPlot_ = Inside(layout.plot);
    dragRange_ = host_.CurrentRange();
    dragHorizontal_ = layout.horizontal;
    dragVertical_ = layout.vertical;
    if (pan) {
        frame_ = layout.plot;
    }
    return true;
}

void TChartNavigator::Move(const QPointF& position, Qt::MouseButtons held) {
    if (drag_ != Drag::None && !held.testFlag(dragButton_)) {
        Cancel(); // its release went elsewhere
    }
    if (drag_ == Drag::None && !Near(position, wheelAt_)) {
        EndFrame(); // the pointer left the point the wheel zooms about
    }
    if (drag_ != Drag::None) {
        dragNow_ = drag_ == Drag::Zoom ? ClampedToPlot(position) : position;
    }
    if (drag_ == Drag::Pan && Moved()) {
        // The plane point under the press follows the pointer, by exactly the distance
        // dragged on the axes as they were at the press.
        const double anchorX = dragHorizontal_.ToData(dragStart_.x());
        const double anchorY = dragVertical_.ToData(dragStart_.y());
        const double dx = anchorX - dragHorizontal_.ToData(position.x());
        const double dy = anchorY - dragVertical_.ToData(position.y());
        host_.Navigate(
            {dragRange_.xLo + dx, dragRange_.xHi + dx, dragRange_.yLo + dy, dragRange_.yHi + dy});
    } else if (drag_ == Drag::Zoom) {
        host_.Repaint();
    }
    TrackPointer(position);
}

bool TChartNavigator::Release(const QPointF& position, Qt::MouseButton button) {
    if (drag_ == Drag::None || button != dragButton_) {
        return false;
    }
    const Drag drag = drag_;
    drag_ = Drag::None;
    EndFrame();
    if (drag == Drag::Zoom) {
        const QPointF end = ClampedToPlot(position);
        const QPointF delta = end - dragStart_;
        if (delta.x() >= kMinDrag && delta.y() >= kMinDrag) {
            const TChartLayout& layout = host_.CurrentLayout();
            host_.Navigate({layout.horizontal.ToData(dragStart_.x()),
                            layout.horizontal.ToData(end.x()), layout.vertical.ToData(end.y()),
                            layout.vertical.ToData(dragStart_.y())});
        } else if (delta.x() <= -kMinDrag && delta.y() <= -kMinDrag) {
            host_.ShowAll();
        }
    }
    host_.Repaint();
    return true;
}

bool TChartNavigator::DoubleClick(const QPointF& position, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !InPlot(host_.CurrentLayout().plot, position)) {
        return false;
    }
    Cancel();
    host_.ShowAll();
    return true;
}

bool TChartNavigator::Wheel(const QPointF& position, int angleDelta) {
    if (drag_ == Drag::None && !Near(position, wheelAt_)) {
        EndFrame();
    }
    const TChartLayout& layout = host_.CurrentLayout();
    if (angleDelta == 0 || !InPlot(layout.plot, position)) {
        return false;
    }
    if (drag_ == Drag::None && !frame_) {
        frame_ = layout.plot;
        wheelAt_ = position;
    }
    // With the frame kept, the anchor stays exactly under the pointer.
    const double factor = std::pow(kWheelZoom, -angleDelta / 120.0);
    const double anchorX = layout.horizontal.ToData(position.x());
    const double anchorY = layout.vertical.ToData(position.y());
    const TChartRange range = host_.CurrentRange();
    host_.Navigate(
        {anchorX - (anchorX - range.xLo) * factor, anchorX + (range.xHi - anchorX) * factor,
         anchorY - (anchorY - range.yLo) * factor, anchorY + (range.yHi - anchorY) * factor});
    TrackPointer(position);
    return true;
}

void TChartNavigator::Leave() {
    Cancel();
    if (pointerOverPlot_) {
        pointerOverPlot_ = false;
        host_.Repaint();
    }
}

void TChartNavigator::Cancel() {
    EndFrame();
    if (drag_ == Drag::None) {
        return;
    }
    drag_ = Drag::None;
    host_.Repaint();
}

void TChartNavigator::EndFrame() {
    if (!frame_) {
        return;
    }
    frame_.reset();
    host_.Relayout();
}

bool TChartNavigator::Moved() const {
    const QPointF delta = dragNow_ - dragStart_;
    return std::abs(delta.x()) >= kMinDrag || std::abs(delta.y()) >= kMinDrag;
}

QPointF TChartNavigator::ClampedToPlot(const QPointF& position) const {
    return {std::clamp(position.x(), dragPlot_.left(), dragPlot_.right()),
            std::clamp(position.y(), dragPlot_.top(), dragPlot_.bottom())};
}

void TChartNavigator::TrackPointer(const QPointF& position) {
    const bool over = InPlot(host_.CurrentLayout().plot, position);
    if (over != pointerOverPlot_ || (over && position != pointer_)) {
        host_.Repaint();
    }
    pointerOverPlot_ = over;
    pointer_ = position;
}

std::optional<QRectF> TChartNavigator::RubberBand() const {
    if (drag_ != Drag::Zoom || !Moved()) {
        return std::nullopt;
    }
    return QRectF(dragStart_, dragNow_).normalized();
}

QString TChartNavigator::ReadoutText(const TChartLayout& layout) const {
    if (!pointerOverPlot_ || !layout.hasPoints) {
        return {};
    }
    const double x = layout.horizontal.ToData(pointer_.x());
    const double y = layout.vertical.ToData(pointer_.y());
    return QStringLiteral("X: %1   Y: %2")
        .arg(TAxisMapping::Format(x, layout.horizontal.UnitsPerPixel(), true),
             TAxisMapping::Format(y, layout.vertical.UnitsPerPixel(), true));
}
