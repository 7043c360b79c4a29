/*
 * Checks when a TMenuItem click runs, that an exception from its handler ends in exactly one
 * message box, and how TClipboard::SetImage behaves on success and when the clipboard cannot be
 * opened. MessageBoxRecorder collects the boxes shown while it lives. The clipboard test swaps the
 * open function through SetOpenFunction and puts the previous one back before checking the
 * content.
 */
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/system/TClipboard.h"
#include "rtl/Exceptions.h"
#include "support/MessageBoxRecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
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
    // This is queued before Popup, so it runs inside the wait in Popup with the menu already
    // showing. Down picks the item and Return chooses it.
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        EXPECT_EQ(menu.pos(), QPoint(40, 30));
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    menu.Popup(40, 30);
    popupReturned = true;
    // Popup has returned and there is no click yet, because the handler is deferred until events
    // are processed again, here by qWait(0).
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
    // The guard shows the exception's message with a full stop added.
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Cannot open clipboard."));
}

TEST(Clipboard, ImageReplacesEverythingAndAHeldClipboardKeepsItsContent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("earlier text"));
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 2, qRgb(0, 128, 0));

    TClipboard::SetImage(image);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText());
    ASSERT_TRUE(data->hasImage());
    const QImage copied = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(copied.size(), QSize(7, 5));
    EXPECT_EQ(copied.pixel(3, 2), qRgb(0, 128, 0));

    clipboard->setText(QStringLiteral("held"));
    // An open function returning false makes SetImage throw, and previous is kept so the swap can
    // be undone.
    const auto previous = TClipboard::SetOpenFunction([] { return false; });
    try {
        TClipboard::SetImage(image);
        ADD_FAILURE() << "no failure";
    } catch (const EClipboardException& e) {
        EXPECT_EQ(e.Message(), "Cannot open clipboard");
    }
    TClipboard::SetOpenFunction(previous);
    // The failed SetImage left the clipboard as it was, holding text and no image.
    EXPECT_EQ(clipboard->text(), QStringLiteral("held"));
    EXPECT_FALSE(clipboard->mimeData()->hasImage());
}
