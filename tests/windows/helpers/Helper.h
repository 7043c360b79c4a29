#pragma once

// What the wine tests' small Windows programs share: output in UTF-8, waiting for a condition
// with a deadline, and finding a process's windows.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <windows.h>

// The text in UTF-8, as the test scripts read it.
inline std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

inline void Print(const std::wstring& text) {
    const std::string bytes = Utf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// Prints the reason to the standard error and returns the exit code of a failed check.
inline int Fail(const std::wstring& reason) {
    const std::string bytes = Utf8(reason + L"\n");
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    return 1;
}

// Polls the condition every 50 ms until it holds or `milliseconds` have passed.
inline bool WaitFor(DWORD milliseconds, const std::function<bool()>& condition) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        Sleep(50);
    }
}

inline DWORD NumberArgument(const wchar_t* text) {
    return DWORD(std::wcstoul(text, nullptr, 10));
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

inline std::wstring TextOf(HWND window) {
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// The first visible top-level window of the process for which `accept` says yes.
inline HWND FindWindowOf(DWORD processId, const std::function<bool(HWND)>& accept) {
    struct TSearch {
        DWORD processId;
        const std::function<bool(HWND)>* accept;
        HWND found;
    } search{processId, &accept, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId && IsWindowVisible(window) && (*s->accept)(window)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The program's main window: visible, without owner, and no dialog box.
inline HWND MainWindowOf(DWORD processId) {
    return FindWindowOf(processId, [](HWND window) {
        return GetWindow(window, GW_OWNER) == nullptr && ClassOf(window) != L"#32770";
    });
}

// A message box of the process: the system's dialog class.
inline HWND MessageBoxOf(DWORD processId) {
    return FindWindowOf(processId, [](HWND window) { return ClassOf(window) == L"#32770"; });
}
