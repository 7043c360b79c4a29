#include "platform/system/TMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

// The real box, once: megabytes of text in the application's font and in one so large that
// the words must be shortened further to fit.
TEST(SystemMessageBox, AHugeTextFitsTheScreenAndKeepsItsSentence) {
    const QString sentence = QStringLiteral("' is not a valid floating point value.");
    TMessageBoxRequest request;
    request.text = QLatin1Char('\'') + QString(4 << 20, u'7') + sentence;
    request.title = QStringLiteral("dpartition");
    const QFont applicationFont = QApplication::font();
    for (const int pixelSize : {0, 72}) {
        SCOPED_TRACE(pixelSize);
        if (pixelSize > 0) {
            QFont large = applicationFont;
            large.setPixelSize(pixelSize);
            QApplication::setFont(large);
        }
        QString shown;
        int boxWidth = 0;
        int screenWidth = 0;
        bool wholeTextInLabel = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            boxWidth = box->frameGeometry().width();
            screenWidth = box->screen()->availableGeometry().width();
            // A label that wraps at words is cut when its widest word or its lines do not fit.
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == shown) {
                    wholeTextInLabel = label->minimumSizeHint().width() <= label->width() &&
                                       label->heightForWidth(label->width()) <= label->height();
                }
            }
            box->button(QMessageBox::Ok)->click();
        });
        ShowSystemMessageBox(request);
        QApplication::setFont(applicationFont);

        EXPECT_TRUE(shown.startsWith(QStringLiteral("'77"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026)));
        EXPECT_TRUE(shown.endsWith(QStringLiteral("7") + sentence)) << shown.toStdString();
        EXPECT_GT(boxWidth, 0);
        EXPECT_LE(boxWidth, screenWidth);
        EXPECT_TRUE(wholeTextInLabel);
    }
}
