#include "platform/chart/TCurveHatching.h"

#include <algorithm>
#include <cmath>

namespace {

// The direction at a stroke is taken over at least this much of the curve, in logical pixels.
constexpr double kDirectionSpan = 3;

} // namespace

TCurveHatching::TCurveHatching(QImage& image, const QRect& inside, double ratio, int line)
    : bits_(reinterpret_cast<QRgb*>(image.bits())),
      stride_(image.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb))), left_(inside.left()),
      top_(inside.top()), right_(inside.left() + inside.width()),
      bottom_(inside.top() + inside.height()), lastColumn_(inside.left() + inside.width() - line),
      lastRow_(inside.top() + inside.height() - line), spacing_(kSpacing * ratio),
      length_(kLength * ratio), directionSpan_(kDirectionSpan * ratio), line_(line),
      strokesLeft_(std::size_t(std::max(0, inside.width())) *
                   std::size_t(std::max(0, inside.height()))) {}

void TCurveHatching::Restart() {
    walking_ = false;
}

void TCurveHatching::Start(QPointF at) {
    walking_ = true;
    current_ = at;
    // Half a spacing in, so that a short piece of curve gets its stroke in the middle.
    nextStroke_ = arc_ + spacing_ / 2;
    trail_[0] = {at, arc_};
    trailEnd_ = 1;
}

void TCurveHatching::Visit(QPointF previous, QPointF point, bool inside, QRgb colour) {
    double enter = 0;
    double leave = 1;
    if (inside) {
        if (!walking_) {
            // Where the curve came in, when it came from outside.
            Start(Clip(previous, point, enter, leave) ? previous + (point - previous) * enter
                                                      : point);
        }
        Segment(point, colour);
    } else if (walking_) {
        if (Clip(current_, point, enter, leave)) {
            Segment(current_ + (point - current_) * leave, colour);
        }
        walking_ = false;
    }
}

void TCurveHatching::Segment(QPointF to, QRgb colour) {
    const QPointF step = to - current_;
    const double length = std::hypot(step.x(), step.y());
    if (!(length > 0)) {
        return;
    }
    // Both ends lie in the plot, so a segment holds at most a few hundred strokes. More strokes
    // than the plot has pixels cannot show anything more: a curve that crosses the plot to and
    // fro millions of times stops getting them there.
    const double start = arc_;
    arc_ += length;
    while (nextStroke_ <= arc_ && strokesLeft_ != 0) {
        Stroke(current_ + step * ((nextStroke_ - start) / length), nextStroke_, colour);
        nextStroke_ += spacing_;
        --strokesLeft_;
    }
    current_ = to;
    trail_[trailEnd_ % kTrail] = {to, arc_};
    ++trailEnd_;
}

void TCurveHatching::Stroke(QPointF base, double arc, QRgb colour) {
    // The direction of travel over the last few pixels: from the latest vertex at least that
    // far back, or the oldest one kept (the current vertex is always kept).
    QPointF from = current_;
    const std::size_t kept = std::min(trailEnd_, kTrail);
    for (std::size_t back = 1; back <= kept; ++back) {
        const TVertex& vertex = trail_[(trailEnd_ - back) % kTrail];
        from = vertex.at;
        if (arc - vertex.arc >= directionSpan_) {
            break;
        }
    }
    const QPointF travel = base - from;
    const double norm = std::hypot(travel.x(), travel.y());
    if (!(norm > 0)) {
        return;
    }
    // Rows grow downwards: the left of (dx, dy) with Y upwards is (dy, -dx) on the screen.
    const QPointF left(travel.y() / norm, -travel.x() / norm);
    const int steps = int(std::ceil(length_));
    const double offset = (line_ - 1) / 2.0;
    for (int k = 0; k <= steps; ++k) {
        const QPointF at = base + left * (length_ * k / steps);
        const double column = std::floor(at.x() - offset);
        const double row = std::floor(at.y() - offset);
        if (!(column >= left_ && column <= lastColumn_ && row >= top_ && row <= lastRow_)) {
            continue;
        }
        QRgb* pixel = bits_ + std::ptrdiff_t(row) * stride_ + std::ptrdiff_t(column);
        for (int r = 0; r < line_; ++r, pixel += stride_) {
            std::fill_n(pixel, line_, colour);
        }
    }
}

bool TCurveHatching::Clip(QPointF a, QPointF b, double& enter, double& leave) const {
    // Liang and Barsky: the fractions of the segment between each pair of the plot's sides.
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y())) {
        return false;
    }
    enter = 0;
    leave = 1;
    const QPointF d = b - a;
    const double p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[] = {a.x() - left_, right_ - a.x(), a.y() - top_, bottom_ - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return enter <= leave;
}
