// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/CharacterValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kelvora {
namespace {

// The expected value restarts after every ninth letter: I (i = 8) gives 9, J (i = 9) gives 1 again
// and Z (i = 25) ends on 8.
TEST(LetterValue, FollowsTheNineStepCycleOverUpperCaseOnly)
{
    const std::string_view cycle = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        const auto b = static_cast<unsigned char>(cycle[i]);
        EXPECT_EQ(LetterValue(b), static_cast<int>(1 + i % 9)) << cycle[i];
        // In ASCII a lower-case letter lies 32 above its capital, so 'A' (65) becomes 'a' (97).
        EXPECT_EQ(LetterValue(static_cast<unsigned char>(b + 32)), 0) << "lower case " << cycle[i];
    }
    // '@' and '[' border the range A to Z, and 0xC1 is 'A' with its top bit set, so a lookup that
    // dropped that bit would fail here.
    for (const int b :
        { 0, int { '@' }, int { '[' }, int { '0' }, int { '9' }, 127, 0xA0, 0xC1, 0xFF }) {
        EXPECT_EQ(LetterValue(static_cast<unsigned char>(b)), 0) << b;
    }
}

TEST(DigitValue, IsTheFaceValueOfAsciiDigitsOnly)
{
    for (int d = 0; d <= 9; ++d) {
        EXPECT_EQ(DigitValue(static_cast<unsigned char>('0' + d)), d);
    }
    // '/' and ':' border the digits, and 0xB9 is '9' with the top bit set.
    for (const int b : { 0, int { '/' }, int { ':' }, int { 'A' }, int { 'a' }, 0xB9, 0xFF }) {
        EXPECT_EQ(DigitValue(static_cast<unsigned char>(b)), 0) << b;
    }
}

TEST(ReduceNumber, RepeatsTheDigitSumDownToOneDigit)
{
    struct Case {
        std::int64_t n;
        std::int64_t expected;
    };
    // The largest 64-bit value has the digit sum 88, which goes to 16 and then 7.
    const Case cases[] = {
        { 0, 0 },
        { 7, 7 },
        { 9, 9 },
        { 10, 1 },
        { 18, 9 },
        { 19, 1 }, // 19 -> 10 -> 1
        { 99, 9 },
        { 100, 1 },
        { 900, 9 },
        { std::numeric_limits<std::int32_t>::max(), 1 }, // 46 -> 10 -> 1
        { std::int64_t { 1 } << 31, 2 }, // past 32 bits: exact
        { std::numeric_limits<std::int64_t>::max(), 7 },
        { -5, -5 }, // below 10, so unchanged, negatives too
        { std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min() },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReduceNumber(c.n), c.expected) << c.n;
    }
}

TEST(ReduceNumber, AgreesWithRepeatedDigitSums)
{
    // Gives 0 for zero and for negative numbers, since the loop runs only while n is positive.
    const auto digitSum = [](std::int64_t n) {
        std::int64_t s = 0;
        for (; n > 0; n /= 10) {
            s += n % 10;
        }
        return s;
    };
    // Starts at 10 because smaller numbers come back unchanged. ASSERT stops at the first mismatch
    // instead of reporting thousands.
    for (std::int64_t n = 10; n < 100000; ++n) {
        std::int64_t s = digitSum(n);
        // One pass may not be enough: 199 gives 19, then 10, then 1.
        while (s > 9) {
            s = digitSum(s);
        }
        ASSERT_EQ(ReduceNumber(n), s) << n;
    }
}

TEST(WordValue, ValuesWordsAsTheExamplesShow)
{
    struct Case {
        // A std::string rather than a C string, so that the case with an embedded NUL keeps all
        // five of its bytes.
        std::string word;
        int expected;
        const char* why;
    };
    // A hex escape takes in every hex digit that follows it, so a new case with a letter from A to
    // F right after an escape needs its literal split there.
    const Case cases[] = {
        { "", 0, "empty word" },
        { "Zorp", 3, "Z 8, O 6, R 9, P 7: 30" },
        { "Quell", 4, "22" },
        { "quell", 4, "lower case counts through upper-casing" },
        { "QUELL", 4, "upper case" },
        { "K\xF6t\xE9l", 7, "Windows-1250: accented letters count 0" },
        { "K\xC3\xB6t\xC3\xA9l", 7, "UTF-8: the same value" },
        { "K\xF6r", 2, "11" },
        { "K\xC3\xB6r", 2, "11 in UTF-8" },
        { "Zorp-Quell", 7, "punctuation counts 0: 52" },
        { "7.23", 3, "12" },
        { "Zorp\tQuell", 7, "a tab inside counts 0" },
        { "Zorp\xA0Quell", 7, "a no-break space inside counts 0" },
        { std::string("Zo\0rp", 5), 3, "NUL counts 0" },
        { "-.\t\xA0", 0, "no letter, no digit" },
        { "1990", 1, "19 -> 10 -> 1" },
        { "23", 5, "" },
        { "0", 0, "" },
        { "000", 0, "" },
        { "A1", 2, "letters and digits add up" },
        { "JSR", 2, "J 1, S 1, R 9" },
        { "Z", 8, "" },
        { std::string(100, 'I'), 9, "900: a multiple of 9 reduces to 9" },
        { "{|}~\x7F`@[", 0, "bytes next to the letters" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordValue(c.word), c.expected) << c.why;
    }
}

TEST(WordValue, IsZeroExactlyWithoutLettersAndNonZeroDigits)
{
    for (int b = 0; b < 256; ++b) {
        // The zeros on both sides add nothing, so the result depends on b alone. '0' itself is
        // left out of counts because its value is 0.
        const std::string word = { '0', static_cast<char>(b), '0' };
        const bool counts
            = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '1' && b <= '9');
        EXPECT_EQ(WordValue(word) != 0, counts) << b;
    }
}

#ifdef __linux__
// A word of 2^28 letters Z sums to 2^31, one past the largest 32-bit value.
// The word is one 2 MiB block of Z mapped again and again, so the test needs
// 256 MiB of address space but only 2 MiB of memory.
TEST(WordValue, IsExactPastThirtyTwoBitSums)
{
    constexpr std::size_t chunk = std::size_t { 2 } << 20;
    constexpr std::size_t length = std::size_t { 1 } << 28;

    // A file held in memory, because the same pages have to be mapped at many addresses.
    const int fd = memfd_create("zzz", 0);
    ASSERT_GE(fd, 0);
    // The new file is empty, and touching a mapped page past its end would raise SIGBUS.
    ASSERT_EQ(ftruncate(fd, chunk), 0);
    void* page = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(page, MAP_FAILED);
    // The mapping is shared, so these bytes reach the file and stay there after the unmapping.
    std::fill_n(static_cast<char*>(page), chunk, 'Z');
    munmap(page, chunk);

    // Reserves one contiguous range first: MAP_FIXED silently replaces whatever is mapped at its
    // address, and here that is only this reservation.
    auto* base
        = static_cast<char*>(mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(base, MAP_FAILED);
    // 2^28 / 2^21 makes 128 mappings, all of the same pages.
    for (std::size_t offset = 0; offset < length; offset += chunk) {
        ASSERT_NE(mmap(base + offset, chunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0), MAP_FAILED);
    }
    // The mappings keep the file's memory alive without the descriptor.
    close(fd);

    // 8 * 2^28 = 2^31; 1 + (2^31 - 1) mod 9 = 2. A 32-bit sum would wrap negative.
    EXPECT_EQ(WordValue(std::string_view(base, length)), 2);
    // One call releases the whole range, however many mappings it holds.
    munmap(base, length);
}
#endif

} // namespace
} // namespace kelvora
