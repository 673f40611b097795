// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The window in the Hungarian locale (code page 1250), started from a
// Western font registry (western-fonts-hu.sh makes that prefix). The form's
// font asks for DEFAULT_CHARSET, the charset of the process's code page;
// only with 1250 (238, EASTEUROPE_CHARSET) does the raster MS Sans Serif
// have the double acute letters of Hungarian. A process whose code page is
// UTF-8 gets the Western font without them, and shows "Örs" for "Őrs".
#include <gtest/gtest.h>

#include <string>

#include "components/TestDriver.h"
#include "components/win32/TestAccess.h"
#include "components/win32/Text.h"
#include "ui/UKelvora.h"
#include "ui/tests/MainFormTest.h"

namespace kelvora {
namespace {

using HungarianOnWesternFonts = MainFormTest;

TEST_F(HungarianOnWesternFonts, EveryControlsFontHasTheDoubleAcuteLetters)
{
    // The system locale's code page, which a process's own (GetACP) may
    // differ from.
    wchar_t codePage[8] = L"";
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, codePage, 8);
    ASSERT_EQ(win32::Utf8(codePage), "1250") << "not run in the Hungarian locale";

    const std::wstring letters = L"\u0150\u0151\u0170\u0171"; // Ő ő Ű ű
    for (const char* name :
        { "Label1", "Label2", "edtnev", "Memo1", "Button1", "edtszul", "Memo2" }) {
        HWND control = win32::test::HandleOf(*Form().FindControl(name));
        auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << name;
        HDC dc = GetDC(control);
        HGDIOBJ previous = SelectObject(dc, font);
        // The form's own family, not a fallback that happens to have them.
        wchar_t face[LF_FACESIZE] = L"";
        GetTextFaceW(dc, LF_FACESIZE, face);
        EXPECT_EQ(win32::Utf8(face), "MS Sans Serif") << name;
        WORD glyphs[4] = {};
        ASSERT_EQ(GetGlyphIndicesW(dc, letters.c_str(), static_cast<int>(letters.size()), glyphs,
                      GGI_MARK_NONEXISTING_GLYPHS),
            4U)
            << name;
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            EXPECT_NE(glyphs[i], 0xFFFF)
                << name << ": no glyph for U+" << std::hex << static_cast<int>(letters[i]);
        }
    }

    // What is typed is what is stored and computed, as before.
    drive::TypeText(*Form().edtnev, "\xC5\x90rs \xC5\xB0r");
    EXPECT_EQ(Form().edtnev->Text(), "\xC5\x90rs \xC5\xB0r");
}

} // namespace
} // namespace kelvora
