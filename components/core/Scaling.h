// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The arithmetic of scaling a form to a screen of other pixels per inch:
// its font by the pixels per inch, its controls by the font's height.
//
// Every implementation of the layer uses these as they are, so that the
// rules hold alike on every toolkit.
#pragma once

namespace kelvora::rules {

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

} // namespace kelvora::rules
