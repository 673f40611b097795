// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/win32/Fonts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "components/core/Scaling.h"
#include "components/win32/Text.h"

namespace kelvora::win32 {
namespace {

// EnumFontFamiliesExW calls this only for a font that matches the query, so being called at all is
// the answer; returning 0 ends the enumeration at the first match.
int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

int CALLBACK NoteTrueTypeFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM found)
{
    // A font of another type is passed over, not taken as a "no": returning 1 goes on to the next
    // match, which may be TrueType.
    if ((type & TRUETYPE_FONTTYPE) == 0) {
        return 1;
    }
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Asks GDI by enumeration, because creating a font of a missing family does not fail: the font
// mapper quietly picks another one.
bool FontFamilyExists(const std::wstring& family, bool trueTypeOnly = false)
{
    LOGFONTW query {};
    query.lfCharSet = DEFAULT_CHARSET;
    // At most 31 characters are copied; the zeroed structure supplies the NUL that copy() does not
    // write.
    family.copy(query.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, trueTypeOnly ? NoteTrueTypeFamily : NoteFamily,
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring MessageFontFamily()
{
    NONCLIENTMETRICSW metrics {};
    // The system checks this size to know which form of the structure it is given, so it is set
    // before the call.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics.lfMessageFont.lfFaceName;
}

// The TrueType families of the form's font, best first, for a scale or a
// letter that its own font does not reach: the layout's family where the
// system has it as TrueType, Microsoft Sans Serif (the TrueType counterpart
// of MS Sans Serif), the system's message font. Never empty.
std::vector<std::wstring> ScalableFamilies(const layout::TFontSettings& settings)
{
    std::vector<std::wstring> families;
    for (std::wstring family :
        { win32::Utf16(settings.name), std::wstring(L"Microsoft Sans Serif") }) {
        if (FontFamilyExists(family, true)) {
            families.push_back(std::move(family));
        }
    }
    families.push_back(MessageFontFamily());
    return families;
}

// The height goes to GDI as it is: a positive lfHeight means the cell height, a negative one the
// character height. The caller owns the font and frees it with DeleteObject.
HFONT CreateFontOf(
    const layout::TFontSettings& settings, const std::wstring& family, int height, BYTE precision)
{
    LOGFONTW font {};
    family.copy(font.lfFaceName, LF_FACESIZE - 1);
    font.lfHeight = height;
    font.lfWeight = settings.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = settings.italic ? TRUE : FALSE;
    font.lfUnderline = settings.underline ? TRUE : FALSE;
    font.lfStrikeOut = settings.strikeOut ? TRUE : FALSE;
    // The layout's charset names are those of the platform; only the
    // default one is in use.
    font.lfCharSet = DEFAULT_CHARSET;
    // OUT_TT_PRECIS makes the mapper prefer TrueType where a bitmap font has the same name.
    font.lfOutPrecision = precision;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    HFONT handle = CreateFontIndirectW(&font);
    if (handle == nullptr) {
        throw std::runtime_error("Cannot create the font " + settings.name);
    }
    return handle;
}

} // namespace

int SystemColorIndex(layout::TSystemColor color)
{
    switch (color) {
    case layout::TSystemColor::BtnFace:
        return COLOR_BTNFACE;
    case layout::TSystemColor::Window:
        return COLOR_WINDOW;
    case layout::TSystemColor::WindowText:
        return COLOR_WINDOWTEXT;
    case layout::TSystemColor::BtnText:
        return COLOR_BTNTEXT;
    }
    // Reached only by a value outside the enumeration.
    return COLOR_BTNFACE;
}

HFONT CreateFormFont(
    const layout::TFontSettings& settings, int screenPixelsPerInch, int layoutPixelsPerInch)
{
    std::wstring family = win32::Utf16(settings.name);
    if (!FontFamilyExists(family)) {
        family = MessageFontFamily();
    }
    return CreateFontOf(settings, family,
        rules::ScaledFontHeight(settings.height, screenPixelsPerInch, layoutPixelsPerInch),
        OUT_DEFAULT_PRECIS);
}

HFONT CreateScalableFormFont(
    const layout::TFontSettings& settings, int screenPixelsPerInch, int layoutPixelsPerInch)
{
    return CreateFontOf(settings, ScalableFamilies(settings).front(),
        rules::ScaledFontHeight(settings.height, screenPixelsPerInch, layoutPixelsPerInch),
        OUT_TT_PRECIS);
}

HFONT CreateFormFontWithGlyphs(const layout::TFontSettings& settings, int screenPixelsPerInch,
    int layoutPixelsPerInch, std::wstring_view letters, int lineHeight)
{
    std::vector<std::wstring> families = ScalableFamilies(settings);
    // The dialog font, which the system maps to its sans serif of the
    // form's era.
    families.emplace_back(L"MS Shell Dlg 2");
    // The form's character height where that gives the same line, else the
    // line's height as the cell height (a positive height).
    const int heights[] = {
        rules::ScaledFontHeight(settings.height, screenPixelsPerInch, layoutPixelsPerInch),
        lineHeight,
    };
    for (const std::wstring& family : families) {
        for (const int height : heights) {
            HFONT font = CreateFontOf(settings, family, height, OUT_TT_PRECIS);
            // The family asked for may come as another one, of another
            // size: what the system gave is what is checked.
            if (HasGlyphs(font, letters) && MeasureText(font, L"").lineHeight == lineHeight) {
                return font;
            }
            DeleteObject(font);
        }
    }
    return nullptr;
}

bool HasGlyphs(HFONT font, std::wstring_view text)
{
    std::vector<WORD> glyphs(text.size());
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    const DWORD found = GetGlyphIndicesW(screen, text.data(), static_cast<int>(text.size()),
        glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return found == text.size()
        && std::find(glyphs.begin(), glyphs.end(), WORD { 0xFFFF }) == glyphs.end();
}

bool IsScalableFont(HFONT font)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    // The font must be out of the device context before its owner may delete it, as FontFor can do
    // right after this call.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
}

TTextExtent MeasureText(HFONT font, const std::wstring& text)
{
    TTextExtent extent;
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    extent.lineHeight = static_cast<int>(metrics.tmHeight);
    // With an empty text the extent stays 0 x 0 and only the line height is measured, which is all
    // that FontFor asks for.
    if (!text.empty()) {
        GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &extent.size);
    }
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return extent;
}

} // namespace kelvora::win32
