// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Centring.h"

#include <gtest/gtest.h>

namespace kelvora::rules {
namespace {

// Half the difference is expected: (768 - 352) / 2 = 208. For 570 within 400 that would be -85, so
// 0 is expected instead.
TEST(CentredOrigin, DropsRemainderAndIsNeverNegative)
{
    EXPECT_EQ(CentredOrigin(1024, 570), 227);
    EXPECT_EQ(CentredOrigin(768, 352), 208);
    EXPECT_EQ(CentredOrigin(1025, 570), 227); // 227.5
    EXPECT_EQ(CentredOrigin(570, 570), 0);
    EXPECT_EQ(CentredOrigin(400, 570), 0);
}

} // namespace
} // namespace kelvora::rules
