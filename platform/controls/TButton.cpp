#include "platform/controls/TButton.h"

#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_) {
            onClick_(this);
        }
    });
}

const TSettingTable& TButton::Settings() const {
    using S = TSettingsOf<TButton>;
    static const TSettingTable settings{
        {"Caption", S::Set(&TButton::SetCaption, TSettingValue::String)},
        {"OnClick", S::Set(&TButton::SetOnClick, TSettingValue::NotifyEvent)},
    };
    return settings;
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Qt presses a button on Enter only when it is a dialog's default; a focused button of
    // this window takes Enter like Space.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
