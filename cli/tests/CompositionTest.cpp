// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/Composition.h"

#include <gtest/gtest.h>
#include <utf8proc.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ResultStream.h"
#include "cli/tests/TestFiles.h"

namespace kelvora::calc {
namespace {

using fixtures::FileWith;
using fixtures::ReadToEnd;
using namespace std::string_view_literals;

// Checks the composition scan from three sides. utf8proc, as an independent reference, first
// confirms the rule the scan relies on. Synthetic byte strings then check the positions that
// FindComposable and FindLineEnd report, where a result equal to the size means nothing was found.
// Last, a table of lines goes through both the text and the stream entry points, which must give
// the same result lines. The helpers here turn code points into UTF-8 and UTF-8 into the reference
// NFC.
std::string Utf8(utf8proc_int32_t codePoint)
{
    utf8proc_uint8_t bytes[4];
    const auto size = utf8proc_encode_char(codePoint, bytes);
    return { reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size) };
}

std::string NfcByUtf8proc(const std::string& text)
{
    utf8proc_uint8_t* composed = nullptr;
    // Without UTF8PROC_NULLTERM the given size bounds the text, so U+0000, the first code point
    // tested, does not cut it short.
    const auto size = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
        static_cast<utf8proc_ssize_t>(text.size()), &composed,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // A negative size is an error code, not a length. The marker is longer than the one or two
    // code points passed in, at most 4 bytes, so an error fails the comparison.
    std::string result = size < 0
        ? "(invalid)"
        : std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(size));
    // utf8proc_map allocates the buffer with malloc and leaves its release to the caller; the
    // bytes have been copied into result by now.
    std::free(composed);
    return result;
}

// What Composition.h rests on: a line with no byte from 0xCC up is in NFC.
// Its code points lie below U+0300 (lead bytes up to 0xCB); each is a starter
// with no decomposition that NFC keeps, and no two of them compose, so no
// sequence of them changes.
TEST(Composition, EveryPairOfCodePointsBelowU0300IsInNfc)
{
    for (utf8proc_int32_t first = 0; first < 0x300; ++first) {
        ASSERT_EQ(utf8proc_get_property(first)->combining_class, 0) << first;
        const std::string a = Utf8(first);
        // Checked alone before any pair, so that a pair failing below points to the two
        // interacting.
        ASSERT_EQ(NfcByUtf8proc(a), a) << first;
        for (utf8proc_int32_t second = 0; second < 0x300; ++second) {
            const std::string pair = a + Utf8(second);
            ASSERT_EQ(NfcByUtf8proc(pair), pair) << first << ' ' << second;
        }
    }
    // The two sides of the limit: U+02FF is CB BF, with no byte from 0xCC up, so the result is its
    // size, 2; U+0300 is CC 80, found at 0.
    EXPECT_EQ(FindComposable(Utf8(0x2FF)), std::size_t { 2 });
    EXPECT_EQ(FindComposable(Utf8(0x300)), std::size_t { 0 });
}

TEST(Composition, FindsTheFirstComposableByteAnywhere)
{
    std::vector<std::size_t> sizes;
    for (std::size_t size = 0; size < 200; ++size) {
        sizes.push_back(size);
    }
    for (const std::size_t size : { 1023U, 1024U, 1025U, 2047U, 2048U, 2049U, 3100U }) {
        sizes.push_back(size);
    }
    for (const std::size_t size : sizes) {
        // The last round, at == size, places no 0xCC and expects the size back; for size 0 it is
        // the only round.
        for (std::size_t at = 0; at <= size; ++at) {
            // 0xCB is the largest byte that must not be found, so a limit off by one shows here.
            std::string bytes(size, '\xCB');
            if (at < size) {
                bytes[at] = '\xCC';
            }
            ASSERT_EQ(FindComposable(bytes), at) << size << ' ' << at;
        }
    }
}

TEST(Composition, FindsTheLineEndAndWhetherAComposableByteComesBeforeIt)
{
    // Around the scan's blocks of 64 bytes: an LF, a byte from 0xCC up, or
    // both, anywhere; a composable byte after the LF does not count.
    for (const std::size_t size : { 0U, 1U, 63U, 64U, 65U, 127U, 128U, 200U }) {
        for (std::size_t lf = 0; lf <= size; ++lf) {
            for (std::size_t large = 0; large <= size; ++large) {
                std::string bytes(size, '\xCB');
                if (large < size) {
                    bytes[large] = '\xCC';
                }
                if (lf < size) {
                    // Written after the large byte, so the LF wins when both fall on one position;
                    // large < lf is then false, as expected.
                    bytes[lf] = '\n';
                }
                const LineEnd end = FindLineEnd(bytes);
                ASSERT_EQ(end.lf, lf) << size << ' ' << lf << ' ' << large;
                // Holds for absent bytes too, since absent is size: with size 64, large 63 and no
                // LF, 63 < 64 gives true; with no large byte, 64 is never below lf.
                ASSERT_EQ(end.composable, large < lf) << size << ' ' << lf << ' ' << large;
            }
        }
    }
}

// Both texts leave out the final LF, which the test adds. They are views with explicit lengths
// into string literals, so they stay valid for the whole run.
struct ComposeCase {
    std::string_view input;
    std::string_view output;
    const char* why;
};

// Each input once as a line of standard input and once as an argument: both
// give the same result lines.
const ComposeCase ComposeCases[] = {
    { "E\u0301va"sv, "\u00C9va (5)  Total: 5"sv, "a decomposed accent composes and counts 0" },
    { "\u00C9va"sv, "\u00C9va (5)  Total: 5"sv, "a composed accent stays" },
    { "O\u030Bd\u00F6n u\u030Bz"sv, "\u0150d\u00F6n (9) \u0171z (8)  Total: 8"sv,
        "Hungarian \u0150 and \u0171 from their double acute accents" },
    { "\u0150d\u00F6n \u0170z"sv, "\u0150d\u00F6n (9) \u0170z (8)  Total: 8"sv,
        "Hungarian letters already composed" },
    { "E\u0301va\xFF"sv, "E\u0301va\xFF (1)  Total: 1"sv,
        "invalid UTF-8 passes through, not composed" },
    { "\xC1s\xF3 K\xF6r"sv, "\xC1s\xF3 (1) K\xF6r (2)  Total: 3"sv,
        "Windows-1250 bytes pass through" },
    { "E\xED\xA0\x80\xCC\x81"sv, "E\xED\xA0\x80\xCC\x81 (5)  Total: 5"sv,
        "an encoded surrogate is invalid UTF-8" },
    { "\uFEFFZorp Quell"sv, "\uFEFFZorp (3) Quell (4)  Total: 7"sv,
        "a leading U+FEFF is a byte of its word" },
    { "a\u2028b"sv, "a\u2028b (3)  Total: 3"sv, "U+2028 is a byte of its word" },
    { "A\u030A\u0301\r"sv, "\u01FA (0)  Total: 0"sv,
        "two accents compose in order, and a CR at the end is trimmed" },
    { "\u1100\u1161"sv, "\uAC00 (0)  Total: 0"sv, "Hangul jamo compose" },
};

TEST(Composition, LinesOfValidUtf8AreValuedInNfcOnBothSurfaces)
{
    std::string input;
    std::string expected;
    for (const ComposeCase& c : ComposeCases) {
        // All cases share one stream, so lines with invalid UTF-8 stand between valid ones: each
        // line has to be judged by itself for the expected output to match.
        input += std::string(c.input) + '\n';
        expected += std::string(c.output) + '\n';

        const std::string_view texts[] = { c.input };
        const fixtures::Fd out = FileWith("");
        EXPECT_EQ(WriteResultLinesOfTexts(texts, out.Get()), std::nullopt);
        EXPECT_EQ(ReadToEnd(out.Get()), std::string(c.output) + '\n') << c.why;
    }
    const fixtures::Fd in = FileWith(input);
    const fixtures::Fd out = FileWith("");
    EXPECT_EQ(WriteResultLinesOfStream(in.Get(), out.Get()), std::nullopt);
    EXPECT_EQ(ReadToEnd(out.Get()), expected);
}

} // namespace
} // namespace kelvora::calc
