#include "platform/controls/TMenuItem.h"

#include "platform/controls/CommandSettings.h"

TMenuItem::TMenuItem(QObject* parent) : QAction(parent) {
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

const TSettingTable& TMenuItem::Settings() const {
    return CommandSettings<TMenuItem>();
}
