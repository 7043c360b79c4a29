// Waits for the main window of a process and prints its state (normal, maximized or
// minimized) and its caption, on one line. With an expected state, waits until the window has
// been in it for a second: a window that passes through it on the way elsewhere fails.
//   window_state.exe <process id> [normal|maximized|minimized]
#include "Helper.h"

namespace {

std::wstring StateOf(HWND window) {
    if (IsIconic(window)) {
        return L"minimized";
    }
    return IsZoomed(window) ? L"maximized" : L"normal";
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return Fail(L"usage: window_state.exe <process id> [normal|maximized|minimized]");
    }
    const DWORD processId = NumberArgument(argv[1]);
    HWND window = nullptr;
    if (!WaitFor(60000, [&] { return (window = MainWindowOf(processId)) != nullptr; })) {
        return Fail(L"no visible window of process " + std::to_wstring(processId) +
                    L" within 60 s");
    }
    if (argc > 2) {
        const std::wstring expected = argv[2];
        ULONGLONG since = 0;
        const bool steady = WaitFor(20000, [&] {
            if (StateOf(window) != expected) {
                since = 0;
                return false;
            }
            if (since == 0) {
                since = GetTickCount64();
            }
            return GetTickCount64() - since >= 1000;
        });
        if (!steady) {
            return Fail(L"the window is " + StateOf(window) + L", not " + expected +
                        L", after 20 s");
        }
    }
    Print(StateOf(window) + L" " + TextOf(window) + L"\n");
    return 0;
}
