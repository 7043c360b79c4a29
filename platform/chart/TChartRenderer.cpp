#include "platform/chart/TChartRenderer.h"

#include "platform/chart/TCurveHatching.h"
#include "platform/chart/TPointPlotter.h"
#include "platform/system/ColorConversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int kPad = 6;            // around the chart's contents
constexpr int kTick = 4;           // tick marks, outside the frame
constexpr int kLabelGap = 3;       // between a tick mark and its label
constexpr int kRightPad = 16;      // room for half of the last horizontal label
constexpr int kInflatedMargin = 5; // pointer size 4 plus 1, between outermost points and frame
// Labels are given room for values a ten-thousandth of the data's span apart.
constexpr double kReserveFraction = 1e-4;

} // namespace

TChartRenderer::TDevicePlot::TDevicePlot(const QRect& logical, qreal devicePixelRatio)
    : left(int(std::ceil(logical.left() * devicePixelRatio))),
      top(int(std::ceil(logical.top() * devicePixelRatio))),
      right(int(std::floor((logical.left() + logical.width()) * devicePixelRatio))),
      bottom(int(std::floor((logical.top() + logical.height()) * devicePixelRatio))),
      line(std::max(1, int(std::lround(devicePixelRatio)))),
      tick(int(std::lround(kTick * devicePixelRatio))), ratio(devicePixelRatio) {}

int TChartRenderer::TDevicePlot::Column(double pixel) const {
    return std::clamp(int(std::floor(pixel * ratio - (line - 1) / 2.0)), left,
                      std::max(left, right - line));
}

int TChartRenderer::TDevicePlot::Row(double pixel) const {
    return std::clamp(int(std::floor(pixel * ratio - (line - 1) / 2.0)), top,
                      std::max(top, bottom - line));
}

TChartRenderer::TChartRenderer(const QFont& font) : titleFont_(font), labelFont_(font) {
    titleFont_.setPixelSize(13);
    labelFont_.setPixelSize(11);
}

void TChartRenderer::SetBackWall(TColor colour, bool filled) {
    backWallColour_ = colour;
    backWallFilled_ = filled;
}

TChartLayout TChartRenderer::Layout(const QSize& size, const TChartRange& range,
                                    const TSeriesList& series,
                                    const std::optional<QRect>& frame) const {
    bool hasPoints = false;
    bool inflate = false;
    for (const TPointSeries& s : series) {
        hasPoints = hasPoints || s.Bounds().has_value();
        inflate = inflate || (s.PointerVisible() && s.InflateMargins());
    }
    const int margin = inflate ? kInflatedMargin : 0;
    const QFontMetricsF labels(labelFont_);
    const QFontMetricsF title(titleFont_);
    const auto width = [&](const QString& label) {
        return labels.horizontalAdvance(label);
    };
    const auto height = [&](const QString&) {
        return labels.height();
    };

    // Room for labels a little finer than the fitted axes show, so that the plot's edges do
    // not move with the first few decimals that zooming brings.
    double yRoom = 0;
    double xRoom = 0;
    if (hasPoints) {
        const TChartRange data = TChartView::Fitted(series);
        const double yFine = (data.yHi - data.yLo) * kReserveFraction;
        const double xFine = (data.xHi - data.xLo) * kReserveFraction;
        yRoom = std::max(width(TAxisMapping::Format(data.yLo, yFine, true)),
                         width(TAxisMapping::Format(data.yHi, yFine, true)));
        xRoom = std::max(width(TAxisMapping::Format(data.xLo, xFine, true)),
                         width(TAxisMapping::Format(data.xHi, xFine, true)));
    }

    TChartLayout layout;
    layout.hasPoints = hasPoints;
    layout.range = range;
    // The title band holds the title and, right-aligned, the readout.
    const double titleHeight = std::max(title.height() * title_.size(), labels.height());
    const int top = frame ? frame->top() : int(std::ceil(kPad + titleHeight)) + 8;
    const int labelHeight = int(std::ceil(labels.height()));
    const int bottom =
        frame ? frame->top() + frame->height()
              : std::max(top + 1, size.height() - (kPad + labelHeight + kLabelGap + kTick + 1));
    layout.vertical = TAxisMapping(range.yLo, range.yHi, bottom - margin - 0.5, top + margin + 0.5);
    if (hasPoints) {
        layout.yTicks = layout.vertical.ChooseTicks(height, 6, 30, margin);
    }
    double widest = 0;
    for (const auto& tick : layout.yTicks) {
        widest = std::max(widest, width(tick.label));
    }
    const int fixedPart = kPad + kLabelGap + kTick + 1;
    const int left = frame ? frame->left() : fixedPart + int(std::ceil(std::max(yRoom, widest)));
    if (widest > left - fixedPart) {
        // The frame is kept for a gesture and these labels do not fit beside it: ticks alone
        // until the gesture ends and the frame makes room.
        for (auto& tick : layout.yTicks) {
            tick.label.clear();
        }
    }
    // Half of the last horizontal label reaches beyond the plot.
    const int rightRoom = std::max(kRightPad, int(std::ceil(xRoom / 2)) + 2);
    const int right =
        frame ? frame->left() + frame->width() : std::max(left + 1, size.width() - rightRoom);
    layout.horizontal =
        TAxisMapping(range.xLo, range.xHi, left + margin + 0.5, right - margin - 0.5);
    if (hasPoints) {
        layout.xTicks = layout.horizontal.ChooseTicks(width, 12, 50, margin);
    }
    layout.plot = QRect(left, top, right - left, bottom - top);
    return layout;
}

QImage TChartRenderer::Render(const QSize& size, qreal ratio, const TChartLayout& layout,
                              const TSeriesList& series) const {
    const QSize logical(std::max(size.width(), 1), std::max(size.height(), 1));
    QImage image(
        QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))),
        QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // The resolution the image declares (a PNG's pHYs) is 96 dpi per device-independent
    // pixel, so that a copy made at 200 % pastes at the size of one made at 100 %.
    const int dotsPerMeter = int(std::lround(96 * ratio / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(ToQColor(colour_));

    const TDevicePlot plot(layout.plot, ratio);
    QPainter painter(&image);
    DrawUnderPoints(painter, plot, layout);
    painter.end();
    PlotPoints(image, layout, plot, series, hatching_);
    painter.begin(&image);
    DrawOverPoints(painter, logical, plot, layout);
    return image;
}

void TChartRenderer::Paint(QPainter& painter, const QSize& size, qreal ratio,
                           const TChartLayout& layout, const TSeriesList& series) const {
    const QSize logical(std::max(size.width(), 1), std::max(size.height(), 1));
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(logical)), ToQColor(colour_));
    const TDevicePlot plot(layout.plot, ratio);
    DrawUnderPoints(painter, plot, layout);
    // The points and the hatching as the bitmap shows them, each occupied device pixel a
    // square of its own.
    QImage points(QSize(plot.right, plot.bottom), QImage::Format_ARGB32);
    points.fill(Qt::transparent);
    PlotPoints(points, layout, plot, series, hatching_);
    PaintPixels(painter, points, ratio);
    DrawOverPoints(painter, logical, plot, layout);
}

// Lines are filled in whole device pixels, so that at 125 % or 150 % every line of a kind has
// one width instead of one or two pixels by where it falls; on a vector device they are
// rectangles of the same place and size.
void TChartRenderer::Fill(QPainter& painter, const TDevicePlot& plot, const QRect& area,
                          const QColor& colour) {
    const double r = plot.ratio;
    painter.fillRect(QRectF(area.left() / r, area.top() / r, area.width() / r, area.height() / r),
                     colour);
}

void TChartRenderer::DrawUnderPoints(QPainter& painter, const TDevicePlot& plot,
                                     const TChartLayout& layout) const {
    if (backWallFilled_) {
        Fill(painter, plot, plot.Inside(), ToQColor(backWallColour_));
    }
    // Grid lines under the points, each on the column or row its tick falls in, as a point
    // of the tick's value would.
    const QColor grid(0xE0, 0xE0, 0xE0);
    for (const auto& tick : layout.xTicks) {
        Fill(painter, plot,
             QRect(plot.Column(tick.pixel), plot.top, plot.line, plot.bottom - plot.top), grid);
    }
    for (const auto& tick : layout.yTicks) {
        Fill(painter, plot,
             QRect(plot.left, plot.Row(tick.pixel), plot.right - plot.left, plot.line), grid);
    }
}

void TChartRenderer::DrawOverPoints(QPainter& painter, const QSize& logical,
                                    const TDevicePlot& plot, const TChartLayout& layout) const {
    const double ratio = plot.ratio;
    const QColor black(Qt::black);
    // The frame runs just outside the plot, so no point is ever hidden under it.
    const QRect frame = plot.Inside().adjusted(-plot.line, -plot.line, plot.line, plot.line);
    Fill(painter, plot, QRect(frame.left(), frame.top(), frame.width(), plot.line), black);
    Fill(painter, plot, QRect(frame.left(), plot.bottom, frame.width(), plot.line), black);
    Fill(painter, plot, QRect(frame.left(), frame.top(), plot.line, frame.height()), black);
    Fill(painter, plot, QRect(plot.right, frame.top(), plot.line, frame.height()), black);

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    painter.setFont(labelFont_);
    const QFontMetricsF labels(labelFont_);
    const double labelTop = (plot.bottom + plot.line + plot.tick) / ratio + kLabelGap;
    for (const auto& tick : layout.xTicks) {
        const int column = plot.Column(tick.pixel);
        Fill(painter, plot, QRect(column, plot.bottom + plot.line, plot.line, plot.tick), black);
        // Centred under its tick, with a little slack for glyphs that come out wider at the
        // device's resolution than measured, and kept inside the chart.
        const double x = (column + plot.line / 2.0) / ratio;
        const double w = labels.horizontalAdvance(tick.label) + 4;
        const double labelLeft = std::clamp(x - w / 2, 0.0, std::max(0.0, logical.width() - w));
        painter.drawText(QRectF(labelLeft, labelTop, w, labels.height()),
                         Qt::AlignHCenter | Qt::AlignTop, tick.label);
    }
    const double labelRight = (frame.left() - plot.tick) / ratio - kLabelGap;
    for (const auto& tick : layout.yTicks) {
        const int row = plot.Row(tick.pixel);
        Fill(painter, plot, QRect(frame.left() - plot.tick, row, plot.tick, plot.line), black);
        const double y = (row + plot.line / 2.0) / ratio;
        const double h = labels.height();
        painter.drawText(QRectF(0, y - h / 2, labelRight, h), Qt::AlignRight | Qt::AlignVCenter,
                         tick.label);
    }

    painter.setFont(titleFont_);
    const QFontMetricsF title(titleFont_);
    for (int i = 0; i < title_.size(); ++i) {
        painter.drawText(QRectF(0, kPad + i * title.height(), logical.width(), title.height()),
                         Qt::AlignHCenter | Qt::AlignTop, title_[i]);
    }
}

void TChartRenderer::PlotPoints(QImage& image, const TChartLayout& layout, const TDevicePlot& plot,
                                const TSeriesList& series, bool hatching) {
    TPointPlotter plotter(image, layout, plot.Inside(), plot.ratio, plot.line);
    std::optional<TCurveHatching> hatch;
    if (hatching) {
        hatch.emplace(image, plot.Inside(), plot.ratio, plot.line);
    }
    for (const TPointSeries& s : series) {
        if (!s.PointerVisible()) {
            continue;
        }
        if (hatch) {
            hatch->Restart();
        }
        plotter.Plot(s, hatch ? &*hatch : nullptr);
    }
}

void TChartRenderer::PaintPixels(QPainter& painter, const QImage& image, qreal ratio) {
    // A run of one colour along a row is one rectangle; each colour is one fill.
    std::map<QRgb, std::vector<QRectF>> runs;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* const row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            const QRgb colour = row[x];
            int end = x + 1;
            while (end < image.width() && row[end] == colour) {
                ++end;
            }
            if (qAlpha(colour) != 0) {
                runs[colour].emplace_back(x / ratio, y / ratio, (end - x) / ratio, 1 / ratio);
            }
            x = end;
        }
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const auto& [colour, rects] : runs) {
        painter.setBrush(QColor::fromRgb(colour));
        painter.drawRects(rects.data(), int(rects.size()));
    }
    painter.restore();
}

void TChartRenderer::DrawRubberBand(QPainter& painter, const QRectF& band) const {
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(band.normalized().adjusted(0.5, 0.5, -0.5, -0.5));
}

void TChartRenderer::DrawReadout(QPainter& painter, const QSize& size, const TChartLayout& layout,
                                 const QString& text) const {
    // Right-aligned in the title band, where no point can be. A sample's readout is long: where
    // it would run into the title, it takes the band while it shows.
    const QRect& plot = layout.plot;
    const QFontMetricsF labels(labelFont_);
    const QFontMetricsF title(titleFont_);
    const double right = plot.left() + plot.width();
    double titleWidth = 0;
    for (const QString& line : title_) {
        titleWidth = std::max(titleWidth, title.horizontalAdvance(line));
    }
    if (titleWidth > 0 &&
        right - labels.horizontalAdvance(text) < (size.width() + titleWidth) / 2 + kPad) {
        painter.fillRect(QRectF(0, kPad, size.width(), title.height() * title_.size()),
                         ToQColor(colour_));
    }
    painter.setFont(labelFont_);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(QRectF(0, kPad, right, labels.height()), Qt::AlignRight | Qt::AlignVCenter,
                     text);
}
