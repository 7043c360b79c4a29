#include "platform/chart/TPointPlotter.h"

#include "platform/chart/TCurveHatching.h"
#include "platform/system/ColorConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Two doubles at a time, in the vector registers every target of the program has (SSE2,
// NEON), through the compiler's vector extension: the box of a group is then a few
// instructions a point, well within the time its memory takes to arrive.
using TPair = double __attribute__((vector_size(16)));

TPair Load(const double* at) {
    TPair pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}

TPair Min(TPair a, TPair b) {
    return a < b ? a : b;
}

TPair Max(TPair a, TPair b) {
    return a > b ? a : b;
}

struct TBox {
    double xLo, xHi, yLo, yHi;
};

// The box around a group's X values and around its Y values. A NaN is passed over, as a
// comparison with it is false; a point with one NaN coordinate may so widen the box by its
// other one, which costs only the short way.
TBox GroupBox(const double* xs, const double* ys) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    TPair xLo0 = {inf, inf}, xLo1 = xLo0, yLo0 = xLo0, yLo1 = xLo0;
    TPair xHi0 = {-inf, -inf}, xHi1 = xHi0, yHi0 = xHi0, yHi1 = xHi0;
    for (std::size_t k = 0; k < TPointPlotter::kGroup; k += 4) {
        const TPair x0 = Load(xs + k), x1 = Load(xs + k + 2);
        const TPair y0 = Load(ys + k), y1 = Load(ys + k + 2);
        xLo0 = Min(x0, xLo0), xLo1 = Min(x1, xLo1), xHi0 = Max(x0, xHi0), xHi1 = Max(x1, xHi1);
        yLo0 = Min(y0, yLo0), yLo1 = Min(y1, yLo1), yHi0 = Max(y0, yHi0), yHi1 = Max(y1, yHi1);
    }
    const TPair xLo = Min(xLo0, xLo1), xHi = Max(xHi0, xHi1);
    const TPair yLo = Min(yLo0, yLo1), yHi = Max(yHi0, yHi1);
    return {std::min(xLo[0], xLo[1]), std::max(xHi[0], xHi[1]), std::min(yLo[0], yLo[1]),
            std::max(yHi[0], yHi[1])};
}

} // namespace

TPointPlotter::TPointPlotter(QImage& image, const TChartLayout& layout, const QRect& inside,
                             double ratio, int dot)
    : bits_(reinterpret_cast<QRgb*>(image.bits())),
      stride_(std::int32_t(image.bytesPerLine() / qsizetype(sizeof(QRgb)))),
      xLo_(layout.horizontal.DataLo()), xPixel_(layout.horizontal.PixelLo()),
      xScale_(layout.horizontal.Scale()), yLo_(layout.vertical.DataLo()),
      yPixel_(layout.vertical.PixelLo()), yScale_(layout.vertical.Scale()), ratio_(ratio),
      half_((dot - 1) / 2.0), left_(inside.left()), top_(inside.top()),
      right_(inside.left() + inside.width() - dot + 1),
      bottom_(inside.top() + inside.height() - dot + 1), dot_(dot) {}

void TPointPlotter::Plot(const TPointSeries& series, TCurveHatching* hatching) {
    hatching_ = hatching;
    started_ = false;
    series.ForEachSpan([&](const TPointSeries::TSpan& span) {
        const QRgb uniform = ToRgb(span.uniformColour);
        std::size_t i = 0;
        if (!span.colours) {
            for (; i + kGroup <= span.count; i += kGroup) {
                if (!PlotGroup(span, i, uniform)) {
                    PlotEach(span, i, i + kGroup, uniform);
                }
            }
        }
        PlotEach(span, i, span.count, uniform);
        if (span.count != 0) {
            last_ = Device(span.x[span.count - 1], span.y[span.count - 1]);
        }
    });
}

void TPointPlotter::Dot(std::int32_t cell, QRgb colour) const {
    QRgb* pixel = bits_ + cell;
    if (dot_ == 1) {
        *pixel = colour;
        return;
    }
    for (int row = 0; row < dot_; ++row, pixel += stride_) {
        std::fill_n(pixel, dot_, colour);
    }
}

void TPointPlotter::PlotEach(const TPointSeries::TSpan& span, std::size_t begin, std::size_t end,
                             QRgb uniform) {
    for (std::size_t i = begin; i < end; ++i) {
        const std::int32_t cell = Cell(span.x[i], span.y[i]);
        const QRgb colour = span.colours ? ToRgb(span.colours[i]) : uniform;
        if (cell >= 0) {
            Dot(cell, colour);
        }
        if (hatching_) {
            Follow(span, i, cell, colour);
        }
    }
}

bool TPointPlotter::PlotGroup(const TPointSeries::TSpan& span, std::size_t begin, QRgb colour) {
    const double* const xs = span.x + begin;
    const double* const ys = span.y + begin;
    const TBox box = GroupBox(xs, ys);
    // The mapping is monotonic on each axis, so the cells of the box's corners bound those of
    // the points. The first point, drawn in the same cell, shows that one point at least is
    // drawn there.
    const std::int32_t cell = Cell(xs[0], ys[0]);
    if (cell >= 0 && Cell(box.xLo, box.yLo) == cell && Cell(box.xHi, box.yHi) == cell) {
        Dot(cell, colour);
        if (hatching_) {
            Follow(span, begin, cell, colour);
        }
        return true;
    }
    const QPointF lo = Device(box.xLo, box.yLo);
    const QPointF hi = Device(box.xHi, box.yHi);
    const double pxLo = std::min(lo.x(), hi.x()) - half_, pxHi = std::max(lo.x(), hi.x()) - half_;
    const double pyLo = std::min(lo.y(), hi.y()) - half_, pyHi = std::max(lo.y(), hi.y()) - half_;
    if (!(pxHi < left_ || pxLo >= right_ || pyHi < top_ || pyLo >= bottom_)) {
        return false;
    }
    // No point is inside. A hatching still inside follows the curve out point by point.
    return !hatching_ || (started_ && lastCell_ < 0);
}

void TPointPlotter::Follow(const TPointSeries::TSpan& span, std::size_t index, std::int32_t cell,
                           QRgb colour) {
    if (started_ && cell == lastCell_) {
        return;
    }
    const QPointF point = Device(span.x[index], span.y[index]);
    if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
        return; // not a point of the curve: it neither leaves the plot nor breaks the curve
    }
    const QPointF from = index > 0  ? Device(span.x[index - 1], span.y[index - 1])
                         : started_ ? last_
                                    : point;
    hatching_->Visit(from, point, cell >= 0, colour);
    lastCell_ = cell;
    started_ = true;
}
