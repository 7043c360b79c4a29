#include "platform/chart/TChartNavigator.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

// The gestures without a widget: events go to the navigator with the view and a layout made
// the way the chart makes them, and the view it answers is kept for the next event, as the
// chart keeps it.

namespace {

// The points span X 0..40 and Y 0..30. The plot is 400 x 300 pixels from (50, 20): ten pixels
// a unit when all points show. Like the chart's, its left edge moves with the width of the
// vertical labels, which grow when fewer than 25 units of Y show or a minus sign does, unless a
// gesture keeps the frame.
struct Scene {
    TChartNavigator navigator;
    TChartView view;
    TSeriesList data;

    Scene() {
        TPointSeries& points = data.emplace_back();
        points.AddXY(0, 0, QString(), clGreen);
        points.AddXY(40, 30, QString(), clGreen);
    }

    TChartLayout Layout() const {
        TChartLayout layout;
        layout.hasPoints = true;
        layout.range = view.Range(data);
        const bool wide = layout.range.yHi - layout.range.yLo < 25 || layout.range.yLo < 0;
        const int left = wide ? 70 : 50;
        layout.plot = view.Frame().value_or(QRect(left, 20, 450 - left, 300));
        const QRect& plot = layout.plot;
        layout.horizontal = TAxisMapping(layout.range.xLo, layout.range.xHi, plot.left(),
                                         plot.left() + plot.width());
        layout.vertical = TAxisMapping(layout.range.yLo, layout.range.yHi,
                                       plot.top() + plot.height(), plot.top());
        return layout;
    }
};

// One event as the chart passes it on.
struct Event {
    enum Kind { Press, Move, Release, DoubleClick, Wheel, Leave } kind;
    QPointF at;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons held = Qt::NoButton; // after the event
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int delta = 0;

    TChartNavigator::TOutcome SendTo(Scene& scene) const {
        TChartNavigator& n = scene.navigator;
        const TChartLayout layout = scene.Layout();
        TChartNavigator::TOutcome outcome;
        switch (kind) {
        case Press:
            outcome = n.Press(scene.view, layout, at, button, modifiers);
            break;
        case Move:
            outcome = n.Move(scene.view, layout, at, held);
            break;
        case Release:
            outcome = n.Release(scene.view, layout, at, button);
            break;
        case DoubleClick:
            outcome = n.DoubleClick(scene.view, layout, at, button);
            break;
        case Wheel:
            outcome = n.Wheel(scene.view, layout, at, delta);
            break;
        case Leave:
            outcome = n.Leave(scene.view);
            break;
        }
        scene.view = outcome.view;
        return outcome;
    }
};

Event PressAt(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {},
              Qt::MouseButtons alsoHeld = {}) {
    return {Event::Press, at, button, alsoHeld | button, modifiers};
}
Event MoveTo(QPointF at, Qt::MouseButtons held = {}) {
    return {Event::Move, at, Qt::NoButton, held};
}
Event ReleaseAt(QPointF at, Qt::MouseButton button, Qt::MouseButtons stillHeld = {}) {
    return {Event::Release, at, button, stillHeld};
}
Event DoubleClickAt(QPointF at) {
    return {Event::DoubleClick, at, Qt::LeftButton, Qt::LeftButton};
}
Event WheelAt(QPointF at, int delta) {
    return {Event::Wheel, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier, delta};
}
Event LeaveChart() {
    return {Event::Leave, {}};
}

void ExpectRange(const TChartRange& actual, const TChartRange& expected) {
    EXPECT_NEAR(actual.xLo, expected.xLo, 1e-9);
    EXPECT_NEAR(actual.xHi, expected.xHi, 1e-9);
    EXPECT_NEAR(actual.yLo, expected.yLo, 1e-9);
    EXPECT_NEAR(actual.yHi, expected.yHi, 1e-9);
}

constexpr Qt::MouseButton L = Qt::LeftButton;
constexpr Qt::MouseButton M = Qt::MiddleButton;
constexpr Qt::MouseButton R = Qt::RightButton;

} // namespace

TEST(ChartGestures, EventsGiveTheExpectedView) {
    // X 10..30 at twenty pixels a unit, Y 0..30 at ten.
    const TChartRange zoomed{10, 30, 0, 30};
    struct Case {
        const char* what;
        std::optional<TChartRange> from; // empty: all points
        std::vector<Event> events;
        std::optional<TChartRange> expected; // empty: all points
    };
    const Case cases[] = {
        {"a drag towards the bottom right zooms to the rectangle",
         {},
         {PressAt({100, 100}, L), MoveTo({150, 140}, L), MoveTo({200, 180}, L),
          ReleaseAt({200, 180}, L)},
         TChartRange{5, 15, 14, 22}},
        {"released beyond the plot, the zoom ends at its corner",
         {},
         {PressAt({100, 100}, L), MoveTo({600, 500}, L), ReleaseAt({600, 500}, L)},
         TChartRange{5, 40, 0, 22}},
        {"a drag towards the top left shows all points",
         zoomed,
         {PressAt({300, 200}, L), MoveTo({200, 100}, L), ReleaseAt({200, 100}, L)},
         {}},
        {"a double click shows all points",
         zoomed,
         {PressAt({200, 150}, L), ReleaseAt({200, 150}, L), DoubleClickAt({200, 150}),
          ReleaseAt({200, 150}, L)},
         {}},
        {"a drag across the diagonal changes nothing",
         zoomed,
         {PressAt({200, 150}, L), MoveTo({260, 100}, L), ReleaseAt({260, 100}, L)},
         zoomed},
        {"three pixels across are a click however far down",
         zoomed,
         {PressAt({200, 150}, L), MoveTo({203, 250}, L), ReleaseAt({203, 250}, L)},
         zoomed},
        {"three pixels down are a click however far across",
         zoomed,
         {PressAt({200, 150}, L), MoveTo({350, 153}, L), ReleaseAt({350, 153}, L)},
         zoomed},
        {"three pixels up and left are a click",
         zoomed,
         {PressAt({200, 150}, L), MoveTo({100, 147}, L), ReleaseAt({100, 147}, L)},
         zoomed},
        {"a press outside the plot starts nothing",
         zoomed,
         {PressAt({20, 150}, L), MoveTo({200, 250}, L), ReleaseAt({200, 250}, L)},
         zoomed},
        {"a notch up zooms in about the pointer",
         {},
         {WheelAt({250, 170}, 120), MoveTo({100, 100})},
         TChartRange{4, 36, 3, 27}},
        {"a notch down zooms out about the pointer",
         {},
         {WheelAt({250, 170}, -120), MoveTo({100, 100})},
         TChartRange{-5, 45, -3.75, 33.75}},
        {"a notch outside the plot changes nothing", {}, {WheelAt({30, 170}, 120)}, {}},
        {"a middle drag pans by exactly the dragged distance",
         zoomed,
         {PressAt({250, 170}, M), MoveTo({260, 160}, M), MoveTo({270, 150}, M),
          ReleaseAt({270, 150}, M)},
         TChartRange{9, 29, -2, 28}},
        {"so does a left drag with Shift",
         zoomed,
         {PressAt({250, 170}, L, Qt::ShiftModifier), MoveTo({270, 150}, L),
          ReleaseAt({270, 150}, L)},
         TChartRange{9, 29, -2, 28}},
        {"another button ends a zoom drag without its zoom",
         {},
         {PressAt({100, 100}, L), MoveTo({200, 180}, L), PressAt({200, 180}, R, {}, L),
          ReleaseAt({200, 180}, R, L), ReleaseAt({200, 180}, L)},
         {}},
        {"another button ends a pan where it got to",
         zoomed,
         {PressAt({250, 170}, M), MoveTo({270, 150}, M), PressAt({270, 150}, R, {}, M),
          ReleaseAt({270, 150}, R, M), MoveTo({300, 100}, M), ReleaseAt({300, 100}, M)},
         TChartRange{9, 29, -2, 28}},
        {"a release lost elsewhere ends the drag",
         {},
         {PressAt({100, 100}, L), MoveTo({200, 180}, L), MoveTo({210, 190}),
          ReleaseAt({210, 190}, L)},
         {}},
        {"leaving the chart ends the drag",
         {},
         {PressAt({100, 100}, L), MoveTo({200, 180}, L), LeaveChart(), ReleaseAt({200, 180}, L)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        if (c.from) {
            scene.view.Navigate(*c.from);
        }
        for (const Event& event : c.events) {
            event.SendTo(scene);
        }
        EXPECT_EQ(scene.view.FollowsData(), !c.expected);
        if (c.expected) {
            ExpectRange(scene.view.Range(scene.data), *c.expected);
        }
        EXPECT_FALSE(scene.view.Frame()); // every gesture here has ended
        EXPECT_FALSE(scene.navigator.RubberBand());
    }
}

TEST(ChartGestures, WheelNotchesKeepTheFrameUntilThePointerMovesOn) {
    Scene scene;
    const QPointF pointer(250, 170); // over the plane point (20, 15)
    for (int notch = 1; notch <= 3; ++notch) {
        SCOPED_TRACE(notch);
        EXPECT_TRUE(WheelAt(pointer, 120).SendTo(scene).accepted);
        // The labels would want room from the first notch on; the plot stays, so the point
        // stays under the pointer.
        const TChartLayout layout = scene.Layout();
        EXPECT_EQ(layout.plot.left(), 50);
        EXPECT_NEAR(layout.horizontal.ToPixel(20), pointer.x(), 1e-9);
        EXPECT_NEAR(layout.vertical.ToPixel(15), pointer.y(), 1e-9);
    }
    ExpectRange(scene.view.Range(scene.data),
                {20 - 20 * 0.512, 20 + 20 * 0.512, 15 - 15 * 0.512, 15 + 15 * 0.512});

    // A jitter of the hand is not moving on.
    MoveTo(pointer + QPointF(3, -3)).SendTo(scene);
    EXPECT_TRUE(scene.view.Frame());
    MoveTo(pointer + QPointF(4, 0)).SendTo(scene);
    EXPECT_FALSE(scene.view.Frame());
    EXPECT_EQ(scene.Layout().plot.left(), 70);

    // The next notch begins a gesture of its own, at the plot as it is now.
    const QPointF there(300, 100);
    const TChartLayout before = scene.Layout();
    const double x = before.horizontal.ToData(there.x());
    const double y = before.vertical.ToData(there.y());
    WheelAt(there, -240).SendTo(scene);
    EXPECT_EQ(scene.view.Frame(), before.plot);
    EXPECT_NEAR(scene.Layout().horizontal.ToPixel(x), there.x(), 1e-9);
    EXPECT_NEAR(scene.Layout().vertical.ToPixel(y), there.y(), 1e-9);

    // A press ends the wheel's gesture too.
    PressAt({30, 30}, R).SendTo(scene);
    EXPECT_FALSE(scene.view.Frame());
}

TEST(ChartGestures, PanKeepsTheFrameAndTheRubberBandFollowsTheDrag) {
    Scene scene;
    ASSERT_TRUE(PressAt({250, 170}, M).SendTo(scene).accepted);
    const QRect plot = scene.Layout().plot;
    // Panning up to Y −10..20, where the labels would want more room, and back keeps the plot
    // in place.
    for (const QPointF to : {QPointF(250, 70), QPointF(240, 200)}) {
        MoveTo(to, M).SendTo(scene);
        EXPECT_EQ(scene.Layout().plot, plot);
    }
    ReleaseAt({240, 200}, M).SendTo(scene);
    EXPECT_FALSE(scene.view.Frame());

    // The band spans the drag so far, clamped to the plot, and goes with the drag.
    EXPECT_FALSE(PressAt({200, 100}, L).SendTo(scene).repaint);
    EXPECT_FALSE(scene.navigator.RubberBand()); // nothing dragged yet
    EXPECT_TRUE(MoveTo({500, 150}, L).SendTo(scene).repaint);
    const QRect now = scene.Layout().plot;
    EXPECT_EQ(scene.navigator.RubberBand(),
              QRectF(QPointF(200, 100), QPointF(now.left() + now.width(), 150)));
    EXPECT_FALSE(PressAt({500, 150}, R, {}, L).SendTo(scene).accepted); // on to the menu
    EXPECT_FALSE(scene.navigator.RubberBand());
}
