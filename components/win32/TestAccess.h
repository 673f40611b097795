// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What the Windows-only tests (ui/tests/win32) see of the layer on Windows,
// which no public header shows and the test driver (components/TestDriver.h)
// does not need to: a form's and a control's window, the first showing with
// a given show command, and the module that screen-reader announcements go
// through. Defined in this folder; only tests include it.
#pragma once

#include "components/Forms.h"
#include "components/win32/WinApi.h"

namespace kelvora::win32 {

// Takes the announcement's functions (Announce.cpp) from module instead of
// the system's uiautomationcore.dll; nullptr goes back to the system's.
void UseAnnouncementModule(HMODULE module);

namespace test {

[[nodiscard]] HWND WindowOf(const TForm& form);
// The font that the form gives its controls at its present scale.
[[nodiscard]] HFONT FontOf(const TForm& form);
[[nodiscard]] HWND HandleOf(const TControl& control);
// Shows the form as the application does at its start when the starting
// process asked for showCommand (SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE).
void Show(TForm& form, int showCommand);

} // namespace test
} // namespace kelvora::win32
