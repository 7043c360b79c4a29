/*
 * Checks three things. A plain form appears to screen readers as a window named by its caption.
 * MoveInto shifts a window rectangle into a free area without changing its size. A form whose
 * stored outer bounds stick out past the screen opens inside the screen's available geometry at
 * the stored size, and still reports the stored bounds. TBareForm builds a form through the
 * application's form loader with no description, so the checks see only what TForm does.
 */
#include "platform/application/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/forms/WindowPlacement.h"

#include <QAccessible>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A form without a description: what TForm itself does.
class TBareForm : public TForm {
public:
    // TApplication::Instance() must already return the running application when a form is built.
    TBareForm() : TForm(TApplication::Instance()->FormLoader()) {}
};

} // namespace

TEST(Form, ScreenReadersKnowItForAWindowNamedByItsCaption) {
    TBareForm form;
    form.setWindowTitle(QStringLiteral("Переходная характеристика"));
    QAccessibleInterface* readable = QAccessible::queryAccessibleInterface(&form);
    // Asserted before the interface is used, so a missing interface fails the test instead of
    // crashing it.
    ASSERT_NE(readable, nullptr);
    EXPECT_EQ(readable->role(), QAccessible::Window);
    EXPECT_EQ(readable->text(QAccessible::Name), QStringLiteral("Переходная характеристика"));
}

TEST(WindowPlacement, MovesIntoTheFreeAreaAtItsSizeCaptionBarFirst) {
    struct Case {
        const char* what;
        QRect window;
        QRect area;
        QPoint expected;
    };
    // Second case worked: the window spans x 105 to 811, past the area's right edge at 800, so x
    // becomes 800 - 706 = 94, and y stays 99 because 99 + 392 = 491 fits in 600. A window larger
    // than the area is pinned to the area's top-left, keeping its caption bar reachable. An empty
    // area leaves the window where it was.
    const Case cases[] = {
        {"inside stays", {105, 99, 400, 300}, {0, 0, 800, 600}, {105, 99}},
        // The stored window at 200 % on 1600 x 1200 pixels: 706 wide from 105 of 800.
        {"past the right edge", {105, 99, 706, 392}, {0, 0, 800, 600}, {94, 99}},
        {"past the bottom, a panel below", {10, 400, 300, 200}, {0, 0, 800, 570}, {10, 370}},
        {"above and left of a panel's area", {-50, 5, 300, 200}, {40, 30, 760, 570}, {40, 30}},
        {"larger than the area", {105, 99, 1000, 700}, {0, 0, 800, 600}, {0, 0}},
        {"larger, the area offset", {300, 300, 1000, 700}, {40, 30, 760, 570}, {40, 30}},
        {"no screen", {105, 99, 706, 392}, {}, {105, 99}},
    };
    for (const Case& c : cases) {
        const QRect placed = MoveInto(c.window, c.area);
        EXPECT_EQ(placed.topLeft(), c.expected) << c.what;
        // Every case also checks that the size is untouched; only the position may change.
        EXPECT_EQ(placed.size(), c.window.size()) << c.what;
    }
}

TEST(Form, OpensInsideTheScreenAtItsStoredSize) {
    // availableGeometry is the screen minus the space held by panels and docks.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Stored to stick out over the right and the bottom edge.
    const QRect stored(area.right() - 100, area.bottom() - 50, 300, 200);
    TBareForm form;
    form.SetOuterBounds(stored);
    form.show();
    // Waits until the window is exposed, so frameGeometry reflects the final placement on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The stored bounds are kept as they were set, even though the frame was moved onto the
    // screen.
    EXPECT_EQ(form.OuterBounds(), stored);
    EXPECT_EQ(form.frameGeometry().size(), stored.size());
    EXPECT_TRUE(area.contains(form.frameGeometry()))
        << form.frameGeometry().x() << "," << form.frameGeometry().y();
}
