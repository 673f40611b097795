// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Starts an installed Kelvora as the shell does, from its program file or
// from a shortcut to it (its target, in its working folder), waits for its
// main window to show, closes it and expects exit code 0. The package tests run it under Wine on
// what the ZIP unpacked and what the MSI installed:
//   kelvora_package_start_check PROGRAM.exe|SHORTCUT.lnk
// Exit code 0 when all of that held, with the program's path on stdout; 1
// with the reason on stderr otherwise.
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

struct TFound {
    DWORD processId;
    HWND window;
};

HWND MainWindowOf(DWORD processId)
{
    TFound found { processId, nullptr };
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<TFound*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t className[32] {};
            GetClassNameW(window, className, 32);
            if (owner == search.processId && std::wstring(className) == L"TfrmMain"
                && IsWindowVisible(window) != FALSE) {
                search.window = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.window;
}

int Fail(const char* reason)
{
    std::fprintf(stderr, "%s\n", reason);
    return 1;
}

struct TCommand {
    std::wstring program;
    std::wstring folder; // empty: the checker's own
};

// What a shortcut starts, as the shell reads it; a program starts itself.
bool Resolve(const std::wstring& path, TCommand& command)
{
    if (path.size() < 4 || _wcsicmp(path.c_str() + path.size() - 4, L".lnk") != 0) {
        command.program = path;
        return true;
    }
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
            reinterpret_cast<void**>(&link)))) {
        return false;
    }
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] {};
    wchar_t folder[MAX_PATH] {};
    const bool read
        = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        && SUCCEEDED(file->Load(path.c_str(), STGM_READ))
        && SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0))
        && SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
    if (file != nullptr) {
        file->Release();
    }
    link->Release();
    command = { target, folder };
    return read && target[0] != L'\0';
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        return Fail("usage: kelvora_package_start_check PROGRAM.exe|SHORTCUT.lnk");
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TCommand command;
    if (!Resolve(argv[1], command)) {
        return Fail("could not read the shortcut");
    }
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    std::wstring commandLine = L"\"" + command.program + L"\"";
    if (CreateProcessW(command.program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
            nullptr, command.folder.empty() ? nullptr : command.folder.c_str(), &startup, &process)
        == FALSE) {
        std::fprintf(stderr, "could not start %ls\n", command.program.c_str());
        return 1;
    }
    CloseHandle(process.hThread);
    const HANDLE program = process.hProcess;
    const DWORD processId = process.dwProcessId;
    WaitForInputIdle(program, 10000);

    HWND window = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (window == nullptr && std::chrono::steady_clock::now() < deadline) {
        window = MainWindowOf(processId);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (window == nullptr) {
        TerminateProcess(program, 99);
        return Fail("the program showed no main window within 10 s");
    }
    wchar_t title[32] {};
    GetWindowTextW(window, title, 32);
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(program, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(program, 99);
        return Fail("the program did not end within 10 s of closing its window");
    }
    GetExitCodeProcess(program, &exitCode);
    CloseHandle(program);
    if (std::wstring(title) != L"Kelvora") {
        return Fail("the main window's title is not \"Kelvora\"");
    }
    if (exitCode != 0) {
        return Fail("the program did not end with exit code 0");
    }
    std::printf("%ls\n", command.program.c_str());
    return 0;
}
