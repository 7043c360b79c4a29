#include "platform/system/StartupShow.h"

#include <QWidget>
#include <windows.h>

namespace {

// The show command the launcher gave in the start-up information; SW_SHOWNORMAL without one.
WORD LauncherShowCommand() {
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 ? info.wShowWindow : WORD(SW_SHOWNORMAL);
}

} // namespace

void ShowAsLaunched(QWidget& window) {
    switch (LauncherShowCommand()) {
    case SW_SHOWMAXIMIZED:
        window.showMaximized();
        return;
    case SW_SHOWMINNOACTIVE:
        window.showMinimized();
        return;
    default:
        break;
    }
    window.show();
    // Windows puts the launcher's command in place of the process's first ShowWindow, so a
    // window meant to open normal can come up minimised (2, 6) or even hidden (0). The second
    // call is taken as given. Asked of the system: Qt learns the state only later.
    const auto handle = reinterpret_cast<HWND>(window.winId());
    if (IsIconic(handle) || IsZoomed(handle) || !IsWindowVisible(handle)) {
        ShowWindow(handle, SW_SHOWNORMAL);
    }
}
