// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/WordSplitting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The table test takes its words from here and so checks WordCount and GetWord in one comparison:
// a count one too high would add the text's last byte as an extra word, and one too low would lose
// a word. The other tests call GetWord directly, with numbers outside the range used here.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    const auto count = WordCount(text);
    // Word numbers run from 1 to count inclusive; starting at 0 would give the first word twice,
    // since GetWord treats 0 like 1.
    for (std::int64_t i = 1; i <= count; ++i) {
        words.push_back(GetWord(text, i));
    }
    return words;
}

TEST(WordSplitting, CutsAtSpacesAfterTrimmingBlanks)
{
    struct Case {
        std::string text;
        std::vector<std::string> words;
        const char* why;
    };
    // Texts holding a NUL are built with an explicit length, because a plain literal would end at
    // the NUL.
    const Case cases[] = {
        { "", { "" }, "the empty text has one word, the empty one" },
        { " \t\r\n ", { "" }, "so has a blank text" },
        { std::string("\0\x1F\x20", 3), { "" }, "every byte up to 0x20 is blank" },
        { "Zorp Quell", { "Zorp", "Quell" }, "" },
        { "  Zorp   Quell  ", { "Zorp", "Quell" }, "runs of spaces are one separator" },
        { "1990 7 23", { "1990", "7", "23" }, "" },
        { "\t\n Zorp \r\n", { "Zorp" }, "blanks trimmed at both ends" },
        { "Zorp\tQuell", { "Zorp\tQuell" }, "a tab inside is part of the word" },
        { "Zorp \t Quell", { "Zorp", "\t", "Quell" }, "a lone tab is a word" },
        { "Zorp\xA0Quell", { "Zorp\xA0Quell" }, "0xA0 is not a separator" },
        { "\xA0Zorp\xA0", { "\xA0Zorp\xA0" }, "0xA0 is not trimmed" },
        { "zorp QUELL", { "zorp", "QUELL" }, "case unchanged" },
        { "\xC1s\xF3 K\xF6r", { "\xC1s\xF3", "K\xF6r" }, "accented bytes come back as they are" },
        { std::string("a\0b c", 5), { std::string("a\0b", 3), "c" },
            "NUL inside is part of the word" },
        { "a\nb", { "a\nb" }, "a line break inside is part of the word" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Words(c.text), c.words) << c.why;
    }
}

TEST(GetWord, GivesTheFirstWordForNumbersBelowOne)
{
    // The minimum is the edge case: subtracting even 1 from it would overflow.
    for (const std::int64_t n : { std::int64_t { 1 }, std::int64_t { 0 }, std::int64_t { -3 },
             std::numeric_limits<std::int64_t>::min() }) {
        EXPECT_EQ(GetWord("  Zorp Quell", n), "Zorp") << n;
    }
}

TEST(GetWord, GivesTheLastByteForNumbersAboveTheCount)
{
    EXPECT_EQ(GetWord("Zorp Quell", 3), "l");
    // The last byte is that of the trimmed text, so the result is "l" and not a space.
    EXPECT_EQ(GetWord("Zorp Quell  ", 99), "l");
    EXPECT_EQ(GetWord("1990 7 23", 4), "3");
    EXPECT_EQ(GetWord("x", 2), "x");
    // With nothing left after trimming there is no last byte to give, so the result is empty.
    EXPECT_EQ(GetWord("", 2), "");
    EXPECT_EQ(GetWord(" \t ", 5), "");
}

} // namespace
} // namespace kelvora
