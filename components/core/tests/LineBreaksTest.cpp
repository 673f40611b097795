// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/LineBreaks.h"

#include <gtest/gtest.h>

namespace kelvora::rules {
namespace {

TEST(LineToAppend, StartsOnALineOfItsOwn)
{
    const struct {
        const char* memo;
        const char* appended;
    } cases[] = {
        { "", "L\r\n" },
        { "a\r\n", "L\r\n" },
        { "a", "\r\nL" }, // the user's text without a final line break
        { "a\r\nb", "\r\nL" },
        { "a\n", "L\r\n" }, // a lone LF is a line break too
        { "a\r", "L\r\n" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineToAppend(c.memo, "L"), c.appended) << c.memo;
    }
    EXPECT_EQ(LineToAppendAfter('\0', ""), "\r\n");
}

TEST(LineCount, CountsBreaksAndAnUnfinishedLastLine)
{
    EXPECT_EQ(LineCount(""), 0);
    EXPECT_EQ(LineCount("a"), 1);
    EXPECT_EQ(LineCount("a\r\n"), 1);
    EXPECT_EQ(LineCount("a\r\nb"), 2);
    EXPECT_EQ(LineCount("\r\n\r\n"), 2);
    EXPECT_EQ(LineCount("a\nb\rc"), 3);
}

TEST(LineBreaks, ConvertEveryKindOfBreak)
{
    EXPECT_EQ(LineBreaksToLf("a\r\nb\rc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(LineBreaksToCrLf("a\r\nb\rc\nd\n"), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(LineBreaksToCrLf(std::string_view("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(LineBreaksToCrLf("\r\r\n"), "\r\n\r\n");
}

} // namespace
} // namespace kelvora::rules
