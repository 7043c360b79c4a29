#include "ChartFakeContext.h"
#include "platform/chart/TChart.h"
#include "support/ParseLabel.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kWhite = qRgb(255, 255, 255);

void AddCurve(TPointSeries& series, float step = 0.01f, float omegaMax = 6.0f) {
    for (float w = -omegaMax; w < omegaMax; w += step) {
        const double o = w, o2 = o * o, o3 = o2 * o, o4 = o2 * o2, o5 = o4 * o;
        const float den = float(o2 * 1.028 + o4 * 0.028 + 1);
        const float x = float((o2 * 0.533 + o4 * 0.416) / den);
        const float y = float((o4 * 0.167 + o5 * -0.1 - o3 * 1.384 - o) / den);
        series.AddXY(x, y, QString(), clGreen);
    }
}

// A chart of the stored size in a window with a line edit that holds the keyboard focus.
struct ChartWindow {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    TChart* chart = new TChart(&window);
    TPointSeries& series = chart->AddSeries();

    ChartWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(edit);
        layout->addWidget(chart);
        chart->setFixedSize(487, 340);
        chart->SetTitleText({QStringLiteral("D разбиение")});
        window.show();
        window.activateWindow();
        edit->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// Every plotted pixel, by the chart's own mapping, in device pixels at the given ratio.
std::set<std::pair<int, int>> ExpectedPixels(const TChart& chart, TPointSeries& series,
                                             double ratio) {
    const TChart::TLayout layout = chart.Layout();
    const QRect plot = layout.plot;
    std::set<std::pair<int, int>> pixels;
    for (std::size_t i = 0; i < series.Count(); ++i) {
        const double px = layout.horizontal.ToPixel(series.XValue(i));
        const double py = layout.vertical.ToPixel(series.YValue(i));
        if (px < plot.left() || px >= plot.left() + plot.width() || py < plot.top() ||
            py >= plot.top() + plot.height()) {
            continue;
        }
        const double half = (ratio - 1) / 2;
        pixels.insert({int(std::floor(px * ratio - half)), int(std::floor(py * ratio - half))});
    }
    return pixels;
}

int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour;
        }
    }
    return count;
}

// Whether the chart took the notch.
bool Wheel(TChart& chart, QPointF position, int delta) {
    QWheelEvent event(position, chart.mapToGlobal(position), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &event);
    return event.isAccepted();
}

void Drag(TChart& chart, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint from,
          QPoint to) {
    QTest::mousePress(&chart, button, modifiers, from);
    QTest::mouseMove(&chart, (from + to) / 2);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, button, modifiers, to);
}

void SendMouse(TChart& chart, QEvent::Type type, QPointF position, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(type, position, chart.mapToGlobal(position), button, held, modifiers);
    QApplication::sendEvent(&chart, &event);
}

// Pixels of the rubber band on the screen: black inside the plot, below the corner where the
// readout may be.
int BandPixels(TChart& chart) {
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = chart.Layout().plot.adjusted(1, 30, -1, -1);
    int count = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            count += shown.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    return count;
}

void ExpectSameView(const TChartRange& a, const TChartRange& b) {
    EXPECT_DOUBLE_EQ(a.xLo, b.xLo);
    EXPECT_DOUBLE_EQ(a.xHi, b.xHi);
    EXPECT_DOUBLE_EQ(a.yLo, b.yLo);
    EXPECT_DOUBLE_EQ(a.yHi, b.yHi);
}

void ExpectDistinctCorrectLabels(const std::vector<TAxisMapping::TTick>& ticks) {
    ASSERT_GE(ticks.size(), 2u);
    QSet<QString> labels;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        labels.insert(ticks[i].label);
        const double step =
            i > 0 ? ticks[i].value - ticks[i - 1].value : ticks[1].value - ticks[0].value;
        EXPECT_NEAR(ParseLabel(ticks[i].label), ticks[i].value, step / 2)
            << ticks[i].label.toStdString();
    }
    EXPECT_EQ(std::size_t(labels.size()), ticks.size());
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

TEST(ChartInput, RightClickRequestsThePopupAtTheClickAndTheKeyboardNever) {
    ChartWindow w;
    int calls = 0;
    TPoint where;
    w.chart->OnContextPopup = [&](TObject* sender, TPoint mousePos, bool& handled) {
        EXPECT_EQ(sender, static_cast<TObject*>(w.chart));
        EXPECT_FALSE(handled);
        where = mousePos;
        ++calls;
    };
    // Through the window, as the platform delivers a user's click; over the title too.
    for (const QPoint click : {QPoint(123, 77), QPoint(240, 5)}) {
        QTest::mouseClick(w.window.windowHandle(), Qt::RightButton, {},
                          w.chart->mapTo(&w.window, click));
        QTest::qWait(0);
        EXPECT_EQ(where.X, click.x());
        EXPECT_EQ(where.Y, click.y());
    }
    EXPECT_EQ(calls, 2);

    QTest::keyClick(&w.window, Qt::Key_Menu);
    QTest::keyClick(&w.window, Qt::Key_F10, Qt::ShiftModifier);
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(10, 10),
                               w.chart->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(w.chart, &keyboard);
    EXPECT_EQ(calls, 2);

    // Clicking, dragging and wheeling leave the keyboard focus where it was.
    QTest::mouseClick(w.chart, Qt::LeftButton, {}, QPoint(200, 150));
    Wheel(*w.chart, QPointF(200, 150), 120);
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
    EXPECT_EQ(w.chart->focusPolicy(), Qt::NoFocus);
}

TEST(ChartAccessibility, NamedByItsTitleAndDescribedByWhatItShowsNow) {
    ChartWindow w;
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(w.chart);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Name), QStringLiteral("D разбиение"));
    const auto description = [&] {
        return chart->text(QAccessible::Description).toStdString();
    };
    EXPECT_EQ(description(), "Точечный график «D разбиение»: точек нет.");

    AddCurve(w.series);
    EXPECT_EQ(description(), "Точечный график «D разбиение»: 1200 точек; "
                             "X от 0 до 7,515; Y от \u221211,63 до 17,48.");
    // After a zoom and a pan, the ranges in view.
    w.chart->SetView({1, 2, -1, 0.5});
    EXPECT_EQ(description(), "Точечный график «D разбиение»: 1200 точек; "
                             "X от 1 до 2; Y от \u22121 до 0,5.");
    Drag(*w.chart, Qt::MiddleButton, {}, QPoint(200, 150), QPoint(200 - 40, 150));
    const TChartRange panned = w.chart->View();
    EXPECT_GT(panned.xLo, 1.0);
    const std::string from = TAxisMapping::Format(panned.xLo, 0.001).toStdString();
    EXPECT_NE(description().find("X от " + from + " до"), std::string::npos) << description();
    w.series.Clear();
    w.series.AddXY(1, 2, "", clGreen);
    EXPECT_NE(description().find(": 1 точка;"), std::string::npos) << description();
    // A screen reader finds the chart, but the keyboard does not.
    EXPECT_EQ(w.chart->focusPolicy(), Qt::NoFocus);
}

TEST(ChartSettings, ReadsTheStoredSettingsAndRejectsUnsupportedOnes) {
    ChartFakeContext context;
    int popups = 0;
    context.popups["ChartContextPopup"] = [&](TObject*, TPoint, bool&) {
        ++popups;
    };
    TChart chart;
    struct Setting {
        const char* name;
        QJsonValue value;
    };
    const Setting accepted[] = {
        {"Title.Text", QJsonArray{QStringLiteral("D разбиение")}},
        {"Legend.Visible", false},
        {"View3D", false},
        {"Color", "clWhite"},
        {"BackWall.Brush.Color", "clWhite"},
        {"BackWall.Brush.Style", "bsClear"},
        {"OnContextPopup", "ChartContextPopup"},
    };
    for (const Setting& s : accepted) {
        EXPECT_TRUE(chart.ReadProperty(s.name, s.value, context)) << s.name;
    }
    EXPECT_EQ(chart.TitleText(), QStringList{QStringLiteral("D разбиение")});
    EXPECT_EQ(chart.Color(), clWhite);
    bool handled = false;
    ASSERT_TRUE(chart.OnContextPopup);
    chart.OnContextPopup(&chart, {}, handled);
    EXPECT_EQ(popups, 1);

    const Setting rejected[] = {
        {"Legend.Visible", true},
        {"View3D", true},
        {"View3D", "False"},
        {"Color", "white"},
        {"BackWall.Brush.Style", "bsCross"},
        {"OnContextPopup", "NoSuchHandler"},
        {"Title.Text", 5},
    };
    for (const Setting& s : rejected) {
        EXPECT_THROW(chart.ReadProperty(s.name, s.value, context), EReadError) << s.name;
    }
    EXPECT_FALSE(chart.ReadProperty("Gradient.Visible", true, context));
}

TEST(ChartNavigation, DragTowardsTheBottomRightZoomsToTheRectangle) {
    ChartWindow w;
    AddCurve(w.series);
    const TChart::TLayout before = w.chart->Layout();
    const QPoint from(150, 80), to(300, 200);
    Drag(*w.chart, Qt::LeftButton, {}, from, to);
    EXPECT_FALSE(w.chart->IsAutoView());
    ExpectSameView(w.chart->View(),
                   {before.horizontal.ToData(from.x()), before.horizontal.ToData(to.x()),
                    before.vertical.ToData(to.y()), before.vertical.ToData(from.y())});
    // The bitmap shows the zoomed view, exactly as mapped.
    const QImage bitmap = w.chart->ToBitmap(1.0);
    const auto expected = ExpectedPixels(*w.chart, w.series, 1.0);
    ASSERT_FALSE(expected.empty());
    for (const auto& [x, y] : expected) {
        ASSERT_EQ(bitmap.pixel(x, y), kGreen);
    }
    EXPECT_EQ(CountColour(bitmap, kGreen), int(expected.size()));
}

TEST(ChartNavigation, ResetGesturesAndPlainClicks) {
    ChartWindow w;
    AddCurve(w.series);
    const TChartRange fitted = w.chart->View();
    const TChartRange zoomed{1, 2, -1, 1};

    w.chart->SetView(zoomed);
    QTest::mouseClick(w.chart, Qt::LeftButton, {}, QPoint(200, 150));
    ExpectSameView(w.chart->View(), zoomed); // a click without a drag changes nothing
    Drag(*w.chart, Qt::LeftButton, {}, QPoint(200, 150), QPoint(260, 100));
    ExpectSameView(w.chart->View(), zoomed); // neither towards bottom right nor top left

    Drag(*w.chart, Qt::LeftButton, {}, QPoint(300, 200), QPoint(200, 100));
    EXPECT_TRUE(w.chart->IsAutoView());
    ExpectSameView(w.chart->View(), fitted);

    w.chart->SetView(zoomed);
    QTest::mouseDClick(w.chart, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_TRUE(w.chart->IsAutoView());

    // A new calculation shows all of its points again.
    w.chart->SetView(zoomed);
    w.series.Clear();
    AddCurve(w.series, 0.02f, 3.0f);
    EXPECT_TRUE(w.chart->IsAutoView());
    EXPECT_LT(w.chart->View().xHi, 4.0);
}

TEST(ChartNavigation, WheelZoomKeepsThePlanePointUnderThePointer) {
    ChartWindow w;
    AddCurve(w.series);
    const double fittedSpan = w.chart->View().xHi - w.chart->View().xLo;
    for (const QPointF pointer : {QPointF(70, 300), QPointF(400, 60)}) {
        QTest::mouseMove(w.chart, pointer.toPoint());
        for (const int delta : {120, 360, -120, -360}) {
            const TChart::TLayout before = w.chart->Layout();
            const double x = before.horizontal.ToData(pointer.x());
            const double y = before.vertical.ToData(pointer.y());
            const double span = w.chart->View().xHi - w.chart->View().xLo;
            EXPECT_TRUE(Wheel(*w.chart, pointer, delta));
            const TChart::TLayout after = w.chart->Layout();
            EXPECT_NEAR(after.horizontal.ToPixel(x), pointer.x(), 1e-6);
            EXPECT_NEAR(after.vertical.ToPixel(y), pointer.y(), 1e-6);
            const double newSpan = w.chart->View().xHi - w.chart->View().xLo;
            EXPECT_EQ(newSpan<span, delta> 0);
        }
    }
    EXPECT_NEAR(w.chart->View().xHi - w.chart->View().xLo, fittedSpan, 1e-9 * fittedSpan);
}

TEST(ChartNavigation, WheelZoomAtThePlotsEdgeKeepsItsPointWhateverTheLabelsDo) {
    ChartWindow w;
    AddCurve(w.series);
    // The curve's vertex, at the plot's left edge in the fitted view.
    const double x = w.series.XValue(0);
    const double y = w.series.YValue(0);
    const TChart::TLayout fitted = w.chart->Layout();
    const QPointF pointer(fitted.horizontal.ToPixel(x), fitted.vertical.ToPixel(y));
    ASSERT_LT(pointer.x(), fitted.plot.left() + 7);
    double span = w.chart->View().xHi - w.chart->View().xLo;
    // Far past the labels' reserve: every notch zooms, and the vertex stays under the pointer.
    for (int notch = 0; notch < 80; ++notch) {
        ASSERT_TRUE(Wheel(*w.chart, pointer, 120)) << notch;
        const TChart::TLayout after = w.chart->Layout();
        ASSERT_NEAR(after.horizontal.ToPixel(x), pointer.x(), 1e-3) << notch;
        ASSERT_NEAR(after.vertical.ToPixel(y), pointer.y(), 1e-3) << notch;
        const double newSpan = w.chart->View().xHi - w.chart->View().xLo;
        ASSERT_LT(newSpan, span) << notch;
        span = newSpan;
        // The labels have room for the first thousandfold zoom without moving the plot.
        if (notch == 32) {
            ExpectDistinctCorrectLabels(after.yTicks);
        }
    }
    const QImage bitmap = w.chart->ToBitmap(1.0);
    EXPECT_EQ(bitmap.pixel(int(pointer.x()), int(pointer.y())), kGreen);

    // Once the pointer moves on, the labels get their room and are whole again.
    QTest::mouseMove(w.chart, QPoint(300, 150));
    ExpectDistinctCorrectLabels(w.chart->Layout().yTicks);
}

TEST(ChartNavigation, PanMovesThePlaneByExactlyTheDraggedDistance) {
    ChartWindow w;
    AddCurve(w.series);
    w.chart->SetView({1, 3, -2, 2});
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case c : {Case{Qt::MiddleButton, {}}, Case{Qt::LeftButton, Qt::ShiftModifier}}) {
        // Positions between pixels, as they come at 125 %.
        const QPointF from(200.4, 150.8), to(261.2, 109.6);
        const TChart::TLayout before = w.chart->Layout();
        const double x = before.horizontal.ToData(from.x());
        const double y = before.vertical.ToData(from.y());
        const double xSpan = w.chart->View().xHi - w.chart->View().xLo;
        SendMouse(*w.chart, QEvent::MouseButtonPress, from, c.button, c.button, c.modifiers);
        SendMouse(*w.chart, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, c.button,
                  c.modifiers);
        SendMouse(*w.chart, QEvent::MouseMove, to, Qt::NoButton, c.button, c.modifiers);
        SendMouse(*w.chart, QEvent::MouseButtonRelease, to, c.button, Qt::NoButton, c.modifiers);
        const TChart::TLayout after = w.chart->Layout();
        EXPECT_NEAR(after.horizontal.ToPixel(x), to.x(), 1e-6);
        EXPECT_NEAR(after.vertical.ToPixel(y), to.y(), 1e-6);
        EXPECT_NEAR(w.chart->View().xHi - w.chart->View().xLo, xSpan, 1e-9 * xSpan);
    }
}

TEST(ChartNavigation, RubberBandStaysInThePlotAndAFewPixelsAreAClick) {
    ChartWindow w;
    AddCurve(w.series);
    const TChartRange fitted = w.chart->View();
    const TChart::TLayout layout = w.chart->Layout();
    const QRect plot = layout.plot;
    const QPoint from(plot.left() + 100, plot.top() + 80);
    // Drags of at most three pixels in one direction, however long in the other, change
    // nothing.
    for (const QPoint delta : {QPoint(120, 3), QPoint(3, 90), QPoint(3, 3), QPoint(-120, -3),
                               QPoint(-3, -90), QPoint(0, 0)}) {
        Drag(*w.chart, Qt::LeftButton, {}, from, from + delta);
        EXPECT_TRUE(w.chart->IsAutoView()) << delta.x() << "," << delta.y();
    }
    // Released beyond the chart's corner: the zoom ends at the plot's corner.
    Drag(*w.chart, Qt::LeftButton, {}, from, QPoint(w.chart->width() + 40, w.chart->height() + 40));
    ASSERT_FALSE(w.chart->IsAutoView());
    ExpectSameView(w.chart->View(), {layout.horizontal.ToData(from.x()),
                                     layout.horizontal.ToData(plot.left() + plot.width()),
                                     layout.vertical.ToData(plot.top() + plot.height()),
                                     layout.vertical.ToData(from.y())});
    EXPECT_GT(w.chart->View().xLo, fitted.xLo);
}

TEST(ChartNavigation, ADragEndsWhenAnotherButtonOrAMenuOrBoxTakesTheMouse) {
    ChartWindow w;
    AddCurve(w.series);
    int popups = 0;
    w.chart->OnContextPopup = [&](TObject*, TPoint, bool&) {
        ++popups;
    };
    const QRect plot = w.chart->Layout().plot;
    const QPoint start(plot.left() + 60, plot.top() + 50);
    const QPoint middle(plot.left() + 200, plot.top() + 150);
    const QPoint end(plot.left() + 260, plot.top() + 200);
    QWindow* window = w.window.windowHandle();
    const auto inWindow = [&](QPoint p) {
        return w.chart->mapTo(&w.window, p);
    };

    // Each interrupts a left drag from start to middle, as the platform delivers it.
    struct Interruption {
        const char* what;
        std::function<void()> interrupt;
    };
    const Interruption interruptions[] = {
        {"a right click",
         [&] {
             QTest::mousePress(window, Qt::RightButton, {}, inWindow(middle));
             QTest::mouseRelease(window, Qt::RightButton, {}, inWindow(middle));
         }},
        {"a menu",
         [&] {
             QMenu menu;
             menu.addAction(QStringLiteral("x"));
             menu.popup(w.chart->mapToGlobal(middle));
             QTest::qWait(10);
             menu.close();
         }},
        {"a box",
         [&] {
             QTimer::singleShot(10, [] { QApplication::activeModalWidget()->close(); });
             QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("x"), QMessageBox::Ok,
                             &w.window);
             box.exec();
         }},
        {"a lost release",
         [&] {
             SendMouse(*w.chart, QEvent::MouseMove, middle + QPoint(5, 5), Qt::NoButton,
                       Qt::NoButton, {});
         }},
    };
    for (const Interruption& i : interruptions) {
        SCOPED_TRACE(i.what);
        w.chart->ResetView();
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(start));
        QTest::mouseMove(window, inWindow(middle));
        ASSERT_GT(BandPixels(*w.chart), 0);
        i.interrupt();
        QTest::qWait(0);
        // The band is gone at once, none follows the mouse, and neither the left button's
        // release nor the next click zooms from the old start.
        EXPECT_EQ(BandPixels(*w.chart), 0);
        QTest::mouseMove(window, inWindow(end));
        EXPECT_EQ(BandPixels(*w.chart), 0);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(end));
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(end));
        EXPECT_TRUE(w.chart->IsAutoView());
    }
    EXPECT_EQ(popups, 1); // the right click still asks for the menu

    // A middle drag stops panning at a right click, though the middle button stays down.
    w.chart->SetView({1, 3, -2, 2});
    QTest::mousePress(w.chart, Qt::MiddleButton, {}, start);
    QTest::mouseMove(w.chart, middle);
    const TChartRange panned = w.chart->View();
    EXPECT_NE(panned.xLo, 1.0);
    QTest::mousePress(w.chart, Qt::RightButton, {}, middle);
    QTest::mouseRelease(w.chart, Qt::RightButton, {}, middle);
    QTest::mouseMove(w.chart, end);
    QTest::mouseRelease(w.chart, Qt::MiddleButton, {}, end);
    ExpectSameView(w.chart->View(), panned);
}

TEST(ChartNavigation, ReadoutShowsThePointerInTheResolvedDigits) {
    ChartWindow w;
    AddCurve(w.series);
    w.chart->SetView({0, 8, -12, 18});
    const QPoint pointer(240, 150);
    QTest::mouseMove(w.chart, pointer);
    const QString text = w.chart->ReadoutText();
    const TChart::TLayout layout = w.chart->Layout();
    // "X: 3,84   Y: 2,07": decimal commas, digits down to about one pixel's worth.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 4) << text.toStdString();
    EXPECT_EQ(parts[0], "X:");
    EXPECT_EQ(parts[2], "Y:");
    EXPECT_FALSE(parts[1].contains(QLatin1Char('.')));
    const double unitX = layout.horizontal.UnitsPerPixel();
    const double unitY = layout.vertical.UnitsPerPixel();
    EXPECT_NEAR(ParseLabel(parts[1]), layout.horizontal.ToData(pointer.x()), unitX);
    EXPECT_NEAR(ParseLabel(parts[3]), layout.vertical.ToData(pointer.y()), unitY);
    // Two decimals resolve a unit of 0,01 to 0,1 per pixel.
    EXPECT_EQ(parts[1].size() - parts[1].indexOf(QLatin1Char(',')) - 1, 2);

    QTest::mouseMove(w.chart, QPoint(2, 2)); // over the title: not the plot
    EXPECT_TRUE(w.chart->ReadoutText().isEmpty());
    QTest::mouseMove(w.chart, pointer);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.chart, &leave);
    EXPECT_TRUE(w.chart->ReadoutText().isEmpty());
}

TEST(ChartNavigation, ReadoutSitsInTheTitleBandWhereNoPointCanBe) {
    ChartWindow w;
    AddCurve(w.series);
    // Over the plot's top-right corner, where the fitted curve ends.
    const QRect plot = w.chart->Layout().plot;
    QTest::mouseMove(w.chart, QPoint(plot.right() - 10, plot.top() + 10));
    ASSERT_FALSE(w.chart->ReadoutText().isEmpty());
    const QImage shown = w.chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plain = w.chart->ToBitmap().convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == plain.pixel(x, y)) {
                continue;
            }
            ++changed;
            ASSERT_LT(y, plot.top() - 1) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 30);
}

TEST(ChartNavigation, DeepZoomAndFarZoomOutKeepLabelsDistinctAndFinite) {
    ChartWindow w;
    AddCurve(w.series);
    const QPointF pointer(300, 120);
    for (int i = 0; i < 150; ++i) {
        Wheel(*w.chart, pointer, 120);
    }
    QTest::mouseMove(w.chart, QPoint(100, 100)); // the gesture ends
    TChartRange view = w.chart->View();
    // Down to the points' own precision, and no further.
    const double xSpan = view.xHi - view.xLo;
    EXPECT_LT(xSpan, 1e-4 * std::abs(view.xLo) + 1e-12);
    EXPECT_GT(xSpan, 0.9 * TAxisMapping::kMinRelativeSpan * std::abs(view.xHi));
    TChart::TLayout layout = w.chart->Layout();
    ExpectDistinctCorrectLabels(layout.xTicks);
    ExpectDistinctCorrectLabels(layout.yTicks);

    for (int i = 0; i < 3000; ++i) {
        Wheel(*w.chart, pointer, -120);
    }
    QTest::mouseMove(w.chart, QPoint(100, 100));
    view = w.chart->View();
    EXPECT_TRUE(std::isfinite(view.xLo) && std::isfinite(view.xHi) && view.xLo < view.xHi);
    EXPECT_TRUE(std::isfinite(view.yLo) && std::isfinite(view.yHi) && view.yLo < view.yHi);
    layout = w.chart->Layout();
    ExpectDistinctCorrectLabels(layout.xTicks);
    ExpectDistinctCorrectLabels(layout.yTicks);
    EXPECT_FALSE(w.chart->ToBitmap(1.0).isNull());
}
