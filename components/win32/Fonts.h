// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Fonts, colours and text metrics of a form on this screen: the system
// colours that a layout names, the form's font and how much room a text
// takes in it.
#pragma once

#include <string>
#include <string_view>

#include "components/core/FormLayout.h"
#include "components/win32/WinApi.h"

namespace kelvora::win32 {

// The GetSysColor index of a layout's system colour.
[[nodiscard]] int SystemColorIndex(layout::TSystemColor color);

// The form's font: the layout's family where the system has it, else the
// system's message font (its sans serif), at the layout's height scaled
// from the layout's pixels per inch to the screen's. Throws when the system
// makes no font.
[[nodiscard]] HFONT CreateFormFont(
    const layout::TFontSettings& settings, int screenPixelsPerInch, int layoutPixelsPerInch);

// The same font in a TrueType sans serif, for a scale that a bitmap font's
// sizes do not reach: the layout's family where the system has it as
// TrueType, else Microsoft Sans Serif (the TrueType counterpart of MS Sans
// Serif), else the system's message font. Throws when the system makes no
// font.
[[nodiscard]] HFONT CreateScalableFormFont(
    const layout::TFontSettings& settings, int screenPixelsPerInch, int layoutPixelsPerInch);

// The same font in the first TrueType family of CreateScalableFormFont's,
// then "MS Shell Dlg 2", that has a glyph for every character of letters
// and, as the system makes it, a line of lineHeight pixels (the line of the
// font it stands in for), so that the layout stays: at the form's character
// height where that gives the line, else at that cell height. nullptr when
// none has.
[[nodiscard]] HFONT CreateFormFontWithGlyphs(const layout::TFontSettings& settings,
    int screenPixelsPerInch, int layoutPixelsPerInch, std::wstring_view letters, int lineHeight);

// Whether font has a glyph of its own for every character of text.
[[nodiscard]] bool HasGlyphs(HFONT font, std::wstring_view text);

// Whether font is drawn from outlines (TrueType or vector), at any height.
[[nodiscard]] bool IsScalableFont(HFONT font);

// The height of a line of text in font and the extent of text, in pixels.
struct TTextExtent {
    int lineHeight = 0;
    SIZE size {};
};

[[nodiscard]] TTextExtent MeasureText(HFONT font, const std::wstring& text);

} // namespace kelvora::win32
