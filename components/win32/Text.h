// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Text between the layer's UTF-8 and the Windows API's UTF-16.
//
// Text that leaves a control for the program is brought to Unicode
// normalisation form C first, so that an accent typed or pasted as a
// combining mark gives the same bytes as the precomposed letter. Text going
// into a control is passed as it is. Bytes that are not valid UTF-8 become
// U+FFFD; nothing here fails on bad input.
#pragma once

#include <string>
#include <string_view>

#include "components/win32/WinApi.h"

namespace kelvora::win32 {

[[nodiscard]] std::wstring Utf16(std::string_view utf8);
[[nodiscard]] std::string Utf8(std::wstring_view utf16);
// Utf8 of the text in normalisation form C.
[[nodiscard]] std::string Utf8Nfc(std::wstring_view utf16);

// The whole text of a window or control.
[[nodiscard]] std::wstring WindowText(HWND window);
// The class name of a window, e.g. L"Edit" or L"#32770".
[[nodiscard]] std::wstring ClassName(HWND window);

// The system's description of an error code, e.g. of GetLastError().
[[nodiscard]] std::string SystemErrorText(DWORD error);

} // namespace kelvora::win32
