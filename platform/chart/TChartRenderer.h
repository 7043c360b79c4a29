#pragma once

#include "platform/chart/TChartLayout.h"
#include "platform/chart/TChartView.h"
#include "platform/chart/TPointSeries.h"
#include "rtl/Colors.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <optional>

class QColor;
class QPainter;

// Draws a chart: a title on top, a left and a bottom axis with ticks at round values, and the
// points as single dots in their own colours (with, when asked, the hatching of each curve),
// into an image at device resolution or onto any paint device; and what navigation shows on top
// of it.
class TChartRenderer {
public:
    explicit TChartRenderer(const QFont& font);

    const QStringList& Title() const { return title_; }
    void SetTitle(const QStringList& lines) { title_ = lines; }
    TColor Colour() const { return colour_; }
    void SetColour(TColor colour) { colour_ = colour; }
    bool BackWallFilled() const { return backWallFilled_; }
    TColor BackWallColour() const { return backWallColour_; }
    // The plot's own fill; without it the chart's colour shows through.
    void SetBackWall(TColor colour, bool filled);
    // Strokes on the left of each series' curve, followed in the order its points were added.
    bool Hatching() const { return hatching_; }
    void SetHatching(bool on) { hatching_ = on; }

    // frame, when given, is the plot's place to keep (for a gesture in progress).
    TChartLayout Layout(const QSize& size, const TChartRange& range, const TSeriesList& series,
                        const std::optional<QRect>& frame = std::nullopt) const;
    // The whole chart at a size in device-independent pixels and a device pixel ratio.
    QImage Render(const QSize& size, qreal devicePixelRatio, const TChartLayout& layout,
                  const TSeriesList& series) const;
    // The same picture on any paint device whose unit is the device-independent pixel: lines,
    // text, and the points as the bitmap at devicePixelRatio has them, one square per device
    // pixel, so that a vector file stays small however many points there are.
    void Paint(QPainter& painter, const QSize& size, qreal devicePixelRatio,
               const TChartLayout& layout, const TSeriesList& series) const;

    void DrawRubberBand(QPainter& painter, const QRectF& band) const;
    // size is the chart's, in device-independent pixels.
    void DrawReadout(QPainter& painter, const QSize& size, const TChartLayout& layout,
                     const QString& text) const;

private:
    // The plot's inside in device pixels, [left, right) x [top, bottom), and the lines around
    // and across it: line pixels wide, on the column or row a value falls in.
    struct TDevicePlot {
        TDevicePlot(const QRect& logical, qreal devicePixelRatio);
        QRect Inside() const { return QRect(left, top, right - left, bottom - top); }
        int Column(double pixel) const;
        int Row(double pixel) const;

        int left, top, right, bottom;
        int line; // the width of every line and the size of every point
        int tick; // the length of a tick mark
        double ratio;
    };

    static void Fill(QPainter& painter, const TDevicePlot& plot, const QRect& area,
                     const QColor& colour);
    // Back wall and grid lines; frame, ticks, labels and title.
    void DrawUnderPoints(QPainter& painter, const TDevicePlot& plot,
                         const TChartLayout& layout) const;
    void DrawOverPoints(QPainter& painter, const QSize& logical, const TDevicePlot& plot,
                        const TChartLayout& layout) const;
    // Each run of equal pixels along a row of the image, but the transparent ones, as a
    // rectangle in device-independent pixels.
    static void PaintPixels(QPainter& painter, const QImage& image, qreal devicePixelRatio);
    static void PlotPoints(QImage& image, const TChartLayout& layout, const TDevicePlot& plot,
                           const TSeriesList& series, bool hatching);

    QStringList title_;
    TColor colour_ = clWhite;
    TColor backWallColour_ = clWhite;
    bool backWallFilled_ = false;
    bool hatching_ = false;
    QFont titleFont_;
    QFont labelFont_;
};
