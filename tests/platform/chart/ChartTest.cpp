/*
 * Tests a TChart's pointer input, its accessibility and the reading of its stored settings.
 * ChartWindow supplies a shown chart below a line edit that holds the keyboard focus. Right clicks
 * go through the window's platform handle and must reach OnContextPopup in chart coordinates,
 * while keyboard menu requests must not. The accessible description is read again after each
 * change of content and view. Settings are fed to ReadProperty as JSON values, with
 * ChartFakeContext resolving handler names through its popups map.
 */
#include "ChartFakeContext.h"
#include "ChartWindow.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QJsonArray>

TEST(ChartInput, RightClickRequestsThePopupAtTheClickAndTheKeyboardNever) {
    ChartWindow w;
    int calls = 0;
    TPoint where;
    // Records the last position and counts the calls. handled must arrive false.
    w.chart->OnContextPopup = [&](TObject* sender, TPoint mousePos, bool& handled) {
        EXPECT_EQ(sender, static_cast<TObject*>(w.chart));
        EXPECT_FALSE(handled);
        where = mousePos;
        ++calls;
    };
    // Through the window, as the platform delivers a user's click; over the title too.
    for (const QPoint click : {QPoint(123, 77), QPoint(240, 5)}) {
        // The click is sent to the QWindow at the point mapped from chart to window coordinates,
        // so it takes the platform's route into the chart.
        QTest::mouseClick(w.window.windowHandle(), Qt::RightButton, {},
                          w.chart->mapTo(&w.window, click));
        // Processes pending events, so the handler has run before the position is checked.
        QTest::qWait(0);
        EXPECT_EQ(where.X, click.x());
        EXPECT_EQ(where.Y, click.y());
    }
    EXPECT_EQ(calls, 2);

    // The Menu key, Shift+F10 and a synthetic keyboard context-menu event must all leave the call
    // count at 2.
    QTest::keyClick(&w.window, Qt::Key_Menu);
    QTest::keyClick(&w.window, Qt::Key_F10, Qt::ShiftModifier);
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(10, 10),
                               w.chart->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(w.chart, &keyboard);
    EXPECT_EQ(calls, 2);

    // Clicking, dragging and wheeling leave the keyboard focus where it was.
    QTest::mouseClick(w.chart, Qt::LeftButton, {}, QPoint(200, 150));
    // A delta of 120 is one wheel notch.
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
    // With an empty series, the description says there are no points and gives no ranges.
    EXPECT_EQ(description(), "Точечный график «D разбиение»: точек нет.");

    AddCurve(w.series);
    EXPECT_EQ(description(), "Точечный график «D разбиение»: 1200 точек; "
                             "X от 0 до 7,515; Y от \u221211,63 до 17,48.");
    // After a zoom and a pan, the ranges in view.
    w.chart->SetView({1, 2, -1, 0.5});
    EXPECT_EQ(description(), "Точечный график «D разбиение»: 1200 точек; "
                             "X от 1 до 2; Y от \u22121 до 0,5.");
    // A middle-button drag of 40 pixels to the left pans towards larger X, so xLo must rise above
    // 1.
    Drag(*w.chart, Qt::MiddleButton, {}, QPoint(200, 150), QPoint(200 - 40, 150));
    const TChartRange panned = w.chart->View();
    EXPECT_GT(panned.xLo, 1.0);
    // The expected lower bound comes from the same TAxisMapping::Format call. Only its place in
    // the description is checked, not a fixed string of digits.
    const std::string from = TAxisMapping::Format(panned.xLo, 0.001).toStdString();
    EXPECT_NE(description().find("X от " + from + " до"), std::string::npos) << description();
    // One point is named itself, not a range around it: each coordinate in the shortest text
    // that reads back to it, in single precision where it is one.
    struct Single {
        double x, y;
        const char* says;
    };
    const Single singles[] = {
        {double(7.51486f), double(17.4838f), "X = 7,51486; Y = 17,4838."},
        {-0.5, double(-1e-5f), "X = \u22120,5; Y = \u22121E\u221205."},
        {0.1, 3e20, "X = 0,1; Y = 3E20."},
    };
    for (const Single& single : singles) {
        w.series.Clear();
        // Each case clears the series first, so it holds exactly one point.
        w.series.AddXY(single.x, single.y, "", clGreen);
        EXPECT_EQ(description(),
                  std::string("Точечный график «D разбиение»: 1 точка; ") + single.says);
    }
    // A screen reader finds the chart, but the keyboard does not.
    EXPECT_EQ(w.chart->focusPolicy(), Qt::NoFocus);
}

TEST(ChartSettings, ReadsTheStoredSettingsAndRejectsUnsupportedOnes) {
    ChartFakeContext context;
    int popups = 0;
    // The handler is registered under the name that the OnContextPopup setting refers to.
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
    // Calling the installed handler must reach the registered lambda, which proves the name was
    // resolved.
    chart.OnContextPopup(&chart, {}, handled);
    EXPECT_EQ(popups, 1);

    // Known names with unsupported values throw EReadError. The string "False" is refused even
    // though the boolean false is accepted, and so is a number given as the title.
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
    // An unknown name returns false instead of throwing.
    EXPECT_FALSE(chart.ReadProperty("Gradient.Visible", true, context));
}
