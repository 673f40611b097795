// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The small rules of the component layer that need no toolkit: the
// application title, the full stop of an error message, how a memo appends
// a line, line breaks, and the arithmetic of scaling and centring a form.
//
// Every implementation of the layer uses these as they are, so that the
// rules hold alike on every toolkit. Texts are UTF-8 throughout.
#pragma once

#include <string>
#include <string_view>

namespace kelvora::rules {

// The application title from the executable's path: the file name without
// its directory (after the last '/' or '\'), cut at its first full stop, every
// character after the first turned to lower case. "/usr/bin/kelvora" gives
// "kelvora", "C:\\Apps\\KELVORA.EXE" gives "Kelvora", ".hidden" gives "".
// A character is a UTF-8 code point; lower-casing covers ASCII and the Latin
// letters up to U+017F (so "ŐRSÉG" gives "Őrség"); other code points and
// bytes that are not valid UTF-8 are kept as they are.
[[nodiscard]] std::string ApplicationTitle(std::string_view executablePath);

// The text of an error report: the message with a full stop appended when
// its last character sorts after the full stop, else the message unchanged
// (the empty message too). The last character is compared as a code point;
// since every byte of a multi-byte UTF-8 sequence is 0x80 or above, that is
// the same as comparing the last byte. "Failed" gives "Failed.", "Failed."
// and "Failed!" ('!' sorts before '.') stay as they are, "Kör" gives "Kör.".
[[nodiscard]] std::string WithFullStop(std::string_view message);

// What Lines.Add appends to a memo whose whole text is memoText (line breaks
// CR LF): line + CR LF when the memo is empty or its text ends with a line
// break (CR or LF), else CR LF + line. The caller inserts it at the very end,
// after collapsing the selection there, and leaves the caret after it.
[[nodiscard]] std::string LineToAppend(std::string_view memoText, std::string_view line);
// The same decision when only the memo's last character is at hand; lastChar
// is '\0' for an empty memo.
[[nodiscard]] std::string LineToAppendAfter(char lastChar, std::string_view line);

// The number of lines of a memo's text: its line breaks, plus one when the
// text is not empty and does not end with a line break. CR LF, a lone CR and
// a lone LF each count as one line break.
[[nodiscard]] int LineCount(std::string_view text);

// Every CR LF, lone CR and lone LF of text as LF, the form most toolkits keep.
[[nodiscard]] std::string LineBreaksToLf(std::string_view text);
// Every line break of text (CR LF, lone CR, lone LF) as CR LF.
[[nodiscard]] std::string LineBreaksToCrLf(std::string_view text);

// number * numerator / denominator, rounded half away from zero, in 64-bit
// arithmetic; 0 when denominator is 0. The rounding of the platform's own
// scaling arithmetic.
[[nodiscard]] int MulDiv(int number, int numerator, int denominator);

// The font height for a screen of screenPixelsPerInch when the layout was
// made at layoutPixelsPerInch: MulDiv(fontHeight, screen, layout). The sign
// (character height or cell height) is kept.
[[nodiscard]] int ScaledFontHeight(
    int fontHeight, int screenPixelsPerInch, int layoutPixelsPerInch);

// A control's position and size in a form's client area.
struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control's position or size once the form's font measures newTextHeight
// pixels where the layout's measured storedTextHeight:
// MulDiv(value, newTextHeight, storedTextHeight).
[[nodiscard]] int ScaledExtent(int value, int newTextHeight, int storedTextHeight);
// ScaledExtent of each of the four.
[[nodiscard]] TBounds ScaledBounds(TBounds bounds, int newTextHeight, int storedTextHeight);
// The text height by which a form's controls scale: the layout's own on a
// screen of the layout's pixels per inch, so that nothing moves there, else
// the font's height as measured on the screen.
[[nodiscard]] int ScalingTextHeight(
    int layoutPixelsPerInch, int layoutTextHeight, int screenPixelsPerInch, int measuredTextHeight);

// Where a window of outer extent windowExtent starts when centred on a screen
// of screenExtent: (screenExtent - windowExtent) / 2, the remainder dropped,
// and 0 when that is negative. For one axis; call it for each.
[[nodiscard]] int CentredOrigin(int screenExtent, int windowExtent);

} // namespace kelvora::rules
