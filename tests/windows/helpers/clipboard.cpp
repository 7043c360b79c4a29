// What other Windows programs find on the clipboard: "bitmap <width>x<height>" for a device-
// independent bitmap, "text <text>" for text, "empty" for neither.
//   clipboard.exe
// The clipboard's sequence number and whether a bitmap is offered, without taking anything
// from the clipboard, so that nothing is made ready for later by the asking itself.
//   clipboard.exe state
// Holds the clipboard open with the text on it, as a program that is busy with it, until the
// file exists (at most a minute); prints "held" once it holds it.
//   clipboard.exe hold <text> <file>
#include "Helper.h"

#include <cstring>

namespace {

// The clipboard opened for `owner`; data can only be put on it with an owner window.
bool OpenWithin(DWORD milliseconds, HWND owner = nullptr) {
    return WaitFor(milliseconds, [owner] { return OpenClipboard(owner) != FALSE; });
}

int Show() {
    if (!OpenWithin(10000)) {
        return Fail(L"the clipboard cannot be opened");
    }
    std::wstring shown = L"empty";
    if (HANDLE data = GetClipboardData(CF_DIB)) {
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
        if (header != nullptr) {
            shown = L"bitmap " + std::to_wstring(header->biWidth) + L"x" +
                    std::to_wstring(std::abs(header->biHeight));
            GlobalUnlock(data);
        }
    } else if (HANDLE text = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(text))) {
            shown = L"text " + std::wstring(chars);
            GlobalUnlock(text);
        }
    }
    CloseClipboard();
    Print(shown + L"\n");
    return 0;
}

int State() {
    Print(L"sequence " + std::to_wstring(GetClipboardSequenceNumber()) + L" bitmap " +
          (IsClipboardFormatAvailable(CF_DIB) ? L"yes" : L"no") + L"\n");
    return 0;
}

int Hold(const std::wstring& text, const wchar_t* file) {
    HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (owner == nullptr || !OpenWithin(10000, owner)) {
        return Fail(L"the clipboard cannot be opened");
    }
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(data), text.c_str(), bytes);
    GlobalUnlock(data);
    if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) {
        return Fail(L"SetClipboardData failed: error " + std::to_wstring(GetLastError()));
    }
    Print(L"held\n");
    WaitFor(60000, [file] { return GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES; });
    CloseClipboard();
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 1) {
        return Show();
    }
    if (argc == 2 && std::wstring(argv[1]) == L"state") {
        return State();
    }
    if (argc == 4 && std::wstring(argv[1]) == L"hold") {
        return Hold(argv[2], argv[3]);
    }
    return Fail(L"usage: clipboard.exe [state | hold <text> <file>]");
}
