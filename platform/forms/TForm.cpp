#include "platform/forms/TForm.h"

#include "platform/forms/StoredColor.h"
#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"
#include "platform/forms/WindowPlacement.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace {

// A screen reader names the window by its caption and knows it for a window, not a filler.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    (void)className;
    auto* form = qobject_cast<TForm*>(object);
    if (form == nullptr || !form->isWindow()) {
        return nullptr;
    }
    return new QAccessibleWidget(form, QAccessible::Window);
}

Qt::WindowFlags WindowFlagsOf(const QJsonValue& value) {
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    for (const QString& icon :
         TSettingValue::Words(value, {"biSystemMenu", "biMinimize", "biMaximize"})) {
        if (icon == u"biSystemMenu") {
            flags |= Qt::WindowSystemMenuHint;
        } else if (icon == u"biMinimize") {
            flags |= Qt::WindowMinimizeButtonHint;
        } else {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

// The part of the screen that windows may take, on the screen where the window is stored.
QRect AvailableArea(const QWidget& window, const QRect& bounds) {
    const QScreen* screen = QGuiApplication::screenAt(bounds.topLeft());
    if (screen == nullptr) {
        screen = window.screen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

TForm::TForm(const TFormLoader& loader) : QWidget(nullptr, Qt::Window), loader_(loader) {
    static const bool readable = [] {
        QAccessible::installFactory(&FormAccessible);
        return true;
    }();
    (void)readable;
    // Controls keep their stored places; the window is sizeable with minimise and maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
}

const TSettingTable& TForm::Settings() const {
    using S = TSettingsOf<TForm>;
    static const TSettingTable settings{
        {"Caption", S::Set(&TForm::setWindowTitle, TSettingValue::String)},
        {"Color", S::Apply([](TForm& form, const QJsonValue& value, const TReadContext&) {
             QPalette palette = form.palette();
             palette.setColor(QPalette::Window, ColorFromStoredValue(value));
             form.setPalette(palette);
         })},
        // Only the stored position is supported: the window opens where it was designed.
        {"Position", S::Only("poDesigned")},
        {"BorderStyle", S::Only("bsSizeable")},
        {"BorderIcons", S::Set(&TForm::setWindowFlags, WindowFlagsOf)},
        // The designer's measure of the font; the font itself is scaled, so this is unused.
        {"TextHeight", S::Check(TSettingValue::Int)},
    };
    return settings;
}

void TForm::SetOuterBounds(const QRect& bounds) {
    outerBounds_ = bounds;
    frameFitted_ = false;
    // A top-level move places the frame; the size is the client's until the frame is known.
    // The stored place is the designer's screen's: on a smaller or more scaled one the window
    // keeps its size and moves into what the screen leaves free.
    move(MoveInto(bounds, AvailableArea(*this, bounds)).topLeft());
    resize(bounds.size());
    FitFrame();
}

void TForm::FitFrame() {
    if (frameFitted_ || !outerBounds_.isValid() || !isWindow()) {
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty() && !isVisible()) {
        return;
    }
    if (frame.width() > 0 || frame.height() > 0) {
        frameFitted_ = true;
        resize(outerBounds_.size() - frame);
    }
}

bool TForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (!activated_ && firstFocus_ != nullptr && focusWidget() == nullptr) {
            firstFocus_->setFocus(Qt::OtherFocusReason);
        }
        break;
    case QEvent::WindowActivate:
        if (!activated_) {
            activated_ = true;
            if (firstFocus_ != nullptr) {
                firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        break;
    default:
        break;
    }
    const bool result = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WinIdChange:
        FitFrame();
        break;
    default:
        break;
    }
    return result;
}
