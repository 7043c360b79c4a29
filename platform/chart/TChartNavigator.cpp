/*
 * Turns mouse presses, moves, releases, double clicks, wheel notches and the pointer leaving into
 * the next chart view. Each handler takes the current view and layout by value and returns a
 * TOutcome with the changed view. A press inside the plot starts a zoom or pan drag and snapshots
 * the plot, range and axis mappings, so later moves and the release measure against the axes as
 * they stood at the press. The view keeps its frame from the press or first wheel notch until the
 * gesture ends. Move, Wheel and Leave also record whether the pointer is over the plot, which
 * RubberBand, Pointer and ReadoutText read.
 */
#include "platform/chart/TChartNavigator.h"

#include "platform/chart/ExactText.h"

#include <algorithm>
#include <cmath>

namespace {

// A drag shorter than this in a direction is a click there: no rubber band taller or wider
// than a few pixels is a zoom.
constexpr double kMinDrag = 4;
constexpr double kWheelZoom = 1.25; // span factor per wheel notch

// Built from width and height, so the right edge is left + width, one past the last column InPlot
// accepts; ClampedToPlot can therefore reach it.
QRectF Inside(const QRect& plot) {
    return QRectF(plot.left(), plot.top(), plot.width(), plot.height());
}

// Half-open on both axes: x = left + width or y = top + height counts as outside.
bool InPlot(const QRect& plot, const QPointF& position) {
    return position.x() >= plot.left() && position.x() < plot.left() + plot.width() &&
           position.y() >= plot.top() && position.y() < plot.top() + plot.height();
}

// Near only when both axes differ by less than kMinDrag: (10,10) and (13,6) differ by 3 and 4, so
// they are not near.
bool Near(const QPointF& a, const QPointF& b) {
    return std::abs(a.x() - b.x()) < kMinDrag && std::abs(a.y() - b.y()) < kMinDrag;
}

} // namespace

TChartNavigator::TOutcome TChartNavigator::Press(TChartView view, TChartLayout layout,
                                                 const QPointF& position, Qt::MouseButton button,
                                                 Qt::KeyboardModifiers modifiers) {
    if (drag_ != Drag::None) {
        // Another button during a drag ends it; a right one goes on to ask for the menu.
        return Cancel(view);
    }
    // Shift turns a left drag from zoom into pan; the middle button always pans.
    const bool pan = button == Qt::MiddleButton ||
                     (button == Qt::LeftButton && modifiers.testFlag(Qt::ShiftModifier));
    // Other buttons, and presses outside the plot, are returned unaccepted and start no drag.
    if ((button != Qt::LeftButton && !pan) || !InPlot(layout.plot, position)) {
        view.LetGoOfFrame(); // a wheel gesture ends with any press
        return {false, false, view};
    }
    drag_ = pan ? Drag::Pan : Drag::Zoom;
    dragButton_ = button;
    dragStart_ = dragNow_ = position;
    // Move pans against these snapshots rather than the layout passed in, because each pan step
    // changes the view and so the layout of the next event.
    dragPlot_ = Inside(layout.plot);
    dragRange_ = layout.range;
    dragHorizontal_ = layout.horizontal;
    dragVertical_ = layout.vertical;
    // The plot stays where it is shown until the drag ends.
    view.KeepFrame(layout.plot);
    return {true, false, view};
}

TChartNavigator::TOutcome TChartNavigator::Move(TChartView view, TChartLayout layout,
                                                const QPointF& position, Qt::MouseButtons held) {
    bool repaint = false;
    // The drag's button is no longer held, so its release was never delivered here; the drag ends
    // without its effect.
    if (drag_ != Drag::None && !held.testFlag(dragButton_)) {
        // Its release went elsewhere.
        repaint = true;
        drag_ = Drag::None;
        view.LetGoOfFrame();
    }
    // With no drag, a frame kept for the wheel is released once the pointer strays kMinDrag or
    // more from where the wheel gesture began.
    if (drag_ == Drag::None && view.Frame() && !Near(position, wheelAt_)) {
        view.LetGoOfFrame(); // the pointer left the point the wheel zooms about
    }
    if (drag_ != Drag::None) {
        // Only a zoom's end is clamped, so its rubber band stays inside the plot; a pan follows
        // the raw pointer.
        dragNow_ = drag_ == Drag::Zoom ? ClampedToPlot(position) : position;
    }
    // Until the pointer is kMinDrag away from the press, the view does not pan: press at
    // (100,100), pointer at (102,103), nothing moves.
    if (drag_ == Drag::Pan && Moved()) {
        // The plane point under the press follows the pointer, by exactly the distance
        // dragged on the axes as they were at the press.
        const double anchorX = dragHorizontal_.ToData(dragStart_.x());
        const double anchorY = dragVertical_.ToData(dragStart_.y());
        // If the press was over data x = 5 and the pointer is now over x = 3 on the press-time
        // axis, dx = 2 and the range shifts by +2, so x = 5 lands under the pointer.
        const double dx = anchorX - dragHorizontal_.ToData(position.x());
        const double dy = anchorY - dragVertical_.ToData(position.y());
        view.Navigate(
            {dragRange_.xLo + dx, dragRange_.xHi + dx, dragRange_.yLo + dy, dragRange_.yHi + dy});
    } else if (drag_ == Drag::Zoom) {
        repaint = true;
    }
    // TrackPointer is called first so that it runs even when repaint is already true.
    repaint = TrackPointer(layout, position) || repaint;
    return {drag_ != Drag::None, repaint, view};
}

TChartNavigator::TOutcome TChartNavigator::Release(TChartView view, TChartLayout layout,
                                                   const QPointF& position,
                                                   Qt::MouseButton button) {
    // A release of any button other than the one that started the drag is ignored.
    if (drag_ == Drag::None || button != dragButton_) {
        return {false, false, view};
    }
    // The kind is kept before drag_ is cleared, because Moved and RubberBand read drag_.
    const Drag drag = drag_;
    drag_ = Drag::None;
    view.LetGoOfFrame();
    if (drag == Drag::Zoom) {
        const QPointF end = ClampedToPlot(position);
        const QPointF delta = end - dragStart_;
        // Only a drag down and right by kMinDrag on both axes zooms. The end's pixel y, being
        // lower on screen, gives yLo: from (100,50) to (200,150), y runs from the data at pixel
        // 150 up to that at pixel 50.
        if (delta.x() >= kMinDrag && delta.y() >= kMinDrag) {
            view.Navigate({layout.horizontal.ToData(dragStart_.x()),
                           layout.horizontal.ToData(end.x()), layout.vertical.ToData(end.y()),
                           layout.vertical.ToData(dragStart_.y())});
        } else if (delta.x() <= -kMinDrag && delta.y() <= -kMinDrag) {
            view.FollowData();
        }
    }
    return {true, true, view};
}

TChartNavigator::TOutcome TChartNavigator::DoubleClick(TChartView view, TChartLayout layout,
                                                       const QPointF& position,
                                                       Qt::MouseButton button) {
    if (button != Qt::LeftButton || !InPlot(layout.plot, position)) {
        return {false, false, view};
    }
    // Any drag under way is ended before all points are shown again.
    TOutcome outcome = Cancel(view);
    outcome.view.FollowData();
    outcome.accepted = true;
    outcome.repaint = true;
    return outcome;
}

TChartNavigator::TOutcome TChartNavigator::Wheel(TChartView view, TChartLayout layout,
                                                 const QPointF& position, int angleDelta) {
    // Computed before the checks so that even a rejected notch away from the gesture's point
    // releases the frame.
    const bool elsewhere = drag_ == Drag::None && !Near(position, wheelAt_);
    if (angleDelta == 0 || !InPlot(layout.plot, position)) {
        if (elsewhere) {
            view.LetGoOfFrame();
        }
        return {false, false, view};
    }
    // During a drag the press already keeps the frame, so no wheel gesture starts then.
    if (drag_ == Drag::None && (elsewhere || !view.Frame())) {
        // A gesture begins. The plot stays where it is shown, so the zoom is about the point
        // the user sees under the pointer, and the frame keeps it there for the notches that
        // follow.
        view.KeepFrame(layout.plot);
        wheelAt_ = position;
    }
    // One notch forward (angleDelta 120) gives 1.25⁻¹ = 0.8, shrinking the span; one back gives
    // 1.25.
    const double factor = std::pow(kWheelZoom, -angleDelta / 120.0);
    const double anchorX = layout.horizontal.ToData(position.x());
    const double anchorY = layout.vertical.ToData(position.y());
    const TChartRange& range = layout.range;
    // Each side scales about the anchor, so it stays put: x range 0..10, anchor 4, factor 0.8
    // gives 0.8..8.8.
    view.Navigate(
        {anchorX - (anchorX - range.xLo) * factor, anchorX + (range.xHi - anchorX) * factor,
         anchorY - (anchorY - range.yLo) * factor, anchorY + (range.yHi - anchorY) * factor});
    const bool repaint = TrackPointer(layout, position);
    return {true, repaint, view};
}

TChartNavigator::TOutcome TChartNavigator::Leave(TChartView view) {
    TOutcome outcome = Cancel(view);
    // Hiding the pointer clears the readout, so a repaint is needed only if it was shown.
    if (pointerOverPlot_) {
        pointerOverPlot_ = false;
        outcome.repaint = true;
    }
    return outcome;
}

TChartNavigator::TOutcome TChartNavigator::Cancel(TChartView view) {
    view.LetGoOfFrame();
    const bool dragging = drag_ != Drag::None;
    drag_ = Drag::None;
    // Never accepted; a repaint is asked for only when a drag, and so possibly a rubber band, was
    // under way.
    return {false, dragging, view};
}

bool TChartNavigator::Moved() const {
    const QPointF delta = dragNow_ - dragStart_;
    // Either axis reaching kMinDrag counts, unlike Release's zoom test, which needs both.
    return std::abs(delta.x()) >= kMinDrag || std::abs(delta.y()) >= kMinDrag;
}

QPointF TChartNavigator::ClampedToPlot(const QPointF& position) const {
    return {std::clamp(position.x(), dragPlot_.left(), dragPlot_.right()),
            std::clamp(position.y(), dragPlot_.top(), dragPlot_.bottom())};
}

bool TChartNavigator::TrackPointer(const TChartLayout& layout, const QPointF& position) {
    const bool over = InPlot(layout.plot, position);
    // Moving outside the plot changes nothing shown; crossing its edge, or moving while over it,
    // does.
    const bool changed = over != pointerOverPlot_ || (over && position != pointer_);
    pointerOverPlot_ = over;
    pointer_ = position;
    return changed;
}

std::optional<QRectF> TChartNavigator::RubberBand() const {
    // No band is shown until the drag has Moved.
    if (drag_ != Drag::Zoom || !Moved()) {
        return std::nullopt;
    }
    // Normalised so that a drag up or left still gives a positive width and height.
    return QRectF(dragStart_, dragNow_).normalized();
}

std::optional<QPointF> TChartNavigator::Pointer() const {
    return pointerOverPlot_ ? std::optional(pointer_) : std::nullopt;
}

QString
TChartNavigator::ReadoutText(const TChartLayout& layout,
                             const std::optional<TPointSeries::TStoredPoint>& sample) const {
    // An empty string when the pointer is off the plot or there are no points.
    if (!pointerOverPlot_ || !layout.hasPoints) {
        return {};
    }
    if (sample) {
        // "ω = −0,5; X = 0,1265144; Y = 0,545432"
        const QString point =
            QStringLiteral("X = %1; Y = %2").arg(ExactText(sample->x), ExactText(sample->y));
        // A NaN omega leaves out the ω part.
        return std::isnan(sample->omega)
                   ? point
                   : QStringLiteral("ω = %1; ").arg(ExactText(sample->omega)) + point;
    }
    // Without a sample, the readout shows the plane point under the pointer, with each axis's
    // units per pixel passed to Format.
    const double x = layout.horizontal.ToData(pointer_.x());
    const double y = layout.vertical.ToData(pointer_.y());
    return QStringLiteral("X: %1   Y: %2")
        .arg(TAxisMapping::Format(x, layout.horizontal.UnitsPerPixel(), true),
             TAxisMapping::Format(y, layout.vertical.UnitsPerPixel(), true));
}
