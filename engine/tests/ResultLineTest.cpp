// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/ResultLine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/tests/LiteralResultLine.h"

namespace kelvora {
namespace {

// Calls check with every text of up to maxLength bytes over alphabet, and
// stops at the first text that fails.
template <class Check>
void ForEveryShortText(std::string_view alphabet, std::size_t maxLength, Check check)
{
    std::string text;
    std::vector<std::size_t> digits;
    for (std::size_t length = 0; length <= maxLength; ++length) {
        digits.assign(length, 0);
        for (;;) {
            text.clear();
            for (const auto d : digits) {
                text.push_back(alphabet[d]);
            }
            check(text);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            std::size_t i = 0;
            while (i < digits.size() && ++digits[i] == alphabet.size()) {
                digits[i++] = 0;
            }
            if (i == digits.size()) {
                break;
            }
        }
    }
}

TEST(BuildResultLine, FormatsEveryWordAndTheTotal)
{
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        { "Zorp Quell", "Zorp (3) Quell (4)  Total: 7" },
        { "1990 7 23", "1990 (1) 7 (7) 23 (5)  Total: 4" },
        { "", " (0)  Total: 0" },
        { "     ", " (0)  Total: 0" },
        { "  Zorp   Quell  ", "Zorp (3) Quell (4)  Total: 7" },
        { "zorp quell", "zorp (3) quell (4)  Total: 7" },
        { "\xC1s\xF3 K\xF6r", "\xC1s\xF3 (1) K\xF6r (2)  Total: 3" }, // Windows-1250
        { "\xC3\x81s\xC3\xB3 K\xC3\xB6r",
            "\xC3\x81s\xC3\xB3 (1) K\xC3\xB6r (2)  Total: 3" }, // UTF-8
        { "- Zorp", "- (0) Zorp (3)  Total: 3" },
        { "1990.07.23", "1990.07.23 (4)  Total: 4" },
        { "Zorp Quell 1990 7 23", "Zorp (3) Quell (4) 1990 (1) 7 (7) 23 (5)  Total: 2" },
        { "Zorp \t Quell\r", "Zorp (3) \t (0) Quell (4)  Total: 7" },
        { std::string("N\0X", 3), std::string("N\0X (2)  Total: 2", 17) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildResultLine(c.text), c.line);
    }
}

TEST(AppendResultLine, AppendsToWhatIsThere)
{
    std::string out = "x\n";
    AppendResultLine(out, "Zorp");
    EXPECT_EQ(out, "x\nZorp (3)  Total: 3");
}

// Every string of up to six bytes over the bytes that decide the splitting
// and the values: the one-pass line equals the word-by-word composition.
TEST(BuildResultLine, EqualsTheWordByWordCompositionOnAllShortTexts)
{
    const std::string alphabet = { ' ', '\t', '\xA0', 'q', '7', '\xE9', '\0' };
    ForEveryShortText(alphabet, 6, [](const std::string& text) {
        ASSERT_EQ(BuildResultLine(text), testing::LiteralResultLine(text))
            << "text of " << text.size() << " bytes";
    });
}

TEST(BuildResultLine, HasTheLengthOfItsWordsPlusFiveEachPlusNine)
{
    const std::string text = "  Anna  Maria\tB 1990 ";
    // Words: "Anna" (4), "Maria\tB" (7), "1990" (4).
    EXPECT_EQ(BuildResultLine(text).size(), std::size_t { 4 + 7 + 4 + 3 * 5 + 9 });
}

// The result lines of the complete lines of text, one BuildResultLine each,
// and how many bytes those lines take.
std::pair<std::string, std::size_t> LineByLine(std::string_view text)
{
    std::string out;
    std::size_t consumed = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', consumed)) {
        out += BuildResultLine(text.substr(consumed, lf - consumed)) + '\n';
        consumed = lf + 1;
    }
    return { out, consumed };
}

std::pair<std::string, std::size_t> AllAtOnce(std::string_view text)
{
    std::string out(16 * text.size() + 16, '\0');
    const auto [consumed, end] = WriteResultLines(text, out.data(), out.data() + out.size());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return { out, consumed };
}

// Every text of up to six bytes over the bytes that matter, LF among them,
// both at the very end of the input and followed by more bytes: the lines
// valued sixteen bytes at a time and those near the end take different paths.
TEST(WriteResultLines, EqualsLineByLineOnAllShortTexts)
{
    const std::string alphabet = { ' ', '\t', '\xA0', 'q', '7', '\xE9', '\0', '\n' };
    ForEveryShortText(alphabet, 6, [](const std::string& text) {
        for (const std::string& input : { text + '\n', text + "\nZorp Quell, unfinished" }) {
            ASSERT_EQ(AllAtOnce(input), LineByLine(input)) << "text of " << text.size() << " bytes";
        }
    });
}

// Lines and words of every length around the sixteen-byte blocks.
TEST(WriteResultLines, EqualsLineByLineOnLongRandomLines)
{
    std::mt19937 random(2024);
    const std::string alphabet = "  \t\xA0qZ7\xE9\x01\r";
    std::string text;
    for (int line = 0; line < 3000; ++line) {
        const auto length = random() % 70;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(random() % 4 == 0 ? ' ' : alphabet[random() % alphabet.size()]);
        }
        text.push_back('\n');
    }
    ASSERT_EQ(AllAtOnce(text), LineByLine(text));
}

TEST(WriteResultLines, StopsBeforeALineThatMightNotFit)
{
    const std::string text = "Zorp Quell\n1990 7 23\n";
    // Room for the first line, and then one byte less than the second might take.
    const std::string first = "Zorp (3) Quell (4)  Total: 7\n";
    std::string out(first.size() + MaxResultLineSize(9), '\0');
    const auto [consumed, end] = WriteResultLines(text, out.data(), out.data() + out.size());
    EXPECT_EQ(consumed, std::size_t { 11 });
    EXPECT_EQ(std::string_view(out.data(), static_cast<std::size_t>(end - out.data())), first);
}

TEST(WriteResultLines, LeavesAnUnfinishedLine)
{
    EXPECT_EQ(AllAtOnce("Zorp\nQuell"),
        (std::pair<std::string, std::size_t> { "Zorp (3)  Total: 3\n", 5 }));
    EXPECT_EQ(AllAtOnce("Quell"), (std::pair<std::string, std::size_t> { "", 0 }));
}

} // namespace
} // namespace kelvora
