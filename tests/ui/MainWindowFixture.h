#pragma once

#include "platform/application/TApplication.h"
#include "platform/chart/TChart.h"
#include "platform/controls/TButton.h"
#include "platform/grid/TStringGrid.h"
#include "ui/MainCode.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The main window shown, and what a user does with it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TMainForm>(TApplication::Instance()->FormLoader());
        MainForm = form.get();
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        MainForm = nullptr;
        form.reset();
    }

    // Goes to a value cell with its editor closed, types the keys (the first replaces the
    // cell's text) and tabs away so the editor stores its text.
    void Type(TStringGrid* grid, int row, const QString& keys) {
        grid->setFocus();
        grid->SetCurrentCell(1, row);
        for (const QChar c : keys) {
            QWidget* target = QApplication::focusWidget();
            if (c.unicode() < 128) {
                QTest::keyClick(target, char(c.unicode()));
            } else { // a key of a Cyrillic layout: the key code is the upper-case character
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key(c.toUpper().unicode()),
                                    QString(c), Qt::NoModifier);
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    void Calculate() { QTest::mouseClick(form->Button1, Qt::LeftButton); }

    // Right-clicks the widget at pos; `inMenu` runs while whatever popup opened is still open
    // (null when none did) and must close it. Returns once the click is over.
    void RightClick(QWidget* widget, QPoint pos, const std::function<void(QWidget*)>& inMenu) {
        bool ran = false;
        QTimer::singleShot(50, [&] {
            ran = true;
            QWidget* popup = QApplication::activePopupWidget();
            inMenu(popup);
            if (QApplication::activePopupWidget() != nullptr) {
                QApplication::activePopupWidget()->close();
            }
        });
        // Through the window, as the platform delivers a user's click: only then does the
        // click also raise the context-menu request.
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                          widget->mapTo(form.get(), pos));
        while (!ran) {
            QTest::qWait(10);
        }
        QTest::qWait(0);
    }

    // Chooses the menu's one item with the keyboard, then lets its queued command run.
    void CopyThroughTheMenu() {
        RightClick(form->Chart, QPoint(100, 100), [](QWidget* popup) {
            ASSERT_NE(popup, nullptr);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::qWait(0);
    }

    std::unique_ptr<TMainForm> form;
};
