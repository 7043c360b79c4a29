/*
 * Checks that a TMenuItem click runs only after its popup has closed and Popup has returned, and
 * that a throwing handler ends in one message box from the guard. It also checks how AutoCheck and
 * Checked decide the mark the handler sees. Clicks are deferred, so each test lets pending events
 * run with qWait(0) before looking at the result.
 */
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "rtl/Exceptions.h"
#include "support/MessageBoxRecorder.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

TEST(MenuItem, ClickRunsAfterTheMenuClosedAndItsOpenerReturned) {
    TPopupMenu menu;
    auto* item = new TMenuItem(&menu);
    item->SetCaption(QStringLiteral("Пункт"));
    menu.AddItem(item);
    bool popupReturned = false;
    bool menuVisibleAtClick = true;
    bool returnedAtClick = false;
    int clicks = 0;
    item->SetOnClick([&](TObject* sender) {
        EXPECT_EQ(sender, item);
        ++clicks;
        menuVisibleAtClick = menu.isVisible();
        returnedAtClick = popupReturned;
    });
    // Runs inside the wait in Popup, after the menu shows. Down selects the item and Return
    // chooses it.
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        EXPECT_EQ(menu.pos(), QPoint(40, 30));
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    menu.Popup(40, 30);
    popupReturned = true;
    EXPECT_EQ(clicks, 0);
    QTest::qWait(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(menuVisibleAtClick);
    EXPECT_TRUE(returnedAtClick);
}

TEST(MenuItem, FailureInAClickReachesTheGuard) {
    MessageBoxRecorder recorder;
    TMenuItem item;
    item.SetOnClick([](TObject*) { throw Exception("Cannot open clipboard"); });
    // The click runs once pending events are processed, hence the qWait(0) before counting boxes.
    item.trigger();
    QTest::qWait(0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Cannot open clipboard."));
}

// With AutoCheck a click turns the mark over before OnClick runs; without it the mark stays
// as code set it. Only an item that may carry a mark shows the space for one.
TEST(MenuItem, AutoCheckTurnsTheMarkOverAndOtherwiseOnlyCodeChangesIt) {
    struct Case {
        bool autoCheck;
        bool checked;
        bool atClick;
    };
    // With AutoCheck on, an unchecked item reads true in the handler and a checked one false. With
    // AutoCheck off, the handler sees whatever SetChecked gave.
    const Case cases[] = {
        {true, false, true}, {true, true, false}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "AutoCheck " << c.autoCheck << ", Checked " << c.checked);
        TMenuItem item;
        item.SetAutoCheck(c.autoCheck);
        item.SetChecked(c.checked);
        // An item neither auto-checked nor checked is not checkable.
        EXPECT_EQ(item.isCheckable(), c.autoCheck || c.checked);
        std::optional<bool> atClick;
        item.SetOnClick([&](TObject*) { atClick = item.Checked(); });
        item.trigger();
        QTest::qWait(0);
        EXPECT_EQ(atClick, std::optional<bool>(c.atClick));
    }
}
