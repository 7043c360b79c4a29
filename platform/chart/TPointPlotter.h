#pragma once

#include "platform/chart/TChartLayout.h"
#include "platform/chart/TPointSeries.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstddef>
#include <cstdint>

class TCurveHatching;

// Writes the points of a series into an image as dots of a few device pixels, each exactly
// where the chart's mapping puts it, and hands the curve to the hatching where it moves to
// another pixel.
//
// Millions of points fall on a few thousand pixels, so the points are taken in groups of
// consecutive ones (the order they were added, which follows the curve): the box around a
// group takes a few vector instructions a point, and a group whose box lies in one pixel, or
// wholly outside the plot, costs one test; only the others are mapped point by point. The
// mapping is monotonic, so the result is the same as point by point.
class TPointPlotter {
public:
    // inside is the plot in device pixels, ratio the device pixels per logical pixel, dot the
    // size of a point in device pixels.
    TPointPlotter(QImage& image, const TChartLayout& layout, const QRect& inside, double ratio,
                  int dot);

    // hatching, when not null, gets the curve of this series.
    void Plot(const TPointSeries& series, TCurveHatching* hatching);

    static constexpr std::size_t kGroup = 32;

private:
    // The image's offset of the dot of a point, or -1 when the point is outside the plot or
    // not finite.
    std::int32_t Cell(double x, double y) const {
        const double px = (xPixel_ + (x - xLo_) * xScale_) * ratio_ - half_;
        const double py = (yPixel_ + (y - yLo_) * yScale_) * ratio_ - half_;
        const bool in = (px >= left_) & (px < right_) & (py >= top_) & (py < bottom_);
        return in ? std::int32_t(py) * stride_ + std::int32_t(px) : -1;
    }
    // Where the curve passes a point, in continuous device pixels.
    QPointF Device(double x, double y) const {
        return QPointF((xPixel_ + (x - xLo_) * xScale_) * ratio_,
                       (yPixel_ + (y - yLo_) * yScale_) * ratio_);
    }
    void Dot(std::int32_t cell, QRgb colour) const;
    // The points from begin to end of a span one by one.
    void PlotEach(const TPointSeries::TSpan& span, std::size_t begin, std::size_t end,
                  QRgb uniform);
    // Whether the group from begin took the short way: one pixel, or none inside the plot.
    bool PlotGroup(const TPointSeries::TSpan& span, std::size_t begin, QRgb colour);
    // The curve reaches the point at index of span in cell.
    void Follow(const TPointSeries::TSpan& span, std::size_t index, std::int32_t cell, QRgb colour);

    QRgb* bits_;
    std::int32_t stride_;
    double xLo_, xPixel_, xScale_, yLo_, yPixel_, yScale_;
    double ratio_, half_;
    // Where a dot may start, so that it lies inside the plot.
    double left_, top_, right_, bottom_;
    int dot_;

    // The hatching of the series being plotted, and where its curve was last.
    TCurveHatching* hatching_ = nullptr;
    std::int32_t lastCell_ = 0;
    bool started_ = false;
    QPointF last_; // the point before the span being plotted
};
