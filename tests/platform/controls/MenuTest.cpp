#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "rtl/Exceptions.h"
#include "support/MessageBoxRecorder.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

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
    item.trigger();
    QTest::qWait(0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Cannot open clipboard."));
}
