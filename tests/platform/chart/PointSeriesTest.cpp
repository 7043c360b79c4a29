#include "ChartFakeContext.h"
#include "platform/chart/TPointSeries.h"
#include "support/ReferenceCurve.h"

#include <QJsonArray>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Point = TReferencePoint;

// Once ordered, the series must read exactly as the stable sort of the input by x, and still
// hold the points as they came: ordering moves none of them.
void ExpectStableOrder(const std::vector<Point>& input, TPointSeries& series) {
    series.Order();
    const TPointSeries& ordered = series;
    std::vector<Point> expected = input;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Point& a, const Point& b) { return a.x < b.x; });
    ASSERT_EQ(ordered.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(ordered.XValue(i), expected[i].x) << "at " << i;
        ASSERT_EQ(ordered.YValue(i), expected[i].y) << "at " << i;
    }
    std::size_t stored = 0;
    ordered.ForEachSpan([&](const TPointSeries::TSpan& span) {
        for (std::size_t i = 0; i < span.count; ++i, ++stored) {
            ASSERT_EQ(span.x[i], input[stored].x) << "stored at " << stored;
            ASSERT_EQ(span.y[i], input[stored].y) << "stored at " << stored;
        }
    });
    EXPECT_EQ(stored, input.size());
}

TPointSeries& Fill(TPointSeries& series, const std::vector<Point>& points) {
    for (const Point& p : points) {
        series.AddXY(p.x, p.y, QString(), clGreen);
    }
    return series;
}

} // namespace

TEST(SeriesOrder, KeepsAscendingXWithTiesInInsertionOrder) {
    // y numbers the points in the order they were added.
    const std::vector<std::vector<Point>> cases = {
        {{1, 0}, {0, 1}, {1, 2}, {1, 3}, {0, 4}}, // ties on both sides
        {{3, 0}, {2, 1}, {2, 2}, {1, 3}},         // a falling run with a tie inside
        {{5, 0}, {4, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 5}, {0, 6}},
        {{-0.0, 0}, {0.0, 1}, {-0.0, 2}}, // signed zeros compare equal
        {{2, 0}},
        {{1, 0}, {5, 1}, {4, 2}, {3, 3}, {6, 4}, {2, 5}}, // a fall after earlier points
        {{9, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {4, 7}, {7, 8}},
    };
    for (const auto& points : cases) {
        TPointSeries series;
        ExpectStableOrder(points, Fill(series, points));
    }
}

TEST(SeriesOrder, AnyArrivalPatternGivesTheStableSort) {
    // Patterns of every kind of run, long enough to cross blocks, with runs that end on a
    // block's edge and in its middle; y numbers the points in the order they arrive.
    constexpr std::size_t kBlock = TPointSeries::kBlockSize;
    std::mt19937 random(7);
    struct Pattern {
        const char* name;
        std::size_t count;
        std::function<double(std::size_t)> x;
    };
    const Pattern patterns[] = {
        {"rising", kBlock + 3,
         [](std::size_t i) {
             return double(i);
         }},
        {"falling", 2 * kBlock + 5,
         [](std::size_t i) {
             return -double(i);
         }},
        {"falling in steps of three equal", kBlock + 7,
         [](std::size_t i) {
             return -double(i / 3);
         }},
        {"all equal", kBlock + 1,
         [](std::size_t) {
             return 0.0;
         }},
        {"falls to a block's edge, then rises", 2 * kBlock,
         [](std::size_t i) {
             return std::abs(double(i) - double(kBlock - 1));
         }},
        {"falls, then rises through equal values", 2 * kBlock + 9,
         [](std::size_t i) {
             return std::abs(double(i) - double(kBlock + 4));
         }},
        {"rises, then falls", kBlock + kBlock / 2,
         [](std::size_t i) {
             return i < kBlock ? double(i) : double(2 * kBlock - i);
         }},
        {"sawtooth", 3 * kBlock + 11,
         [](std::size_t i) {
             return double(i % 1000);
         }},
        {"random with many equal", 3 * kBlock + 123,
         [&](std::size_t) {
             return double(random() % 200);
         }},
        {"random", 5000,
         [&](std::size_t) {
             return double(random()) / 7.0;
         }},
        {"two", 2,
         [](std::size_t i) {
             return 1.0 - double(i);
         }},
    };
    for (const Pattern& pattern : patterns) {
        SCOPED_TRACE(pattern.name);
        std::vector<Point> points;
        for (std::size_t i = 0; i < pattern.count; ++i) {
            points.push_back({pattern.x(i), double(i)});
        }
        TPointSeries series;
        ExpectStableOrder(points, Fill(series, points));
    }
}

TEST(SeriesOrder, RealCurveFallsThenRises) {
    // The default run, and one long enough to cross blocks and to hold equal X in its fall.
    const std::vector<Point> small = ReferenceCurve(0.01f, 6.0f);
    ASSERT_EQ(small.size(), 1200u);
    const std::vector<Point> large = ReferenceCurve(12.0f / 300000, 6.0f);
    ASSERT_GT(large.size(), 2 * TPointSeries::kBlockSize);
    for (const auto* points : {&small, &large}) {
        TPointSeries series;
        ExpectStableOrder(*points, Fill(series, *points));
        // A refill reuses the storage and starts from nothing.
        series.Clear();
        ExpectStableOrder(*points, Fill(series, *points));
    }
}

TEST(SeriesOrder, ReadersByIndexWaitForTheOrderOfEveryPoint) {
    // Points that come in X order are read at once.
    TPointSeries series;
    Fill(series, {{1, 0}, {2, 1}, {2, 2}, {5, 3}});
    EXPECT_TRUE(series.Ordered());
    EXPECT_EQ(series.XValue(3), 5.0);
    // One out of order: the readers by index refuse until the order is derived; what needs no
    // order still reads.
    series.AddXY(3, 4, "", clGreen);
    EXPECT_FALSE(series.Ordered());
    EXPECT_THROW(series.XValue(0), Exception);
    EXPECT_THROW(series.ValueColor(0), Exception);
    EXPECT_EQ(series.Count(), 5u);
    EXPECT_EQ(series.Bounds()->xMax, 5.0);
    series.Order();
    EXPECT_EQ(series.XValue(3), 3.0);
    EXPECT_EQ(series.YValue(3), 4.0);
    series.Clear();
    EXPECT_TRUE(series.Ordered());

    // Points added after an ordering go into the order with the next one.
    struct Case {
        std::vector<Point> before, after;
    };
    const Case cases[] = {
        {{{2, 0}, {4, 1}, {6, 2}}, {{5, 3}, {1, 4}, {4, 5}, {7, 6}}},
        {{{6, 0}, {2, 1}}, {{4, 2}}},
        {{{6, 0}, {2, 1}, {3, 2}}, {{4, 3}, {5, 4}}},
    };
    for (const Case& c : cases) {
        TPointSeries more;
        Fill(more, c.before);
        more.Order();
        EXPECT_EQ(more.XValue(0), 2.0); // the smallest in every case
        Fill(more, c.after);
        EXPECT_THROW(more.XValue(0), Exception);
        std::vector<Point> points = c.before;
        points.insert(points.end(), c.after.begin(), c.after.end());
        ExpectStableOrder(points, more);
    }
}

TEST(SeriesData, CountsAndBoundsAreCurrentAfterEveryPoint) {
    // Long enough for several stretches and blocks of the fall and of the merge; reading
    // the bounds part-way must not disturb the fill either.
    const std::vector<Point> points = ReferenceCurve(12.0f / 150000, 6.0f);
    TPointSeries series;
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (std::size_t i = 0; i < points.size(); ++i) {
        series.AddXY(points[i].x, points[i].y, QString(), clGreen);
        ASSERT_EQ(series.Count(), i + 1);
        xMin = std::min(xMin, points[i].x);
        xMax = std::max(xMax, points[i].x);
        yMin = std::min(yMin, points[i].y);
        yMax = std::max(yMax, points[i].y);
        if (i % 997 == 0 || i + 1 == points.size()) {
            const auto bounds = series.Bounds();
            ASSERT_TRUE(bounds);
            ASSERT_EQ(bounds->xMin, xMin) << i;
            ASSERT_EQ(bounds->xMax, xMax) << i;
            ASSERT_EQ(bounds->yMin, yMin) << i;
            ASSERT_EQ(bounds->yMax, yMax) << i;
        }
    }
    ExpectStableOrder(points, series);
}

TEST(SeriesOrder, NoneKeepsInsertionOrder) {
    TPointSeries series;
    series.SetXValuesOrder(TChartListOrder::loNone);
    Fill(series, {{3, 0}, {1, 1}, {2, 2}});
    EXPECT_TRUE(series.Ordered());
    EXPECT_EQ(series.XValue(0), 3.0);
    EXPECT_EQ(series.XValue(1), 1.0);
    // Ascending again, the same points read in X order once it is derived.
    series.SetXValuesOrder(TChartListOrder::loAscending);
    EXPECT_FALSE(series.Ordered());
    ExpectStableOrder({{3, 0}, {1, 1}, {2, 2}}, series);
}

TEST(SeriesData, ColoursAndLabelsTravelWithTheirPoints) {
    TPointSeries series;
    series.AddXY(3, 0, "c", clRed);
    series.AddXY(1, 1, "", clGreen);
    series.AddXY(2, 2, "", clGreen);
    series.AddXY(0, 3, "a", clBlack);
    series.Order();
    const double ys[] = {3, 1, 2, 0};
    const TColor colours[] = {clBlack, clGreen, clGreen, clRed};
    const char* labels[] = {"a", "", "", "c"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(series.YValue(i), ys[i]);
        EXPECT_EQ(series.ValueColor(i), colours[i]);
        EXPECT_EQ(series.Label(i), QString(labels[i]));
    }

    // Many points over several blocks and merge passes; the first colours and labels differ
    // only after a while.
    std::mt19937 random(11);
    TPointSeries many;
    const std::size_t n = 2 * TPointSeries::kBlockSize + 77;
    for (std::size_t i = 0; i < n; ++i) {
        const bool plain = i < 1000;
        many.AddXY(double(random() % 5000), double(i),
                   plain || i % 7 != 0 ? QString() : QString::number(i),
                   plain ? clGreen : TColor(i));
    }
    many.Order();
    for (std::size_t i = 0; i < n; ++i) {
        const auto arrival = std::size_t(many.YValue(i));
        const bool plain = arrival < 1000;
        ASSERT_EQ(many.ValueColor(i), plain ? clGreen : TColor(arrival)) << i;
        ASSERT_EQ(many.Label(i), plain || arrival % 7 != 0 ? QString() : QString::number(arrival))
            << i;
        if (i > 0) {
            ASSERT_LE(many.XValue(i - 1), many.XValue(i));
        }
    }
}

TEST(SeriesData, EachPointKeepsTheOmegaItWasAddedWith) {
    // The curve over several blocks, each point with its omega: stored in the order added, and
    // in X order each omega still gives its own point's X and Y.
    const auto fillCurve = [](TPointSeries& series) {
        std::vector<float> omegas;
        const float step = 12.0f / 150000;
        for (float omega = -6.0f; omega < 6.0f; omega = ReferenceSingle(omega + step)) {
            const Point point = ReferenceCurvePoint(omega);
            series.AddXY(point.x, point.y, omega, QString(), clGreen);
            omegas.push_back(omega);
        }
        return omegas;
    };
    const auto storedOmegas = [](const TPointSeries& series) {
        std::vector<float> omegas;
        series.ForEachSpan([&](const TPointSeries::TSpan& span) {
            for (std::size_t i = 0; i < span.count; ++i) {
                omegas.push_back(span.omega ? span.omega[i] : -1.0f);
            }
        });
        return omegas;
    };
    TPointSeries series;
    for (int fill = 0; fill < 2; ++fill) { // a refill reuses the column
        series.Clear();
        const std::vector<float> omegas = fillCurve(series);
        ASSERT_GT(omegas.size(), 2 * TPointSeries::kBlockSize);
        EXPECT_TRUE(series.HasOmega());
        EXPECT_EQ(storedOmegas(series), omegas);
        series.Order();
        for (std::size_t i = 0; i < series.Count(); i += 101) {
            const Point point = ReferenceCurvePoint(series.OmegaValue(i));
            ASSERT_EQ(series.XValue(i), point.x) << i;
            ASSERT_EQ(series.YValue(i), point.y) << i;
        }
    }

    // Without omega the column is absent, also after a fill that had one.
    series.Clear();
    series.AddXY(1, 2, QString(), clGreen);
    EXPECT_FALSE(series.HasOmega());
    EXPECT_EQ(storedOmegas(series), std::vector<float>{-1.0f});
    EXPECT_TRUE(std::isnan(series.OmegaValue(0)));

    // Mixed: the points without one read NaN, on both sides of a block's edge.
    TPointSeries mixed;
    const std::size_t n = TPointSeries::kBlockSize + 10;
    for (std::size_t i = 0; i < n; ++i) {
        const bool with = i >= TPointSeries::kBlockSize + 2 && i % 2 == 0;
        if (with) {
            mixed.AddXY(double(i), 0, float(i), QString(), clGreen);
        } else {
            mixed.AddXY(double(i), 0, QString(), clGreen);
        }
    }
    const std::vector<float> stored = storedOmegas(mixed);
    ASSERT_EQ(stored.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool with = i >= TPointSeries::kBlockSize + 2 && i % 2 == 0;
        ASSERT_EQ(std::isnan(stored[i]), !with) << i;
        ASSERT_EQ(std::isnan(mixed.OmegaValue(i)), !with) << i;
        if (with) {
            ASSERT_EQ(mixed.OmegaValue(i), float(i)) << i;
        }
    }
}

TEST(SeriesData, ClearEmptiesEverything) {
    TPointSeries series;
    series.AddXY(1, 2, "label", clRed);
    series.AddXY(0, 5, "", clGreen);
    series.Clear();
    EXPECT_EQ(series.Count(), 0u);
    EXPECT_FALSE(series.Bounds());
    EXPECT_THROW(series.XValue(0), Exception);
    series.AddXY(7, 8, "", clGreen);
    EXPECT_EQ(series.XValue(0), 7.0);
    EXPECT_EQ(series.ValueColor(0), clGreen);
    EXPECT_EQ(series.Label(0), QString());
}

TEST(SeriesData, BoundsIgnoreNonFinitePoints) {
    TPointSeries series;
    series.AddXY(NAN, 100, "", clGreen);
    series.AddXY(1, INFINITY, "", clGreen);
    EXPECT_FALSE(series.Bounds());
    series.AddXY(-2, 3, "", clGreen);
    series.AddXY(4, -1, "", clGreen);
    const auto bounds = series.Bounds();
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->xMin, -2);
    EXPECT_EQ(bounds->xMax, 4);
    EXPECT_EQ(bounds->yMin, -1);
    EXPECT_EQ(bounds->yMax, 3);
    EXPECT_EQ(series.Count(), 4u);
}

TEST(SeriesData, NotifiesEveryClearAndTheFirstPointAfterAnAcknowledgement) {
    TPointSeries series;
    std::vector<bool> calls; // cleared or not, one per notification
    series.SetChangeNotify([&](bool cleared) { calls.push_back(cleared); });
    series.AddXY(5, 5, "", clGreen);
    series.AddXY(6, 6, "", clGreen);
    EXPECT_EQ(calls, std::vector<bool>{false});

    series.Clear();
    for (int i = 0; i < 1000; ++i) {
        series.AddXY(i, i, "", clGreen);
    }
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    series.AcknowledgeChange();
    series.AddXY(0, 0, "", clGreen);
    series.AddXY(1, 0, "", clGreen);
    EXPECT_EQ(calls, (std::vector<bool>{false, true, false}));
    // A Clear is told also when nobody acknowledged the last change.
    series.Clear();
    EXPECT_EQ(calls, (std::vector<bool>{false, true, false, true}));
}

TEST(SeriesSettings, AcceptsTheStoredValuesAndRejectsUnsupportedOnes) {
    ChartFakeContext context;
    TPointSeries series;
    struct Setting {
        const char* name;
        QJsonValue value;
    };
    const Setting accepted[] = {
        {"SeriesColor", "clRed"},
        {"Marks.Visible", false},
        {"Marks.ArrowLength", 8},
        {"Pointer.Visible", true},
        {"Pointer.Style", "psSmallDot"},
        {"Pointer.InflateMargins", true},
        {"XValues.Name", "X"},
        {"YValues.Name", "Y"},
        {"XValues.Order", "loAscending"},
        {"YValues.Order", "loNone"},
        {"XValues.Multiplier", 1},
        {"YValues.Multiplier", 1.0},
        {"XValues.DateTime", false},
        {"YValues.DateTime", false},
    };
    for (const Setting& s : accepted) {
        EXPECT_TRUE(series.ReadProperty(s.name, s.value, context)) << s.name;
    }
    EXPECT_EQ(series.SeriesColor(), clRed);
    EXPECT_EQ(series.XValuesOrder(), TChartListOrder::loAscending);

    const Setting rejected[] = {
        {"SeriesColor", "clPurple"},      {"SeriesColor", 1.5},
        {"Marks.Visible", true},          {"Pointer.Style", "psCircle"},
        {"Pointer.Visible", "yes"},       {"XValues.Order", "loDescending"},
        {"YValues.Order", "loAscending"}, {"XValues.Multiplier", 2},
        {"YValues.DateTime", true},       {"Marks.ArrowLength", "8"},
        {"YValues.DateTime", "False"},
    };
    for (const Setting& s : rejected) {
        EXPECT_THROW(series.ReadProperty(s.name, s.value, context), EReadError) << s.name;
    }
    EXPECT_FALSE(series.ReadProperty("Pointer.Size", 4, context));
}
