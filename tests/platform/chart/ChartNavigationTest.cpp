/*
 * Drives a chart in a test window with mouse, wheel and leave events, then checks the resulting
 * view, axis mappings, bitmap and grabbed screen. Most tests keep the layout from before an event
 * and map a pixel to plane coordinates with it. They then check that the layout after the event
 * maps those coordinates back to the expected pixel. Each test makes its own window and curve, so
 * no state carries from one test to the next. Screen Y grows downwards, so the plot's top edge
 * maps to the view's yHi.
 */
#include "ChartWindow.h"

#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {

// Pixels of the rubber band on the screen: black inside the plot, below the corner where the
// readout may be.
int BandPixels(TChart& chart) {
    // grab() renders the widget as it is shown, with the band painted over the plot. Converting to
    // RGB32 lets pixels be compared exactly with qRgb values.
    const QImage shown = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The one-pixel inset keeps the plot's outermost pixels out of the count, so only pixels
    // strictly inside it are scanned.
    const QRect plot = chart.Layout().plot.adjusted(1, 30, -1, -1);
    int count = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            // The bool adds 0 or 1. The curve is green, so black pixels here can only come from
            // the band.
            count += shown.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    return count;
}

} // namespace

TEST(ChartNavigation, DragTowardsTheBottomRightZoomsToTheRectangle) {
    ChartWindow w;
    AddCurve(w.series);
    // The expected view must be mapped with the axes from before the zoom, because the layout
    // changes as soon as the view does.
    const TChart::TLayout before = w.chart->Layout();
    const QPoint from(150, 80), to(300, 200);
    Drag(*w.chart, Qt::LeftButton, {}, from, to);
    EXPECT_FALSE(w.chart->IsAutoView());
    // from is the top-left corner and to the bottom-right. Screen Y grows downwards, so yLo comes
    // from to.y() = 200 and yHi from from.y() = 80.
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
    // Every expected pixel is green and the green count matches the expected count exactly, so no
    // stray green pixel exists anywhere in the bitmap.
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
    // dx = +60 and dy = -50 point up and right, so the drag is neither a zoom nor a reset.
    Drag(*w.chart, Qt::LeftButton, {}, QPoint(200, 150), QPoint(260, 100));
    ExpectSameView(w.chart->View(), zoomed); // neither towards bottom right nor top left

    // This drag goes up and left (dx = -100, dy = -100), which returns to the fitted view.
    Drag(*w.chart, Qt::LeftButton, {}, QPoint(300, 200), QPoint(200, 100));
    EXPECT_TRUE(w.chart->IsAutoView());
    ExpectSameView(w.chart->View(), fitted);

    w.chart->SetView(zoomed);
    QTest::mouseDClick(w.chart, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_TRUE(w.chart->IsAutoView());

    // A new calculation shows all of its points again.
    w.chart->SetView(zoomed);
    // Zooming first proves that refilling the series drops the zoom rather than keeping it.
    w.series.Clear();
    AddCurve(w.series, 0.02f, 3.0f);
    EXPECT_TRUE(w.chart->IsAutoView());
    EXPECT_LT(w.chart->View().xHi, 4.0);
}

TEST(ChartNavigation, WheelZoomKeepsThePlanePointUnderThePointer) {
    ChartWindow w;
    AddCurve(w.series);
    // Recorded so that, after notches in and out that cancel, the span can be checked against it
    // at the end.
    const double fittedSpan = w.chart->View().xHi - w.chart->View().xLo;
    for (const QPointF pointer : {QPointF(70, 300), QPointF(400, 60)}) {
        QTest::mouseMove(w.chart, pointer.toPoint());
        // The deltas add up to zero (+120 + 360 - 120 - 360), so each pointer's sequence ends at
        // the span it started with.
        for (const int delta : {120, 360, -120, -360}) {
            const TChart::TLayout before = w.chart->Layout();
            // The plane point under the pointer before the notch. The layout after the notch must
            // put it back on the same pixel.
            const double x = before.horizontal.ToData(pointer.x());
            const double y = before.vertical.ToData(pointer.y());
            const double span = w.chart->View().xHi - w.chart->View().xLo;
            EXPECT_TRUE(Wheel(*w.chart, pointer, delta));
            const TChart::TLayout after = w.chart->Layout();
            EXPECT_NEAR(after.horizontal.ToPixel(x), pointer.x(), 1e-6);
            EXPECT_NEAR(after.vertical.ToPixel(y), pointer.y(), 1e-6);
            const double newSpan = w.chart->View().xHi - w.chart->View().xLo;
            // This reads as EXPECT_EQ(newSpan < span, delta > 0): a positive delta must shrink the
            // span and a negative one must widen it.
            EXPECT_EQ(newSpan<span, delta> 0);
        }
    }
    EXPECT_NEAR(w.chart->View().xHi - w.chart->View().xLo, fittedSpan, 1e-9 * fittedSpan);
}

TEST(ChartNavigation, WheelZoomAtThePlotsEdgeKeepsItsPointWhateverTheLabelsDo) {
    ChartWindow w;
    AddCurve(w.series);
    // The curve's vertex, at the plot's left edge in the fitted view.
    w.series.Order();
    const double x = w.series.XValue(0);
    const double y = w.series.YValue(0);
    const TChart::TLayout fitted = w.chart->Layout();
    const QPointF pointer(fitted.horizontal.ToPixel(x), fitted.vertical.ToPixel(y));
    // The vertex must lie within 7 pixels of the plot's left edge. That way the notches exercise
    // the case where growing labels would push the plot's edge past it.
    ASSERT_LT(pointer.x(), fitted.plot.left() + 7);
    double span = w.chart->View().xHi - w.chart->View().xLo;
    // Far past the labels' reserve: every notch zooms, and the vertex stays under the pointer.
    for (int notch = 0; notch < 80; ++notch) {
        // Wheel reports whether the event was accepted, and every notch must be.
        ASSERT_TRUE(Wheel(*w.chart, pointer, 120)) << notch;
        const TChart::TLayout after = w.chart->Layout();
        ASSERT_NEAR(after.horizontal.ToPixel(x), pointer.x(), 1e-3) << notch;
        ASSERT_NEAR(after.vertical.ToPixel(y), pointer.y(), 1e-3) << notch;
        const double newSpan = w.chart->View().xHi - w.chart->View().xLo;
        // The span must shrink strictly on each of the 80 notches, so no notch may be clamped or
        // ignored.
        ASSERT_LT(newSpan, span) << notch;
        span = newSpan;
        // The labels have room for the first thousandfold zoom without moving the plot.
        if (notch == 32) {
            ExpectDistinctCorrectLabels(after.yTicks);
        }
    }
    const QImage bitmap = w.chart->ToBitmap(1.0);
    // At this depth the drawn curve still has a pixel at the pointer, so the bitmap agrees with
    // the mapping.
    EXPECT_EQ(bitmap.pixel(int(pointer.x()), int(pointer.y())), kGreen);

    // Once the pointer moves on, the labels get their room and are whole again.
    QTest::mouseMove(w.chart, QPoint(300, 150));
    ExpectDistinctCorrectLabels(w.chart->Layout().yTicks);
}

TEST(ChartNavigation, PanMovesThePlaneByExactlyTheDraggedDistance) {
    ChartWindow w;
    AddCurve(w.series);
    // A zoomed view gives the pan an explicit range to move, independent of the fitted one.
    w.chart->SetView({1, 3, -2, 2});
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    };
    // Both cases run on the same chart. The second starts from the view the first left, which is
    // fine because each case measures relative to its own before.
    for (const Case c : {Case{Qt::MiddleButton, {}}, Case{Qt::LeftButton, Qt::ShiftModifier}}) {
        // Positions between pixels, as they come at 125 %.
        const QPointF from(200.4, 150.8), to(261.2, 109.6);
        const TChart::TLayout before = w.chart->Layout();
        const double x = before.horizontal.ToData(from.x());
        const double y = before.vertical.ToData(from.y());
        const double xSpan = w.chart->View().xHi - w.chart->View().xLo;
        // QTest's mouse helpers take whole-pixel QPoints, so SendMouse is used to deliver these
        // fractional positions.
        SendMouse(*w.chart, QEvent::MouseButtonPress, from, c.button, c.button, c.modifiers);
        // The intermediate move makes the pan accumulate over two steps, whose sum must still
        // equal the whole drag.
        SendMouse(*w.chart, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, c.button,
                  c.modifiers);
        SendMouse(*w.chart, QEvent::MouseMove, to, Qt::NoButton, c.button, c.modifiers);
        SendMouse(*w.chart, QEvent::MouseButtonRelease, to, c.button, Qt::NoButton, c.modifiers);
        const TChart::TLayout after = w.chart->Layout();
        EXPECT_NEAR(after.horizontal.ToPixel(x), to.x(), 1e-6);
        EXPECT_NEAR(after.vertical.ToPixel(y), to.y(), 1e-6);
        // Panning shifts the view without rescaling it, so the span stays the same.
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
    // The view changed from the fitted one, so the clamped drag did zoom rather than reset.
    EXPECT_GT(w.chart->View().xLo, fitted.xLo);
}

TEST(ChartNavigation, ADragEndsWhenAnotherButtonOrAMenuOrBoxTakesTheMouse) {
    ChartWindow w;
    AddCurve(w.series);
    int popups = 0;
    // Counts requests for the context menu. Of the interruptions below, only the right click
    // should cause one.
    w.chart->OnContextPopup = [&](TObject*, TPoint, bool&) {
        ++popups;
    };
    const QRect plot = w.chart->Layout().plot;
    const QPoint start(plot.left() + 60, plot.top() + 50);
    const QPoint middle(plot.left() + 200, plot.top() + 150);
    const QPoint end(plot.left() + 260, plot.top() + 200);
    // Events sent to the window handle go through Qt's window dispatch, as real input does, so the
    // grabs taken by a menu or a modal box take effect. inWindow converts chart positions to
    // window positions.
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
             // popup() does not block. qWait lets the menu open and take the mouse before it is
             // closed.
             menu.popup(w.chart->mapToGlobal(middle));
             QTest::qWait(10);
             menu.close();
         }},
        {"a box",
         [&] {
             // exec() blocks, so a timer set before it closes the box from inside the box's own
             // event loop.
             QTimer::singleShot(10, [] { QApplication::activeModalWidget()->close(); });
             QMessageBox box(QMessageBox::Critical, QString(), QStringLiteral("x"), QMessageBox::Ok,
                             &w.window);
             box.exec();
         }},
        {"a lost release",
         [&] {
             // A move with no button held, while the chart still thinks the left button is down,
             // means the release went somewhere else.
             SendMouse(*w.chart, QEvent::MouseMove, middle + QPoint(5, 5), Qt::NoButton,
                       Qt::NoButton, {});
         }},
    };
    for (const Interruption& i : interruptions) {
        SCOPED_TRACE(i.what);
        // Resetting on each pass makes the final IsAutoView check depend only on this pass.
        w.chart->ResetView();
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(start));
        QTest::mouseMove(window, inWindow(middle));
        // Guards the premise: the drag really shows a band before it is interrupted.
        ASSERT_GT(BandPixels(*w.chart), 0);
        i.interrupt();
        // Processes pending events, such as the repaint, before the screen is grabbed.
        QTest::qWait(0);
        // The band is gone at once, none follows the mouse, and neither the left button's
        // release nor the next click zooms from the old start.
        EXPECT_EQ(BandPixels(*w.chart), 0);
        QTest::mouseMove(window, inWindow(end));
        EXPECT_EQ(BandPixels(*w.chart), 0);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(end));
        // A click without a drag changes nothing. So if the view is still auto after this, neither
        // the release nor the click zoomed from start.
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(end));
        EXPECT_TRUE(w.chart->IsAutoView());
    }
    // Exactly one request: the right click reaches the chart's menu handler, and the menu and box
    // passes do not.
    EXPECT_EQ(popups, 1); // the right click still asks for the menu

    // A middle drag stops panning at a right click, though the middle button stays down.
    w.chart->SetView({1, 3, -2, 2});
    QTest::mousePress(w.chart, Qt::MiddleButton, {}, start);
    QTest::mouseMove(w.chart, middle);
    const TChartRange panned = w.chart->View();
    // Confirms the middle drag did pan before the right click interrupts it.
    EXPECT_NE(panned.xLo, 1.0);
    QTest::mousePress(w.chart, Qt::RightButton, {}, middle);
    QTest::mouseRelease(w.chart, Qt::RightButton, {}, middle);
    QTest::mouseMove(w.chart, end);
    QTest::mouseRelease(w.chart, Qt::MiddleButton, {}, end);
    // The move to end happens with the middle button still down, yet the view stays where the
    // right click froze it.
    ExpectSameView(w.chart->View(), panned);
}

TEST(ChartNavigation, ReadoutShowsThePointerInTheResolvedDigits) {
    ChartWindow w;
    AddCurve(w.series);
    // The view spans 8 units across and 30 down.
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
    // Each value may be off by at most one pixel's worth of plane units.
    EXPECT_NEAR(ParseLabel(parts[1]), layout.horizontal.ToData(pointer.x()), unitX);
    EXPECT_NEAR(ParseLabel(parts[3]), layout.vertical.ToData(pointer.y()), unitY);
    // Two decimals resolve a unit of 0,01 to 0,1 per pixel.
    EXPECT_EQ(parts[1].size() - parts[1].indexOf(QLatin1Char(',')) - 1, 2);

    // (2, 2) lies in the title band, outside the plot, so nothing is read out.
    QTest::mouseMove(w.chart, QPoint(2, 2)); // over the title: not the plot
    EXPECT_TRUE(w.chart->ReadoutText().isEmpty());
    QTest::mouseMove(w.chart, pointer);
    // The Leave event is sent straight to the chart, and it clears the readout even though the
    // last move was over the plot.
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
    // The bitmap lacks the readout, so the pixels that differ from the grab are exactly where the
    // readout was drawn.
    const QImage plain = w.chart->ToBitmap().convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == plain.pixel(x, y)) {
                continue;
            }
            ++changed;
            // Every differing pixel lies above the row just over the plot's top, that is, in the
            // title band.
            ASSERT_LT(y, plot.top() - 1) << x << "," << y;
        }
    }
    // More than 30 differing pixels show that the readout really was drawn.
    EXPECT_GT(changed, 30);
}

TEST(ChartNavigation, DeepZoomAndFarZoomOutKeepLabelsDistinctAndFinite) {
    ChartWindow w;
    AddCurve(w.series);
    const QPointF pointer(300, 120);
    // 150 notches in at one point, enough to reach the zoom limit.
    for (int i = 0; i < 150; ++i) {
        Wheel(*w.chart, pointer, 120);
    }
    QTest::mouseMove(w.chart, QPoint(100, 100)); // the gesture ends
    TChartRange view = w.chart->View();
    // Down to the points' own precision, and no further.
    const double xSpan = view.xHi - view.xLo;
    // The span has gone below a ten-thousandth of |xLo|. The 1e-12 keeps the bound meaningful when
    // xLo is near zero.
    EXPECT_LT(xSpan, 1e-4 * std::abs(view.xLo) + 1e-12);
    // The span is no smaller than 0.9 times kMinRelativeSpan of |xHi|, so zooming stops at that
    // limit.
    EXPECT_GT(xSpan, 0.9 * TAxisMapping::kMinRelativeSpan * std::abs(view.xHi));
    TChart::TLayout layout = w.chart->Layout();
    ExpectDistinctCorrectLabels(layout.xTicks);
    ExpectDistinctCorrectLabels(layout.yTicks);

    // 3000 notches out from the deep zoom: the bounds must stay finite and ordered, and the labels
    // distinct.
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
    // A non-null bitmap shows the far view still renders.
    EXPECT_FALSE(w.chart->ToBitmap(1.0).isNull());
}
