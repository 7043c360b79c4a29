#include "ChartWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A circle of radius 1 about the origin, the angle growing with each point added or falling.
void AddCircle(TPointSeries& series, bool counterClockwise, int count = 2000) {
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count * (counterClockwise ? 1 : -1);
        series.AddXY(std::cos(angle), std::sin(angle), QString(), clGreen);
    }
}

// The green pixels of a picture that are not the points' own, by their distance from the
// origin: inside or outside the unit circle by more than about a pixel and a half.
struct Strokes {
    int inside = 0;
    int outside = 0;
};

Strokes CountStrokes(const TChart& chart, const TPointSeries& series, const QImage& bitmap,
                     double ratio) {
    const TChart::TLayout layout = chart.Layout();
    const auto points = ExpectedPixels(chart, series, ratio);
    const double tolerance =
        1.5 * std::max(layout.horizontal.UnitsPerPixel(), layout.vertical.UnitsPerPixel());
    Strokes strokes;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) != kGreen || points.count({x, y}) != 0) {
                continue;
            }
            const double r = std::hypot(layout.horizontal.ToData((x + 0.5) / ratio),
                                        layout.vertical.ToData((y + 0.5) / ratio));
            strokes.inside += r < 1 - tolerance;
            strokes.outside += r > 1 + tolerance;
        }
    }
    return strokes;
}

// The curve's length on the screen, in logical pixels.
double ScreenLength(const TChart& chart, const TPointSeries& series) {
    const TChart::TLayout layout = chart.Layout();
    double length = 0;
    QPointF last;
    bool first = true;
    series.ForEachSpan([&](const TPointSeries::TSpan& span) {
        for (std::size_t i = 0; i < span.count; ++i) {
            const QPointF at(layout.horizontal.ToPixel(span.x[i]),
                             layout.vertical.ToPixel(span.y[i]));
            if (!first) {
                length += std::hypot(at.x() - last.x(), at.y() - last.y());
            }
            first = false;
            last = at;
        }
    });
    return length;
}

} // namespace

TEST(ChartHatching, StrokesLieLeftOfTheDirectionOfTravel) {
    // Counter-clockwise, the left is the inside; clockwise, the outside. About one stroke of
    // six pixels every twelve pixels of the curve, at either resolution.
    for (const bool counterClockwise : {true, false}) {
        ChartWindow w;
        AddCircle(w.series, counterClockwise);
        w.chart->SetHatching(true);
        const double strokes = ScreenLength(*w.chart, w.series) / 12;
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << counterClockwise << " " << ratio);
            const Strokes counted =
                CountStrokes(*w.chart, w.series, w.chart->ToBitmap(ratio), ratio);
            const int left = counterClockwise ? counted.inside : counted.outside;
            const int right = counterClockwise ? counted.outside : counted.inside;
            EXPECT_EQ(right, 0);
            // Six pixels of each stroke at most lie off the curve, four at least.
            EXPECT_GE(left, int(4 * ratio * ratio * (strokes - 1)));
            EXPECT_LE(left, int(7 * ratio * ratio * (strokes + 1)));
        }
    }
}

TEST(ChartHatching, NoStrokeOutsideThePlotNorFromTheCurveOutsideIt) {
    // A rectangle two pixels inside the plot, clockwise, so that its strokes point out: they
    // reach each of the plot's edges, and stop there.
    {
        ChartWindow w;
        w.chart->SetHatching(true);
        w.chart->SetView({0, 1, 0, 1});
        // The labels' room follows the points: lay them out again until the plot stays put.
        QRect plot;
        for (int pass = 0; pass < 4 && plot != w.chart->Layout().plot; ++pass) {
            const TChart::TLayout layout = w.chart->Layout();
            plot = layout.plot;
            const double left = plot.left() + 2.5, top = plot.top() + 2.5;
            const double right = plot.right() - 2.5, bottom = plot.bottom() - 2.5;
            const QPointF corners[] = {
                {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
            w.series.Clear();
            for (int side = 0; side < 4; ++side) {
                for (int i = 0; i < 2000; ++i) {
                    const QPointF at =
                        corners[side] + (corners[side + 1] - corners[side]) * i / 2000;
                    w.series.AddXY(layout.horizontal.ToData(at.x()), layout.vertical.ToData(at.y()),
                                   QString(), clGreen);
                }
            }
            w.chart->SetView({0, 1, 0, 1});
        }
        const int left = plot.left(), top = plot.top(), right = plot.right(),
                  bottom = plot.bottom();
        const QImage bitmap = w.chart->ToBitmap(1.0);
        int bands[4] = {}; // green pixels between the rectangle and each edge
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                if (bitmap.pixel(x, y) != kGreen) {
                    continue;
                }
                ASSERT_TRUE(plot.contains(x, y)) << x << "," << y;
                bands[0] += y < top + 2;
                bands[1] += x > right - 2;
                bands[2] += y > bottom - 2;
                bands[3] += x < left + 2;
            }
        }
        for (int side = 0; side < 4; ++side) {
            EXPECT_GE(bands[side], (side % 2 == 0 ? plot.width() : plot.height()) / 12) << side;
        }
    }
    // A line two pixels above the plot, drawn from right to left, so that its left is
    // downwards, into the plot: it is not in the plot, so it has no strokes there.
    {
        ChartWindow w;
        w.chart->SetHatching(true);
        w.chart->SetView({0, 1, 0, 1});
        const TChart::TLayout layout = w.chart->Layout();
        const double above = layout.vertical.ToData(layout.plot.top() - 2);
        for (int i = 1000; i >= 0; --i) {
            w.series.AddXY(i / 1000.0, above, QString(), clGreen);
        }
        w.chart->SetView({0, 1, 0, 1});
        EXPECT_EQ(CountColour(w.chart->ToBitmap(1.0), kGreen), 0);
        // The same line a pixel lower is in the plot, and hatched.
        w.series.Clear();
        const double inside = layout.vertical.ToData(layout.plot.top() + 1.5);
        for (int i = 1000; i >= 0; --i) {
            w.series.AddXY(i / 1000.0, inside, QString(), clGreen);
        }
        w.chart->SetView({0, 1, 0, 1});
        EXPECT_GT(CountColour(w.chart->ToBitmap(1.0), kGreen), layout.plot.width() + 100);
    }
}

TEST(ChartHatching, OffAtFirstOnTheScreenAndInTheCopyWhenOn) {
    ChartWindow w;
    AddCurve(w.series);
    EXPECT_FALSE(w.chart->Hatching());
    const QImage plain = w.chart->ToBitmap(1.0);
    w.chart->SetHatching(true);
    EXPECT_TRUE(w.chart->Hatching());
    const QImage hatched = w.chart->ToBitmap(1.0);
    EXPECT_GT(CountColour(hatched, kGreen), CountColour(plain, kGreen) + 200);
    QTest::qWait(0);
    EXPECT_EQ(w.chart->grab().toImage().convertToFormat(QImage::Format_RGB32),
              w.chart->ToBitmap().convertToFormat(QImage::Format_RGB32));
    w.chart->SetHatching(false);
    EXPECT_EQ(w.chart->ToBitmap(1.0), plain);
}
