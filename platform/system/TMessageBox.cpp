#include "platform/system/TMessageBox.h"

#include "platform/system/DisplayText.h"
#include "platform/system/NativeMessageBox.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace {

TMessageBoxFunction& CurrentFunction() {
    static TMessageBoxFunction function;
    return function;
}

// The screen the box opens on: its owner's, or the one under the pointer.
const QScreen* BoxScreen(const QWidget* owner) {
    if (owner != nullptr) {
        return owner->screen();
    }
    if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        return screen;
    }
    return QGuiApplication::primaryScreen();
}

// The box wraps its text at word breaks, never inside a word: a word gets at most half the
// screen's width, less the icon and margins beside it, so that the box always has room to
// wrap the rest around it and never grows past the screen. Longer words are cut further.
void SetTextThatFits(QMessageBox& box, const QString& text, const QWidget* owner) {
    box.setText(ShortenForDisplay(text));
    const QScreen* screen = BoxScreen(owner);
    const auto labels = box.findChildren<QLabel*>();
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&box](const QLabel* l) { return l->text() == box.text(); });
    if (screen == nullptr || label == labels.end()) {
        return;
    }
    const QStyle* style = box.style();
    int besideText = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box) +
                     style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &box);
    if (const QLayout* layout = box.layout()) {
        besideText += layout->contentsMargins().left() + layout->contentsMargins().right();
    }
    const qreal room = std::max(screen->availableGeometry().width() / 2 - besideText, 1);
    const QFontMetricsF metrics((*label)->font());
    box.setText(ShortenWords(box.text(), [&metrics, room](QStringView word) {
        return metrics.horizontalAdvance(word.toString()) <= room;
    }));
}

} // namespace

void ShowMessageBox(const TMessageBoxRequest& request) {
    // A copy: the function may replace itself while its box is open.
    const TMessageBoxFunction function = CurrentFunction();
    if (function) {
        function(request);
    } else {
        ShowSystemMessageBox(request);
    }
}

TMessageBoxFunction SetMessageBoxFunction(TMessageBoxFunction function) {
    return std::exchange(CurrentFunction(), std::move(function));
}

void ShowSystemMessageBox(const TMessageBoxRequest& request) {
    if (ShowNativeMessageBox(request.text, request.title, request.icon, request.owner)) {
        return;
    }
    QMessageBox box(request.icon, request.title, QString(), QMessageBox::Ok, request.owner);
    box.setTextFormat(Qt::PlainText);
    // Application-modal: every other window of the program takes no input while it is open.
    box.setWindowModality(Qt::ApplicationModal);
    SetTextThatFits(box, request.text, request.owner);
    box.exec();
}
