#include "ChartWindow.h"

#include <algorithm>
#include <vector>

namespace {

// The lengths of the runs of one colour met walking count pixels from start by step.
std::vector<int> Runs(const QImage& image, QPoint start, QPoint step, int count, QRgb colour) {
    std::vector<int> runs;
    int run = 0;
    for (QPoint p = start; count-- > 0; p += step) {
        if (image.pixel(p) == colour) {
            ++run;
        } else if (run != 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run != 0) {
        runs.push_back(run);
    }
    return runs;
}

} // namespace

TEST(ChartDraw, PointsLandExactlyWhereTheMappingPutsThem) {
    ChartWindow w;
    AddCurve(w.series);
    const QImage bitmap = w.chart->ToBitmap(1.0);
    const auto expected = ExpectedPixels(*w.chart, w.series, 1.0);
    ASSERT_GT(expected.size(), 500u);
    for (const auto& [x, y] : expected) {
        ASSERT_EQ(bitmap.pixel(x, y), kGreen) << x << "," << y;
    }
    EXPECT_EQ(CountColour(bitmap, kGreen), int(expected.size()));

    // The outermost points keep five free pixels to each side of the plot.
    const QRect plot = w.chart->Layout().plot;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (const auto& [x, y] : expected) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, plot.left() + 5);
    EXPECT_EQ(maxX, plot.left() + plot.width() - 6);
    EXPECT_EQ(minY, plot.top() + 5);
    EXPECT_EQ(maxY, plot.top() + plot.height() - 6);
}

TEST(ChartDraw, DrawingReadsThePointsAndMovesNone) {
    ChartWindow w;
    AddCurve(w.series); // falling, then rising in X
    const auto stored = [&] {
        std::vector<std::pair<double, double>> points;
        w.series.ForEachSpan([&](const TPointSeries::TSpan& span) {
            for (std::size_t i = 0; i < span.count; ++i) {
                points.emplace_back(span.x[i], span.y[i]);
            }
        });
        return points;
    };
    const auto before = stored();
    const TChart& chart = *w.chart;
    EXPECT_FALSE(chart.ToBitmap(1.0).isNull());
    EXPECT_FALSE(w.chart->grab().isNull()); // a paint of the widget as well
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(w.series.Ordered());
}

TEST(ChartDraw, TwiceTheResolutionIsSharpAndTheSame) {
    ChartWindow w;
    AddCurve(w.series);
    const QImage bitmap = w.chart->ToBitmap(2.0);
    EXPECT_EQ(bitmap.size(), w.chart->size() * 2);
    EXPECT_FALSE(bitmap.hasAlphaChannel());
    // Each point is a two-by-two block of device pixels at its own place, and nothing else is
    // green: no blur around the dots.
    std::set<std::pair<int, int>> blocks;
    for (const auto& [x, y] : ExpectedPixels(*w.chart, w.series, 2.0)) {
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            blocks.insert({x + dx, y + dy});
        }
    }
    for (const auto& [x, y] : blocks) {
        ASSERT_EQ(bitmap.pixel(x, y), kGreen) << x << "," << y;
    }
    EXPECT_EQ(CountColour(bitmap, kGreen), int(blocks.size()));
}

TEST(ChartDraw, BitmapDeclaresNinetySixDotsPerInchPerDeviceIndependentPixel) {
    ChartWindow w;
    for (const qreal ratio : {1.0, 1.25, 2.0}) {
        const QImage bitmap = w.chart->ToBitmap(ratio);
        EXPECT_NEAR(bitmap.dotsPerMeterX() * 0.0254, 96 * ratio, 0.05) << ratio;
        EXPECT_EQ(bitmap.dotsPerMeterY(), bitmap.dotsPerMeterX()) << ratio;
    }
}

TEST(ChartDraw, EmptyChartIsWhiteWithItsTitle) {
    ChartWindow w;
    const QImage bitmap = w.chart->ToBitmap();
    EXPECT_EQ(bitmap.size(), w.chart->size() * w.chart->devicePixelRatioF());
    EXPECT_EQ(CountColour(bitmap, kGreen), 0);
    const QRect plot = w.chart->Layout().plot;
    // The inside of the plot is white, the title above it is not.
    for (int y = plot.top(); y < plot.top() + plot.height(); y += 7) {
        for (int x = plot.left(); x < plot.left() + plot.width(); x += 7) {
            ASSERT_EQ(bitmap.pixel(x, y), kWhite);
        }
    }
    int titleInk = 0;
    for (int y = 0; y < plot.top() - 2; ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            titleInk += bitmap.pixel(x, y) != kWhite;
        }
    }
    EXPECT_GT(titleInk, 30);
    // The corner outside the axes stays white: the background is the chart's colour.
    EXPECT_EQ(bitmap.pixel(bitmap.width() - 1, bitmap.height() - 1), kWhite);
}

TEST(ChartDraw, RepaintsTheNewPointsAfterAFill) {
    ChartWindow w;
    AddCurve(w.series);
    QTest::qWait(0);
    QImage shown = w.chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, w.chart->ToBitmap().convertToFormat(QImage::Format_RGB32));
    w.series.Clear();
    w.series.AddXY(1, 1, "", clGreen);
    shown = w.chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(CountColour(shown, kGreen), 1);
}

TEST(ChartDraw, LastHorizontalLabelSitsUnderItsTickInsideTheChart) {
    ChartWindow w;
    AddCurve(w.series);
    for (const qreal ratio : {1.0, 1.25, 1.5}) {
        for (const TChartRange view :
             {TChartRange{5, 7.5, -12, 18}, {7.5, 7.5125, -12, 18}, {7.5, 7.5025, -12, 18}}) {
            w.chart->SetView(view);
            const TChart::TLayout layout = w.chart->Layout();
            const QImage bitmap = w.chart->ToBitmap(ratio);
            // The columns with ink in the band of the horizontal labels, right to left: the
            // first run of them is the last label.
            const int top = int((layout.plot.bottom() + 9) * ratio);
            const int bottom = bitmap.height() - 1;
            const auto ink = [&](int x) {
                for (int y = top; y <= bottom; ++y) {
                    if (qGray(bitmap.pixel(x, y)) < 160) {
                        return true;
                    }
                }
                return false;
            };
            int right = bitmap.width() - 1;
            while (right > 0 && !ink(right)) {
                --right;
            }
            // Letters of a label are less than five device pixels apart; labels far more.
            int left = right;
            for (int gap = 0; left > 0 && gap < int(5 * ratio); --left) {
                gap = ink(left - 1) ? 0 : gap + 1;
            }
            left += int(5 * ratio);
            EXPECT_LT(right, bitmap.width() - 1) << ratio;
            EXPECT_NEAR((left + right + 1) / 2.0, layout.xTicks.back().pixel * ratio, 2.0 * ratio)
                << ratio << " " << layout.xTicks.back().label.toStdString();
        }
    }
}

TEST(ChartDraw, EveryLineOfAKindHasOneWidthAtEveryScale) {
    ChartWindow w;
    w.series.AddXY(0, 0, "", clGreen);
    w.series.AddXY(10, 10, "", clGreen);
    const TChart::TLayout layout = w.chart->Layout();
    ASSERT_GE(layout.xTicks.size(), 3u);
    ASSERT_GE(layout.yTicks.size(), 3u);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb grid = qRgb(0xE0, 0xE0, 0xE0);
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage bitmap = w.chart->ToBitmap(ratio);
        const int width = std::max(1, int(std::lround(ratio)));
        // The plot in device pixels, with a pixel more than the frame on each side.
        const QRect plot = layout.plot;
        const int left = int(plot.left() * ratio) - width - 1;
        const int top = int(plot.top() * ratio) - width - 1;
        const int right = int(std::ceil((plot.left() + plot.width()) * ratio)) + width + 1;
        const int bottom = int(std::ceil((plot.top() + plot.height()) * ratio)) + width + 1;
        // A row and a column half-way between grid lines.
        const int row = int((layout.yTicks[1].pixel + layout.yTicks[2].pixel) / 2 * ratio);
        const int column = int((layout.xTicks[1].pixel + layout.xTicks[2].pixel) / 2 * ratio);

        const auto across = [&](QRgb colour) {
            return Runs(bitmap, QPoint(left, row), QPoint(1, 0), right - left, colour);
        };
        const auto down = [&](QRgb colour) {
            return Runs(bitmap, QPoint(column, top), QPoint(0, 1), bottom - top, colour);
        };
        EXPECT_EQ(across(black), std::vector<int>(2, width)); // the frame's sides
        EXPECT_EQ(down(black), std::vector<int>(2, width));
        EXPECT_EQ(across(grid), std::vector<int>(layout.xTicks.size(), width));
        EXPECT_EQ(down(grid), std::vector<int>(layout.yTicks.size(), width));
        // The tick marks, just outside the frame.
        EXPECT_EQ(Runs(bitmap, QPoint(left, bottom), QPoint(1, 0), right - left, black),
                  std::vector<int>(layout.xTicks.size(), width));
        EXPECT_EQ(Runs(bitmap, QPoint(left - 1, top), QPoint(0, 1), bottom - top, black),
                  std::vector<int>(layout.yTicks.size(), width));
    }
}

TEST(ChartDraw, YGrowsUpwardsAndXToTheRight) {
    ChartWindow w;
    w.series.AddXY(0, 0, "", clGreen);
    w.series.AddXY(1, 10, "", clGreen);
    const QImage bitmap = w.chart->ToBitmap(1.0);
    std::vector<QPoint> green;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) == kGreen) {
                green.emplace_back(x, y);
            }
        }
    }
    ASSERT_EQ(green.size(), 2u);
    // Rows run downwards: the point high in Y is the one near the plot's top, on the right.
    const QRect plot = w.chart->Layout().plot;
    const QPoint high = green[0];
    const QPoint low = green[1];
    EXPECT_LT(high.y(), plot.top() + 10);
    EXPECT_GT(low.y(), plot.bottom() - 10);
    EXPECT_GT(high.x(), plot.right() - 10);
    EXPECT_LT(low.x(), plot.left() + 10);
}

TEST(ChartDraw, DensePointsLandWhereEachAloneWould) {
    // Dense enough that most groups of points fall in one pixel and are drawn the short way.
    // The other chart holds the same points and one more of another colour, not finite and so
    // not drawn, which makes it draw every point on its own: the pictures must not differ.
    // Points with one coordinate not finite lead some groups, and a whole group of them, whose
    // finite halves alone would make a box around a point inside the view, comes first.
    ChartWindow grouped;
    ChartWindow single;
    std::vector<TReferencePoint> points;
    for (int i = 0; i < 32; ++i) {
        points.push_back(i % 2 == 0 ? TReferencePoint{NAN, 0.5} : TReferencePoint{1, NAN});
    }
    const std::vector<TReferencePoint> curve = ReferenceCurve(12.0f / 400000, 6.0f);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        points.push_back(curve[i]);
        if (i % 4096 == 0) {
            points.push_back({curve[i].x, NAN});
        } else if (i % 4096 == 100) {
            points.push_back({NAN, curve[i].y});
        }
    }
    for (const TReferencePoint& p : points) {
        grouped.series.AddXY(p.x, p.y, QString(), clGreen);
        single.series.AddXY(p.x, p.y, QString(), clGreen);
    }
    // Then, where the curve is not, groups each in a pixel of their own but for one point, in
    // the next pixel to the right or below, at every place in a group in turn.
    const TChart::TLayout layout = grouped.chart->Layout();
    const auto add = [&](double px, double py) {
        const double x = layout.horizontal.ToData(px), y = layout.vertical.ToData(py);
        grouped.series.AddXY(x, y, QString(), clGreen);
        single.series.AddXY(x, y, QString(), clGreen);
    };
    while (grouped.series.Count() % 32 != 0) {
        add(layout.plot.left() + 10.5, layout.plot.bottom() - 10.5);
    }
    for (int g = 0; g < 64; ++g) {
        const double column = layout.plot.left() + 20.5 + 3 * (g % 32);
        const double row = layout.plot.bottom() - 20.5 - 3 * (g / 32);
        for (int i = 0; i < 32; ++i) {
            const bool far = i == g % 32;
            add(column + (far && g < 32 ? 1 : 0), row + (far && g >= 32 ? 1 : 0));
        }
    }
    // Last, three groups for the last view below: one inside it, one wholly outside, one inside
    // again. The hatching must not join the two across the gap.
    const auto group = [&](double x0, double y0, double x1, double y1) {
        for (int i = 0; i < 32; ++i) {
            grouped.series.AddXY(x0 + (x1 - x0) * i / 31, y0 + (y1 - y0) * i / 31, "", clGreen);
            single.series.AddXY(x0 + (x1 - x0) * i / 31, y0 + (y1 - y0) * i / 31, "", clGreen);
        }
    };
    group(3.001, 6.02, 3.003, 6.04);
    group(3.005, 6.2, 3.005, 6.2);
    group(3.007, 6.06, 3.009, 6.08);
    ASSERT_EQ(grouped.chart->View().xLo, layout.range.xLo); // the view did not move
    single.series.AddXY(NAN, NAN, QString(), clRed);

    // The hatching too follows the same curve either way.
    const TChartRange views[] = {grouped.chart->View(), {0.05, 0.6, -1, 1.5}, {3, 3.01, 6, 6.1}};
    for (const bool hatching : {false, true}) {
        grouped.chart->SetHatching(hatching);
        single.chart->SetHatching(hatching);
        for (const TChartRange& view : views) {
            grouped.chart->SetView(view);
            single.chart->SetView(view);
            for (const qreal ratio : {1.0, 1.25, 2.0}) {
                SCOPED_TRACE(testing::Message() << hatching << " " << view.xLo << " " << ratio);
                const QImage fast = grouped.chart->ToBitmap(ratio);
                EXPECT_EQ(fast, single.chart->ToBitmap(ratio));
                EXPECT_GT(CountColour(fast, kGreen), 20);
            }
        }
    }
}
