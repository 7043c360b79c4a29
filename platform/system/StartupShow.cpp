#include "platform/system/StartupShow.h"

#include <QWidget>

// The launchers of other desktops give no show state: the window opens as it is stored.
void ShowAsLaunched(QWidget& window) {
    window.show();
}
