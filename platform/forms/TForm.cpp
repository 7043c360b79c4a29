#include "platform/forms/TForm.h"

#include "platform/forms/StoredColor.h"
#include "platform/forms/TSettingValue.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

TForm::TForm(const TFormLoader& loader) : QWidget(nullptr, Qt::Window), loader_(loader) {
    // Controls keep their stored places; the window is sizeable with minimise and maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
}

bool TForm::ReadProperty(const QString& name, const QJsonValue& value,
                         const TReadContext& context) {
    if (name == u"Caption") {
        setWindowTitle(TSettingValue::String(value));
        return true;
    }
    if (name == u"Color") {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ColorFromStoredValue(value));
        setPalette(palette);
        return true;
    }
    if (name == u"Position") {
        // Only the stored position is supported: the window opens where it was designed.
        TSettingValue::OneOf(value, {"poDesigned"});
        return true;
    }
    if (name == u"BorderStyle") {
        TSettingValue::OneOf(value, {"bsSizeable"});
        return true;
    }
    if (name == u"BorderIcons") {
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
        setWindowFlags(flags);
        return true;
    }
    if (name == u"TextHeight") {
        // The designer's measure of the font; the font itself is scaled, so this is unused.
        TSettingValue::Int(value);
        return true;
    }
    return TComponent::ReadProperty(name, value, context);
}

void TForm::SetOuterBounds(const QRect& bounds) {
    outerBounds_ = bounds;
    frameFitted_ = false;
    // A top-level move places the frame; the size is the client's until the frame is known.
    move(bounds.topLeft());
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

TNotifyEvent TForm::FindNotifyHandler(const QString& name) const {
    const auto it = notifyHandlers_.find(name);
    return it == notifyHandlers_.end() ? TNotifyEvent() : it->second;
}

TKeyPressEvent TForm::FindKeyPressHandler(const QString& name) const {
    const auto it = keyPressHandlers_.find(name);
    return it == keyPressHandlers_.end() ? TKeyPressEvent() : it->second;
}

TContextPopupEvent TForm::FindContextPopupHandler(const QString& name) const {
    const auto it = contextPopupHandlers_.find(name);
    return it == contextPopupHandlers_.end() ? TContextPopupEvent() : it->second;
}

bool TForm::AssignField(const QString& name, TComponent* component) {
    const auto it = fields_.find(name);
    if (it == fields_.end()) {
        return true;
    }
    if (!it->second.assign(component)) {
        return false;
    }
    it->second.assigned = true;
    return true;
}

std::vector<QString> TForm::UnassignedFields() const {
    std::vector<QString> names;
    for (const auto& [name, field] : fields_) {
        if (!field.assigned) {
            names.push_back(name);
        }
    }
    return names;
}
