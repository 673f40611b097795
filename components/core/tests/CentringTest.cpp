// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Centring.h"

#include <gtest/gtest.h>

namespace kelvora::rules {
namespace {

// The free space is halved and the fraction dropped: 1025 - 570 = 455 gives 227. A window as large
// as the screen, or larger, starts at 0.
TEST(CentredOrigin, DropsRemainderAndIsNeverNegative)
{
    EXPECT_EQ(CentredOrigin(1024, 570), 227);
    EXPECT_EQ(CentredOrigin(768, 352), 208);
    EXPECT_EQ(CentredOrigin(1025, 570), 227); // 227.5
    EXPECT_EQ(CentredOrigin(570, 570), 0);
    EXPECT_EQ(CentredOrigin(400, 570), 0);
}

// Centring uses the whole screen, and only then is the window shifted into the work area. In a
// work area 500 high, a top of 208 would put the bottom edge at 560, so the top becomes 500 - 352
// = 148. If the window is larger than the work area, its left or top edge wins.
TEST(CentredPlace, CentresOnTheScreenThenKeepsTheWindowInsideTheWorkArea)
{
    const TArea screen { 0, 0, 1024, 768 };
    const struct {
        TArea work;
        int width;
        int height;
        int left;
        int top;
        const char* reason;
    } cases[] = {
        { screen, 570, 352, 227, 208, "no task bar: centred on the screen" },
        { { 0, 0, 1024, 728 }, 570, 352, 227, 208, "a bottom bar that the window clears" },
        { { 0, 0, 1024, 500 }, 570, 352, 227, 148, "moved up out of a high bottom bar" },
        { { 0, 300, 1024, 468 }, 570, 352, 227, 300, "moved down below a high top bar" },
        { { 0, 40, 1024, 728 }, 570, 800, 227, 40, "taller than the work area: top inside" },
        { { 60, 0, 964, 768 }, 1000, 352, 60, 208, "wider: left edge inside" },
    };
    for (const auto& c : cases) {
        const TOrigin origin = CentredPlace(screen, c.work, c.width, c.height);
        EXPECT_EQ(origin.left, c.left) << c.reason;
        EXPECT_EQ(origin.top, c.top) << c.reason;
    }
    // A screen that does not start at the desktop's corner.
    const TArea second { 1024, -100, 800, 600 };
    // The screen's own corner is added to the centred offsets, (800 - 570) / 2 = 115 and (600 -
    // 352) / 2 = 124.
    const TOrigin origin = CentredPlace(second, second, 570, 352);
    EXPECT_EQ(origin.left, 1024 + 115);
    EXPECT_EQ(origin.top, -100 + 124);
}

} // namespace
} // namespace kelvora::rules
