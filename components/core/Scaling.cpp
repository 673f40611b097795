// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Scaling.h"

#include <cstdint>
#include <cstdlib>

namespace kelvora::rules {

// Scales form measurements with integer arithmetic. Font heights and control extents all go
// through MulDiv, so they round alike, and ScalingTextHeight chooses the text height to scale
// controls by.
int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0) {
        return 0;
    }
    const std::int64_t product = std::int64_t { number } * numerator;
    const std::int64_t half = std::abs(std::int64_t { denominator }) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Rounds the magnitude and restores the sign afterwards: -7 * 1 / 2 gives (7 + 1) / 2 = 4, so
    // -4.
    const std::int64_t magnitude
        = (std::abs(product) + half) / std::abs(std::int64_t { denominator });
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaledFontHeight(int fontHeight, int screenPixelsPerInch, int layoutPixelsPerInch)
{
    return MulDiv(fontHeight, screenPixelsPerInch, layoutPixelsPerInch);
}

int ScaledExtent(int value, int newTextHeight, int storedTextHeight)
{
    return MulDiv(value, newTextHeight, storedTextHeight);
}

TBounds ScaledBounds(TBounds bounds, int newTextHeight, int storedTextHeight)
{
    const auto scale
        = [&](int value) { return ScaledExtent(value, newTextHeight, storedTextHeight); };
    // Each value is rounded by itself, so edges can shift by a pixel: at 3/2, left 1 and width 1
    // both become 2, putting the right edge at 4, not 3.
    return { scale(bounds.left), scale(bounds.top), scale(bounds.width), scale(bounds.height) };
}

int ScalingTextHeight(
    int layoutPixelsPerInch, int layoutTextHeight, int screenPixelsPerInch, int measuredTextHeight)
{
    return screenPixelsPerInch == layoutPixelsPerInch ? layoutTextHeight : measuredTextHeight;
}

} // namespace kelvora::rules
