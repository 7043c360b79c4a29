// Starts a program as a launcher does, with a show state in its start-up information, and
// prints its process id. "-" starts it without one.
//   launch.exe <show state|-> <program> [arguments...]
#include "Helper.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        return Fail(L"usage: launch.exe <show state|-> <program> [arguments...]");
    }
    std::wstring commandLine;
    for (int i = 2; i < argc; ++i) {
        commandLine += (i > 2 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (std::wstring(argv[1]) != L"-") {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = WORD(NumberArgument(argv[1]));
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return Fail(L"CreateProcessW failed: error " + std::to_wstring(GetLastError()));
    }
    Print(std::to_wstring(process.dwProcessId) + L"\n");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
