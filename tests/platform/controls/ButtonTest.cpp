/*
 * Checks that a focused TButton runs its OnClick handler, with itself as sender, for Space, Return
 * and keypad Enter, but not for Return with Control held.
 */
#include "platform/controls/TButton.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Button, FocusedButtonIsPressedBySpaceAndEnterAlike) {
    QWidget window;
    auto* button = new TButton(&window);
    int clicks = 0;
    button->SetOnClick([&](TObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    });
    window.show();
    button->setFocus();
    // Key clicks reach the focused button only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 3);
    // With a modifier Enter is some other command, not a press.
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 3);
}
