/*
 * Header-only helpers for the chart tests: a chart shown in a window beside a line edit that holds
 * the focus, the reference curve to fill a series with, synthetic wheel, drag and mouse events
 * sent straight to the chart, and checks for views, tick labels and plotted pixels. ExpectedPixels
 * works out independently, from the chart's own layout mapping, which device pixels a series
 * should light. The tests compare that set with pixels read from renders.
 */
#pragma once

#include "platform/chart/TChart.h"
#include "support/ParseLabel.h"
#include "support/ReferenceCurve.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>

// What the chart tests share: a chart in a window, the curve to fill it with, the gestures
// they send and the checks they make.

inline constexpr QRgb kGreen = qRgb(0, 128, 0);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);

// With the defaults, step 0.01 and omegaMax 6, the series gets 1200 points. None of them carries
// an omega.
inline void AddCurve(TPointSeries& series, float step = 0.01f, float omegaMax = 6.0f) {
    for (const TReferencePoint& point : ReferenceCurve(step, omegaMax)) {
        series.AddXY(point.x, point.y, QString(), clGreen);
    }
}

// A chart of the stored size in a window with a line edit that holds the keyboard focus.
struct ChartWindow {
    QWidget window;
    // Declared after window, so edit and chart are built with it as their parent, which deletes
    // them. chart must come before series, which is bound to its first series.
    QLineEdit* edit = new QLineEdit(&window);
    TChart* chart = new TChart(&window);
    TPointSeries& series = chart->AddSeries();

    ChartWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(edit);
        layout->addWidget(chart);
        // The same 487 by 340 size as PictureChart, so layouts match across the tests.
        chart->setFixedSize(487, 340);
        chart->SetTitleText({QStringLiteral("D разбиение")});
        window.show();
        window.activateWindow();
        // The edit takes the focus so the tests can check that the chart never takes it.
        edit->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// Every plotted pixel, by the chart's own mapping, in device pixels at the given ratio.
inline std::set<std::pair<int, int>> ExpectedPixels(const TChart& chart, const TPointSeries& series,
                                                    double ratio) {
    const TChart::TLayout layout = chart.Layout();
    const QRect plot = layout.plot;
    std::set<std::pair<int, int>> pixels;
    series.ForEachSpan([&](const TPointSeries::TSpan& span) {
        for (std::size_t i = 0; i < span.count; ++i) {
            const double px = layout.horizontal.ToPixel(span.x[i]);
            const double py = layout.vertical.ToPixel(span.y[i]);
            // Points mapped outside the plot rectangle are skipped. The bounds are half-open: left
            // and top are in, right and bottom are out.
            if (px < plot.left() || px >= plot.left() + plot.width() || py < plot.top() ||
                py >= plot.top() + plot.height()) {
                continue;
            }
            // Shifts by half of the extra size of a device pixel before flooring. At ratio 1 the
            // shift is 0. At ratio 2, px 10.3 gives floor(20.6 − 0.5) = 20.
            const double half = (ratio - 1) / 2;
            pixels.insert({int(std::floor(px * ratio - half)), int(std::floor(py * ratio - half))});
        }
    });
    return pixels;
}

inline int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour;
        }
    }
    return count;
}

// Whether the chart took the notch.
inline bool Wheel(TChart& chart, QPointF position, int delta) {
    // Vertical angle delta only, with no pixel delta and no inversion.
    QWheelEvent event(position, chart.mapToGlobal(position), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &event);
    return event.isAccepted();
}

inline void Drag(TChart& chart, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint from, QPoint to) {
    QTest::mousePress(&chart, button, modifiers, from);
    // A move to the midpoint with the button held gives the chart motion before it reaches the end
    // point.
    QTest::mouseMove(&chart, (from + to) / 2);
    QTest::mouseMove(&chart, to);
    QTest::mouseRelease(&chart, button, modifiers, to);
}

inline void SendMouse(TChart& chart, QEvent::Type type, QPointF position, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    // held lists the buttons down during the event, separately from button, so moves with a button
    // pressed can be built.
    QMouseEvent event(type, position, chart.mapToGlobal(position), button, held, modifiers);
    QApplication::sendEvent(&chart, &event);
}

inline void ExpectSameView(const TChartRange& a, const TChartRange& b) {
    // DOUBLE_EQ accepts differences of up to four units in the last place.
    EXPECT_DOUBLE_EQ(a.xLo, b.xLo);
    EXPECT_DOUBLE_EQ(a.xHi, b.xHi);
    EXPECT_DOUBLE_EQ(a.yLo, b.yLo);
    EXPECT_DOUBLE_EQ(a.yHi, b.yHi);
}

inline void ExpectDistinctCorrectLabels(const std::vector<TAxisMapping::TTick>& ticks) {
    ASSERT_GE(ticks.size(), 2u);
    QSet<QString> labels;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        labels.insert(ticks[i].label);
        // The first tick uses its gap to the second. For example, ticks 0.1 and 0.2 give a step of
        // 0.1, so the label "0,1" must parse to within 0.05 of its value.
        const double step =
            i > 0 ? ticks[i].value - ticks[i - 1].value : ticks[1].value - ticks[0].value;
        EXPECT_NEAR(ParseLabel(ticks[i].label), ticks[i].value, step / 2)
            << ticks[i].label.toStdString();
    }
    // The labels are distinct exactly when the set holds as many labels as there are ticks.
    EXPECT_EQ(std::size_t(labels.size()), ticks.size());
}
