// Waits for a message box of a process and prints its title, its text, and how many buttons
// and icons it shows; with "ok", presses its OK button afterwards.
//   read_box.exe <process id> [ok]
#include "Helper.h"

namespace {

// A message box holds its text in the static control 0xFFFF; its icon is another static
// control, whose number differs between Windows and wine.
constexpr int TextControl = 0xFFFF;

int CountChildren(HWND box, const std::function<bool(HWND)>& accept) {
    int count = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && accept(child)) {
            ++count;
        }
    }
    return count;
}

bool IsButton(HWND window) {
    return ClassOf(window) == L"Button";
}

bool IsIcon(HWND window) {
    return ClassOf(window) == L"Static" &&
           (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
           SendMessageW(window, STM_GETICON, 0, 0) != 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return Fail(L"usage: read_box.exe <process id> [ok]");
    }
    const DWORD processId = NumberArgument(argv[1]);
    HWND box = nullptr;
    if (!WaitFor(30000, [&] { return (box = MessageBoxOf(processId)) != nullptr; })) {
        return Fail(L"no message box of process " + std::to_wstring(processId) + L" within 30 s");
    }
    wchar_t text[4096] = {};
    GetDlgItemTextW(box, TextControl, text, 4096);
    Print(L"title: " + TextOf(box) + L"\ntext: " + text + L"\nbuttons: " +
          std::to_wstring(CountChildren(box, IsButton)) + L"\nicons: " +
          std::to_wstring(CountChildren(box, IsIcon)) + L"\n");
    if (argc > 2 && std::wstring(argv[2]) == L"ok") {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (!WaitFor(10000, [&] { return !IsWindow(box); })) {
            return Fail(L"the box did not close");
        }
    }
    return 0;
}
