#include "platform/system/NativeMessageBox.h"

#include "platform/system/DisplayText.h"

#include <QWidget>
#include <windows.h>

namespace {

UINT IconFlag(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Critical:
        return MB_ICONERROR;
    case QMessageBox::Warning:
        return MB_ICONWARNING;
    case QMessageBox::Information:
        return MB_ICONINFORMATION;
    case QMessageBox::Question:
        return MB_ICONQUESTION;
    case QMessageBox::NoIcon:
        break;
    }
    return 0;
}

LPCWSTR Wide(const QString& text) {
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

} // namespace

bool ShowNativeMessageBox(const QString& text, const QString& title, QMessageBox::Icon icon,
                          QWidget* owner) {
    UINT flags = MB_OK | IconFlag(icon);
    HWND ownerWindow = nullptr;
    if (owner != nullptr) {
        ownerWindow = reinterpret_cast<HWND>(owner->window()->winId());
    } else {
        // Without an owner the box still disables every window of the program.
        flags |= MB_TASKMODAL;
    }
    // The box wraps lines at its own width; it only needs words and lines of bounded length.
    const QString shown = ShortenForDisplay(text);
    MessageBoxW(ownerWindow, Wide(shown), Wide(title), flags);
    return true;
}
