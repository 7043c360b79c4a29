#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <array>
#include <cstddef>

// Short strokes along a curve on the left of its direction of travel, as seen on the screen with
// Y upwards, drawn straight into an image: one every so many pixels of the curve's length, each
// at right angles to the curve. The curve is handed over as the points where it moves to another
// pixel, in the order it is travelled, each with whether it lies inside the plot; only what runs
// inside the plot is hatched, and no stroke leaves it.
class TCurveHatching {
public:
    // inside is the plot in device pixels; ratio the device pixels per logical pixel; line the
    // width of a stroke in device pixels.
    TCurveHatching(QImage& image, const QRect& inside, double ratio, int line);

    // A new curve begins: nothing joins it to the last one.
    void Restart();
    // The curve reaches (x, y), in continuous device pixels; previous is the point it came
    // from, which matters only where it enters the plot.
    void Visit(QPointF previous, QPointF point, bool inside, QRgb colour);

    // Logical pixels.
    static constexpr double kSpacing = 12; // between strokes, along the curve
    static constexpr double kLength = 6;   // of a stroke

private:
    // A point the curve passed, and the curve's length up to it.
    struct TVertex {
        QPointF at;
        double arc;
    };

    // The curve runs straight from the current vertex to `to`, inside the plot.
    void Segment(QPointF to, QRgb colour);
    void Stroke(QPointF base, double arc, QRgb colour);
    // The part of the segment from a to b inside the plot, as fractions of it; false when none.
    bool Clip(QPointF a, QPointF b, double& enter, double& leave) const;
    void Start(QPointF at);

    QRgb* bits_;
    std::ptrdiff_t stride_;
    // The plot in continuous device pixels, and where a stroke's square of line pixels may
    // start.
    double left_, top_, right_, bottom_;
    int lastColumn_, lastRow_;
    double spacing_, length_, directionSpan_;
    int line_;

    bool walking_ = false;
    QPointF current_;
    double arc_ = 0;        // the curve's length so far, in device pixels
    double nextStroke_ = 0; // where along it the next stroke goes
    // The last few vertices, for the direction at a stroke over a few pixels of the curve
    // rather than over one pair of points that may lie a thousandth of a pixel apart.
    static constexpr std::size_t kTrail = 16;
    std::array<TVertex, kTrail> trail_{};
    std::size_t trailEnd_ = 0; // vertices pushed so far
    std::size_t strokesLeft_;
};
