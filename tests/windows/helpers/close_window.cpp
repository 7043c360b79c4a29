// Closes the main window of a process as its close box does, waits for the process to end and
// prints its exit code.
//   close_window.exe <process id>
#include "Helper.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return Fail(L"usage: close_window.exe <process id>");
    }
    const DWORD processId = NumberArgument(argv[1]);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return Fail(L"no process " + std::to_wstring(processId));
    }
    HWND window = MainWindowOf(processId);
    if (window == nullptr) {
        return Fail(L"process " + std::to_wstring(processId) + L" has no window to close");
    }
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (WaitForSingleObject(process, 30000) != WAIT_OBJECT_0) {
        return Fail(L"process " + std::to_wstring(processId) + L" did not end within 30 s");
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    Print(std::to_wstring(code) + L"\n");
    return 0;
}
