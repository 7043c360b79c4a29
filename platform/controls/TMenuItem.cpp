#include "platform/controls/TMenuItem.h"

#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {
    // Qt turns a checkable action's mark over on every trigger; an item without AutoCheck
    // keeps its mark until code changes it.
    connect(this, &QAction::triggered, this, [this] {
        if (isCheckable() && !autoCheck_) {
            setChecked(!isChecked());
        }
    });
    // Queued: the menu closes and its caller returns before the command runs, and the
    // command runs inside the application's guard like any other event.
    connect(
        this, &QAction::triggered, this,
        [this] {
            if (onClick_) {
                onClick_(this);
            }
        },
        Qt::QueuedConnection);
}

void TMenuItem::SetCaption(const QString& caption) {
    setText(caption);
    setSeparator(caption == u"-");
}

void TMenuItem::SetChecked(bool checked) {
    // Only a checkable action shows a mark, and only it can be checked.
    if (checked) {
        setCheckable(true);
    }
    setChecked(checked);
    setCheckable(checked || autoCheck_);
}

void TMenuItem::SetAutoCheck(bool autoCheck) {
    autoCheck_ = autoCheck;
    setCheckable(autoCheck || isChecked());
}

const TSettingTable& TMenuItem::Settings() const {
    using S = TSettingsOf<TMenuItem>;
    static const TSettingTable settings{
        {"Caption", S::Set(&TMenuItem::SetCaption, TSettingValue::String)},
        {"OnClick", S::Set(&TMenuItem::SetOnClick, TSettingValue::NotifyEvent)},
        {"Checked", S::Set(&TMenuItem::SetChecked, TSettingValue::Bool)},
        {"AutoCheck", S::Set(&TMenuItem::SetAutoCheck, TSettingValue::Bool)},
    };
    return settings;
}
