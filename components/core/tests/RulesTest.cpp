// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Rules.h"

#include <gtest/gtest.h>

namespace kelvora::rules {
namespace {

TEST(ApplicationTitle, IsFileNameCutAtFirstFullStopWithTailLowerCased)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        { "kelvora", "kelvora" }, { "KELVORA.EXE", "Kelvora" },
        { "/usr/local/bin/kelvora", "kelvora" },
        { "C:\\Program Files\\Kelvora\\KELVORA.EXE", "Kelvora" },
        { "/opt/my.dir/KelVora", "Kelvora" }, // only the file name's stop counts
        { "kelvora.tar.gz", "kelvora" }, // cut at the first stop
        { ".hidden", "" }, { "", "" }, { "dir/", "" },
        { "\xC5\x90RS\xC3\x89G.EXE", "\xC5\x90rs\xC3\xA9g" }, // ŐRSÉG: first kept, É lowered
        { "X\xC5\x90\xC5\xB0", "X\xC5\x91\xC5\xB1" }, // Ő Ű lower to ő ű
        { "A\xC3\x97", "A\xC3\x97" }, // the multiplication sign has no case
        { "A\xFF"
          "B",
            "A\xFF"
            "b" }, // an invalid byte is kept
        { "\xC3\x89VA", "\xC3\x89va" }, // a multi-byte first character stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationTitle(c.path), c.title) << c.path;
    }
}

TEST(WithFullStop, AppendsOnlyWhenLastCharacterSortsAfterFullStop)
{
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        { "Failed", "Failed." }, { "Failed.", "Failed." },
        { "Failed!", "Failed!" }, // '!' is 0x21, before '.'
        { "Failed)", "Failed)" }, // ')' is 0x29
        { "Error 42", "Error 42." }, { "Kept/", "Kept/." }, // '/' is 0x2F, right after '.'
        { "Dash-", "Dash-" }, // '-' is 0x2D, right before '.'
        { "", "" }, { "K\xC3\xB6r", "K\xC3\xB6r." }, // ends with 'r'
        { "K\xC3\xB6", "K\xC3\xB6." }, // ends with a multi-byte letter
        { "line\n", "line\n" }, // a line break sorts before '.'
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithFullStop(c.message), c.text) << c.message;
    }
}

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
