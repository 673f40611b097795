// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "components/core/Title.h"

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

} // namespace
} // namespace kelvora::rules
