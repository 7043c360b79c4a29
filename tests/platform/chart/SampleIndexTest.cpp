/*
 * Checks TSampleIndex::Nearest against Brute, which scans every stored point, over three data
 * sets, three views and many pointers. It also checks that an empty or wholly non-finite series
 * finds nothing. An index is built once per series and queried under different layouts, so both
 * the series and the layout go to each call. The two must agree on the stored index and on the
 * exact squared distance.
 */
#include "platform/chart/TSampleIndex.h"
#include "support/ReferenceCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace {

// A plot of 400 x 300 pixels from (50, 20) showing a range, Y growing upwards.
TChartLayout LayoutFor(const TChartRange& range) {
    // Pixels run 50..450 across and 20..320 down. yLo maps to 320 and yHi to 20, so a point at yHi
    // sits on the top edge.
    TChartLayout layout;
    layout.hasPoints = true;
    layout.range = range;
    layout.plot = QRect(50, 20, 400, 300);
    layout.horizontal = TAxisMapping(range.xLo, range.xHi, 50, 450);
    layout.vertical = TAxisMapping(range.yLo, range.yHi, 320, 20);
    return layout;
}

// Every point looked at: the nearest shown one within the radius, the first of equals.
std::optional<TSampleIndex::TFound> Brute(const TPointSeries& series, const TChartLayout& layout,
                                          QPointF pointer, double radius) {
    std::optional<TSampleIndex::TFound> found;
    const QRectF plot(layout.plot);
    for (std::size_t i = 0; i < series.Count(); ++i) {
        const auto point = series.StoredPoint(i);
        const double px = layout.horizontal.ToPixel(point.x);
        const double py = layout.vertical.ToPixel(point.y);
        // The test against the plot is half-open, so a point at xHi lands on 450 and is skipped.
        // It is written as a negation so that NaN pixels, for which every comparison is false, are
        // skipped as well.
        if (!(px >= plot.left() && px < plot.right() && py >= plot.top() && py < plot.bottom())) {
            continue;
        }
        const double d = std::pow(px - pointer.x(), 2) + std::pow(py - pointer.y(), 2);
        // A distance equal to the radius still counts. The strict < keeps the earliest stored
        // point when several lie at the same distance.
        if (d <= radius * radius && (!found || d < found->squaredDistance)) {
            found = TSampleIndex::TFound{i, d};
        }
    }
    return found;
}

} // namespace

TEST(SampleIndex, FindsWhatALookAtEveryPointFinds) {
    // The curve, dense and across blocks; points scattered at random, with repeats and points
    // not finite among them; each under views wide and narrow, stretched either way, with
    // pointers on, near and between points.
    std::mt19937 random(5);
    const auto uniform = [&](double lo, double hi) {
        // Each call makes one draw, and dividing by max lets both ends come out.
        return lo + (hi - lo) * double(random()) / double(random.max());
    };
    struct Data {
        const char* name;
        TPointSeries series;
    };
    std::vector<Data> data(3);
    data[0].name = "curve";
    for (const TReferencePoint& p : ReferenceCurve(12.0f / 70000, 6.0f)) {
        data[0].series.AddXY(p.x, p.y, QString(), clGreen);
    }
    data[1].name = "scattered";
    for (int i = 0; i < 20000; ++i) {
        const double x = uniform(0, 8), y = uniform(-12, 18);
        // Every 97th x is NaN and every 89th y is infinite, and point 0 has both.
        data[1].series.AddXY(i % 97 == 0 ? NAN : x, i % 89 == 0 ? INFINITY : y, "", clGreen);
    }
    data[2].name = "repeated";
    for (int i = 0; i < 3000; ++i) {
        // Every third point sits exactly on (4, 3) and the rest step 1e-4 to the right. In the
        // view 3.9..4.3 by 2.9..3.1 a step is 0.1 pixel and (4, 3) maps to (150, 170), so many
        // points tie for the nearest.
        data[2].series.AddXY(i % 3 == 0 ? 4.0 : 4.0 + i * 1e-4, 3.0, QString(), clGreen);
    }
    const TChartRange views[] = {{0, 8, -12, 18}, {3.9, 4.3, 2.9, 3.1}, {0, 0.5, -1, 1}};
    for (Data& d : data) {
        const TSampleIndex index(d.series);
        for (const TChartRange& view : views) {
            const TChartLayout layout = LayoutFor(view);
            std::vector<QPointF> pointers;
            for (int i = 0; i < 100; ++i) {
                // Pointers reach 10 pixels past each side of the plot, so some lie outside it.
                pointers.emplace_back(uniform(40, 460), uniform(10, 330));
                // The chosen point may be one of the non-finite ones, so pointers built from such
                // points are compared too.
                const auto p = d.series.StoredPoint(std::size_t(random()) % d.series.Count());
                const QPointF on(layout.horizontal.ToPixel(p.x), layout.vertical.ToPixel(p.y));
                pointers.push_back(on);
                // Offsets of up to 6 pixels each way straddle the radius of 5.
                pointers.push_back(on + QPointF(uniform(-6, 6), uniform(-6, 6)));
            }
            for (const QPointF& pointer : pointers) {
                SCOPED_TRACE(testing::Message() << d.name << " " << view.xLo << " " << pointer.x()
                                                << "," << pointer.y());
                const auto expected = Brute(d.series, layout, pointer, 5);
                const auto found = index.Nearest(d.series, layout, pointer, 5);
                ASSERT_EQ(found.has_value(), expected.has_value());
                if (found) {
                    ASSERT_EQ(found->stored, expected->stored);
                    // The distances are compared exactly, not within a tolerance, so the index
                    // must reach the same double as Brute.
                    ASSERT_EQ(found->squaredDistance, expected->squaredDistance);
                }
            }
        }
    }
}

TEST(SampleIndex, EmptyAndAllNotFiniteFindNothing) {
    TPointSeries empty;
    EXPECT_FALSE(TSampleIndex(empty).Nearest(empty, LayoutFor({0, 1, 0, 1}), {100, 100}, 5));
    TPointSeries none;
    for (int i = 0; i < 100; ++i) {
        none.AddXY(NAN, 0.5, QString(), clGreen);
    }
    // From (250, 170) a radius of 500 reaches every pixel of the plot, so finding nothing means no
    // NaN point was taken.
    EXPECT_FALSE(TSampleIndex(none).Nearest(none, LayoutFor({0, 1, 0, 1}), {250, 170}, 500));
}
