// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Scaling.h"

#include <gtest/gtest.h>

namespace kelvora::rules {
namespace {

TEST(Scaling, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDiv(11, 96, 96), 11);
    EXPECT_EQ(MulDiv(-11, 120, 96), -14); // -13.75
    EXPECT_EQ(MulDiv(-11, 144, 96), -17); // -16.5 rounds away from zero
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(7, 0, 5), 0);
    EXPECT_EQ(MulDiv(1, 1, 0), 0);
    EXPECT_EQ(ScaledFontHeight(-11, 96, 96), -11);
    EXPECT_EQ(ScaledFontHeight(-11, 192, 96), -22);
    EXPECT_EQ(ScaledExtent(265, 13, 13), 265);
    EXPECT_EQ(ScaledExtent(265, 16, 13), 326); // 326.15
    EXPECT_EQ(ScaledExtent(8, 26, 13), 16);
    const TBounds scaled = ScaledBounds({ 8, 96, 265, 217 }, 16, 13);
    EXPECT_EQ(scaled.left, 10);
    EXPECT_EQ(scaled.top, 118);
    EXPECT_EQ(scaled.width, 326);
    EXPECT_EQ(scaled.height, 267); // 267.08
    // On the layout's own screen nothing moves, whatever the font measures.
    EXPECT_EQ(ScalingTextHeight(96, 13, 96, 15), 13);
    EXPECT_EQ(ScalingTextHeight(96, 13, 120, 16), 16);
}

} // namespace
} // namespace kelvora::rules
