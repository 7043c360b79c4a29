#pragma once

#include "platform/forms/TSettingTable.h"
#include "platform/forms/TSettingValue.h"

// The stored settings of a command, a button and a menu item alike: its caption and the
// handler that a click runs.
template <class TCommand> const TSettingTable& CommandSettings() {
    using S = TSettingsOf<TCommand>;
    static const TSettingTable settings{
        {"Caption", S::Set(&TCommand::SetCaption, TSettingValue::String)},
        {"OnClick", S::Set(&TCommand::SetOnClick, TSettingValue::NotifyEvent)},
    };
    return settings;
}
