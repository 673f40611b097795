// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/SingleLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kelvora::rules {
namespace {

using namespace std::string_view_literals;

TEST(SingleLineText, KeepsTheTextBeforeTheFirstLineBreak)
{
    const struct {
        std::string_view text;
        std::string_view kept;
    } cases[] = {
        { "Zorp Quell\n1990 7 23", "Zorp Quell" }, // the pasted request that split a line
        { "a\nb", "a" }, { "a\rb", "a" }, // a lone CR is a line break too
        { "a\r\nb", "a" }, { "a\n\rb", "a" },
        { "\nb", "" }, // nothing before the break: nothing is taken
        { "\r\n", "" }, { "a\n", "a" }, { "Zorp Quell", "Zorp Quell" }, { "", "" },
        { " a\tb ", " a\tb " }, // tabs and spaces are no line breaks and nothing is trimmed
        { "a\0b\nc"sv, "a\0b"sv }, // an embedded NUL is kept
        { "K\xC3\xB6r\xC2\xA0-b\nc", "K\xC3\xB6r\xC2\xA0-b" }, // bytes above 127 are kept
        { "a\u2028b", "a" }, { "a\u2029b", "a" }, // the separators break lines
        { "a\xE2\x80\xA7\xE2\x80", "a\xE2\x80\xA7\xE2\x80" }, // U+2027 and a cut-off E2 80 are kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SingleLineText(c.text), c.kept) << c.text;
    }
}

TEST(SingleLineText, CutsUtf16AndWideTextAlike)
{
    EXPECT_EQ(SingleLineText(u"K\u00F6r\u00A0b\r\nc"sv), u"K\u00F6r\u00A0b"sv);
    EXPECT_EQ(SingleLineText(u"a\u2029b\rc"sv), u"a"sv);
    EXPECT_EQ(SingleLineText(u"a\u2028b"sv), u"a"sv);
    EXPECT_EQ(SingleLineText(L"a\nb"sv), L"a"sv);
    static_assert(SingleLineText("a\nb"sv) == "a"sv);
}

TEST(EditLengthLimit, ZeroTakesTheSystemEditControlsDefault)
{
    EXPECT_EQ(EditLengthLimit(0), 32767);
    EXPECT_EQ(EditLengthLimit(10), 10);
    EXPECT_EQ(EditLengthLimit(100000), 100000);
}

} // namespace
} // namespace kelvora::rules
