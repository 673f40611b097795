// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The path of the built Kelvora.exe (KELVORA_PROGRAM) for the tests that
// start it or read it.
#pragma once

#include <string>

#include "components/win32/Text.h"
#include "components/win32/WinApi.h"

namespace kelvora {

// The program's path as Windows sees it. A cross build names it by its host
// path; under Wine, Wine's own call translates that to a drive path.
inline std::wstring ProgramPath()
{
    const std::string path = KELVORA_PROGRAM;
    if (!path.empty() && path.front() == '/') {
        using TDosFileName = wchar_t*(CDECL*)(const char*);
        const FARPROC found
            = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name");
        if (found != nullptr) {
            const auto toDos = reinterpret_cast<TDosFileName>(reinterpret_cast<void (*)()>(found));
            wchar_t* dos = toDos(path.c_str());
            if (dos != nullptr) {
                std::wstring result(dos);
                HeapFree(GetProcessHeap(), 0, dos);
                return result;
            }
        }
    }
    return win32::Utf16(path);
}

} // namespace kelvora
