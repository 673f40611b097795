// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The window's font on a system code page that western-fonts.sh sets up
// from a Western font registry (KELVORA_CODE_PAGE says which): 1250, the
// Hungarian locale, where the raster MS Sans Serif that the form's
// DEFAULT_CHARSET asks for has the double acute letters of Hungarian, and
// 1252, an English locale (a Hungarian user's Windows whose language for
// non-Unicode programs is English), where it has not. Either way every
// control's font must have them, and the layout stays as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "components/TestDriver.h"
#include "components/win32/TestAccess.h"
#include "components/win32/Text.h"
#include "ui/UKelvora.h"
#include "ui/tests/MainFormTest.h"
#include "ui/tests/win32/LayoutPlaces.h"

namespace kelvora {
namespace {

const std::wstring doubleAcute = L"\u0150\u0151\u0170\u0171"; // Ő ő Ű ű

// The face of font and whether it has a glyph of its own for each of the
// double acute letters.
struct TFontFacts {
    std::string face;
    bool hasDoubleAcute = false;
};

TFontFacts FactsOf(HFONT font)
{
    TFontFacts facts;
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    facts.face = win32::Utf8(face);
    WORD glyphs[4] = {};
    facts.hasDoubleAcute
        = GetGlyphIndicesW(dc, doubleAcute.c_str(), 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS) == 4
        && glyphs[0] != 0xFFFF && glyphs[1] != 0xFFFF && glyphs[2] != 0xFFFF && glyphs[3] != 0xFFFF;
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return facts;
}

using FormOnAWesternFontRegistry = MainFormTest;

TEST_F(FormOnAWesternFontRegistry, EveryControlsFontHasTheDoubleAcuteLettersAndTheLayoutStays)
{
    // The system locale's code page, which a process's own (GetACP) may
    // differ from.
    wchar_t codePage[8] = L"";
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, codePage, 8);
    const char* expected = std::getenv("KELVORA_CODE_PAGE");
    ASSERT_NE(expected, nullptr) << "KELVORA_CODE_PAGE is not set";
    ASSERT_EQ(win32::Utf8(codePage), expected) << "not run in the locale of that code page";

    // The layout's own font, MS Sans Serif, where it has the letters
    // (1250); else one of the same look that has them.
    LOGFONTW layoutFont {};
    wcscpy(layoutFont.lfFaceName, L"MS Sans Serif");
    layoutFont.lfHeight = -11;
    layoutFont.lfCharSet = DEFAULT_CHARSET;
    HFONT own = CreateFontIndirectW(&layoutFont);
    const TFontFacts ownFacts = FactsOf(own);
    DeleteObject(own);
    EXPECT_EQ(ownFacts.hasDoubleAcute, std::string(expected) == "1250")
        << "the prefix's MS Sans Serif is not what this test is about";

    for (const char* name :
        { "Label1", "Label2", "edtnev", "Memo1", "Button1", "edtszul", "Memo2" }) {
        HWND control = win32::test::HandleOf(*Form().FindControl(name));
        auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr) << name;
        const TFontFacts facts = FactsOf(font);
        EXPECT_TRUE(facts.hasDoubleAcute) << name << ": " << facts.face;
        if (ownFacts.hasDoubleAcute) {
            EXPECT_EQ(facts.face, "MS Sans Serif") << name;
        }
    }

    // At 96 pixels per inch the controls sit where the layout puts them.
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(pixelsPerInch, 96);
    ExpectControlsAtTheirLayoutPlaces(Form());

    // What is typed is what is stored and computed, as before.
    drive::TypeText(*Form().edtnev, "\xC5\x90rs \xC5\xB0r");
    EXPECT_EQ(Form().edtnev->Text(), "\xC5\x90rs \xC5\xB0r");
}

} // namespace
} // namespace kelvora
