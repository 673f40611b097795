// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TApplication's primitives over the Windows message loop. There is no hidden application
// window: the main form's own window carries the task-bar button, and the
// title serves as the caption of error boxes.

#include <cstdlib>
#include <memory>
#include <string>

#include "components/Forms.h"
#include "components/core/ApplicationImpl.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace {

struct TWinApplication final : TApplication::Impl {
    [[nodiscard]] std::string ExecutablePath() const override;
    void ShowMainForm(TForm& form) override;
    bool RunMessageLoop() override;
    void EndMessageLoop() override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    [[noreturn]] void EndAfterStartupFailure(const std::string& description) override;
};

std::string TWinApplication::ExecutablePath() const
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length
            = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return win32::Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

// How the starting process asked the window to be shown. Only the two
// requests that the program honours are passed on; every other one shows
// the window normally.
int StartupShowCommand()
{
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        switch (startup.wShowWindow) {
        case SW_SHOWMAXIMIZED:
            return SW_SHOWMAXIMIZED;
        case SW_SHOWMINNOACTIVE:
            return SW_SHOWMINNOACTIVE;
        default:
            break;
        }
    }
    return SW_SHOWNORMAL;
}

void TWinApplication::ShowMainForm(TForm& form)
{
    win32::WinForm(form).Show(StartupShowCommand());
}

bool TWinApplication::RunMessageLoop()
{
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

void TWinApplication::EndMessageLoop()
{
    PostQuitMessage(0);
}

void TWinApplication::ShowErrorBox(const std::string& caption, const std::string& text)
{
    // Owned by the active window, the box disables it while open and gives
    // the activation back when closed. Without one, the box is task-modal so
    // that no window of the program takes input meanwhile.
    HWND owner = GetActiveWindow();
    const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    const std::wstring wideText = win32::Utf16(text);
    const std::wstring wideCaption = win32::Utf16(caption);
    MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(), MB_ICONERROR | MB_OK | modality);
}

void TWinApplication::EndAfterStartupFailure(const std::string& description)
{
    const std::wstring text = win32::Utf16(description);
    MessageBoxW(nullptr, text.c_str(), L"Application Error", MB_ICONERROR | MB_OK | MB_TASKMODAL);
    std::_Exit(1);
}

} // namespace

std::unique_ptr<TApplication::Impl> NewApplicationImpl()
{
    return std::make_unique<TWinApplication>();
}

} // namespace kelvora
