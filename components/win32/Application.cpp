// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// TApplication over the Windows message loop. There is no hidden application
// window: the main form's own window carries the task-bar button, and the
// title serves as the caption of error boxes.

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "components/Forms.h"
#include "components/core/Title.h"
#include "components/win32/Text.h"
#include "components/win32/Win32Impl.h"

namespace kelvora {
namespace {

TApplication theApplication;

std::string ExecutablePath()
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

} // namespace

TApplication* Application = &theApplication;

TApplication::Impl::Impl()
    : title(rules::ApplicationTitle(ExecutablePath()))
{
}

TApplication::TApplication()
    : impl_(std::make_unique<Impl>())
{
}

TApplication::~TApplication() = default;

void TApplication::Initialize() { }

void TApplication::Run()
{
    if (impl_->terminated || forms_.empty()) {
        return;
    }
    win32::WinForm(*forms_.front()).Show(StartupShowCommand());
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The loop has ended: the forms and their controls go now, before the
    // process does.
    forms_.clear();
}

void TApplication::Terminate()
{
    impl_->terminated = true;
    PostQuitMessage(0);
}

std::string TApplication::Title() const
{
    return impl_->title;
}

void TApplication::ShowException(const std::exception& error)
{
    // Owned by the active window, the box disables it while open and gives
    // the activation back when closed. Without one, the box is task-modal so
    // that no window of the program takes input meanwhile.
    HWND owner = GetActiveWindow();
    const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    const std::wstring text = win32::Utf16(rules::WithFullStop(error.what()));
    const std::wstring caption = win32::Utf16(Title());
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK | modality);
}

void TApplication::FailStartup(const std::string& description)
{
    // A program of the GUI subsystem has no console, but a starting process
    // that reads its standard error gets the report there too.
    std::fprintf(stderr, "Application Error\n%s\n", description.c_str());
    std::fflush(stderr);
    const std::wstring text = win32::Utf16(description);
    MessageBoxW(nullptr, text.c_str(), L"Application Error", MB_ICONERROR | MB_OK | MB_TASKMODAL);
    std::_Exit(1);
}

} // namespace kelvora
