// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/ResultLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/internal/BatchPaths.h"
#include "engine/internal/ResultLineFormat.h"
#include "engine/tests/FedInPieces.h"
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
        ASSERT_EQ(BuildResultLine(text), fixtures::LiteralResultLine(text))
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

std::pair<std::string, std::size_t> AllAtOnce(
    std::string_view text, engine_internal::BatchPath path = engine_internal::FastestPath())
{
    std::string out(16 * text.size() + 16, '\0');
    const auto [consumed, end]
        = engine_internal::WriteResultLinesBy(path, text, out.data(), out.data() + out.size());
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

// Each batch path on its own, where the processor can take it: they must give
// the same bytes as WriteResultLine line by line, whatever the input and
// however it is cut.
class EveryBatchPath : public ::testing::TestWithParam<engine_internal::BatchPath> {
protected:
    void SetUp() override
    {
        if (!engine_internal::CanTake(GetParam())) {
            GTEST_SKIP() << "this processor cannot take the path";
        }
    }
};

std::string PathName(const ::testing::TestParamInfo<engine_internal::BatchPath>& info)
{
    return engine_internal::PathName(info.param);
}

INSTANTIATE_TEST_SUITE_P(, EveryBatchPath,
    ::testing::Values(engine_internal::BatchPath::ByteLoop, engine_internal::BatchPath::Sse2,
        engine_internal::BatchPath::Avx2, engine_internal::BatchPath::Avx512),
    PathName);

// Clean lines around each text, cut so that the text starts at every offset
// of a 64-byte block and more than a block follows it: the block paths meet
// every short text in the middle of their blocks, next to clean ones.
TEST_P(EveryBatchPath, EqualsLineByLineOnAllShortTextsAmongCleanLines)
{
    std::string clean;
    while (clean.size() < 200) {
        clean += "Zorp Quell\n1990 7 23\nAnna Kov\xC3\xA1"
                 "cs\n";
    }
    const std::string alphabet = { ' ', '\t', '\xA0', 'q', '7', '\0', '\r', '\n' };
    std::size_t offset = 0;
    ForEveryShortText(alphabet, 5, [&](const std::string& text) {
        offset = (offset + 1) % 64;
        const std::string input = clean.substr(0, 64 + offset) + text + clean;
        ASSERT_EQ(AllAtOnce(input, GetParam()), LineByLine(input))
            << "text of " << text.size() << " bytes at offset " << offset;
    });
}

// Every byte inside words and next to spaces, in blocks that are clean when
// the byte is not blank: the classifiers value each byte as the table does.
TEST_P(EveryBatchPath, ValuesEveryByte)
{
    std::string input;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        input += std::string("Zorp") + c + "Quell " + c + " 1990" + c + "\n";
    }
    input += std::string(100, 'z') + '\n';
    ASSERT_EQ(AllAtOnce(input, GetParam()), LineByLine(input));
}

// Words of about one and two sixteen-byte copies, the longest a block path
// copies at once and the first it copies in more, in clean lines that start
// at every offset of a 64-byte block, each among short words alone: such a
// word ends inside a block, starts in the one before or spans one whole, and
// nothing else in its blocks is long.
TEST_P(EveryBatchPath, EqualsLineByLineOnWordsAroundOneCopy)
{
    std::string shortLines;
    while (shortLines.size() < 100) {
        shortLines += "Zorp 1990\nab c\n";
    }
    std::string input;
    for (std::size_t offset = 0; offset < 64; ++offset) {
        for (const std::size_t size : { 15U, 16U, 17U, 18U, 31U, 32U, 33U, 80U }) {
            const std::string word(size, static_cast<char>('b' + size % 20));
            input += std::string(offset + 1, 'a') + ' ' + word + '\n' + shortLines + word + ' '
                + word + '\n' + shortLines;
        }
    }
    const auto expected = LineByLine(input);
    ASSERT_EQ(AllAtOnce(input, GetParam()), expected);
    std::size_t next = 0;
    const auto size = [&next] { return 1 + (next++ * 37) % 250; };
    EXPECT_TRUE(fixtures::FedInPieces(GetParam(), input, size, size) == expected.first);

    // The same words as one long line, whose pieces take the words pass.
    std::string line = input;
    std::replace(line.begin(), line.end(), '\n', ' ');
    line.pop_back();
    const auto room = [&next] { return 1000 + (next++ * 997) % 5000; };
    EXPECT_TRUE(fixtures::LineInPieces(GetParam(), line, room)
        == fixtures::LineInPieces(engine_internal::BatchPath::ByteLoop, line, room));
}

// Lines like the calculator's, mostly clean names and dates, some with runs
// of spaces, tabs, CR, blanks at the ends, long words or no words at all.
std::string RandomLines(std::mt19937& random, std::size_t size)
{
    const std::string_view words[] = { "Zorp", "Quell", "Anna",
        "Kov\xC3\xA1"
        "cs",
        "1990", "7", "23", "q", "\xE9",
        "Erzs\xC3\xA9"
        "bet",
        "J\xF3zsef" };
    const std::string_view oddities[] = { "  ", "\t", "\r", " \t ", "\xA0", { "\0", 1 }, "    " };
    std::string lines;
    while (lines.size() < size) {
        std::string line;
        const auto kind = random() % 10;
        for (auto count = kind == 0 ? 0 : 1 + random() % 4; count > 0; --count) {
            line += random() % 20 == 0 ? std::string(12 + random() % 30, 'z')
                                       : std::string(words[random() % std::size(words)]);
            line += ' ';
        }
        if (!line.empty()) {
            line.pop_back();
        }
        if (kind == 1) {
            line.insert(random() % (line.size() + 1), oddities[random() % std::size(oddities)]);
        } else if (kind == 2) {
            line.insert(0, oddities[random() % std::size(oddities)]);
        } else if (kind == 3) {
            line += oddities[random() % std::size(oddities)];
        }
        lines += line + '\n';
    }
    return lines;
}

TEST_P(EveryBatchPath, EqualsLineByLineFedInPieces)
{
    std::mt19937 random(11);
    const std::string input = RandomLines(random, 200000) + "Zorp, unfinished";
    const auto expected = LineByLine(input);
    ASSERT_EQ(AllAtOnce(input, GetParam()), expected);

    // Pieces and rooms of every size around the blocks, and a few far larger.
    const auto size
        = [&random] { return random() % 8 == 0 ? 1 + random() % 5000 : 1 + random() % 200; };
    EXPECT_TRUE(fixtures::FedInPieces(GetParam(), input, size, size) == expected.first);
}

// Runs of one-word lines between lines of many words, whose last word often
// ends inside the first block of the run: the block paths meet blocks of LFs
// alone with the line in progress of one word and of many.
TEST_P(EveryBatchPath, EqualsLineByLineOnRunsOfOneWordLines)
{
    std::mt19937 random(5);
    const std::string_view words[] = { "Zorp", "Quell", "Anna",
        "Kov\xC3\xA1"
        "cs",
        "1990", "7", "23", "I",
        "Erzs\xC3\xA9"
        "bet",
        "qqqqqqqqqqqqqqqqqqqqqqqqq" };
    const auto word = [&] { return words[random() % std::size(words)]; };
    std::string input;
    while (input.size() < 100000) {
        for (auto count = random() % 40; count > 0; --count) {
            input += word();
            input += '\n';
        }
        for (auto count = 2 + random() % 12; count > 0; --count) {
            input += word();
            input += ' ';
        }
        input.back() = '\n';
    }
    const auto expected = LineByLine(input);
    ASSERT_EQ(AllAtOnce(input, GetParam()), expected);
    const auto size = [&random] { return 1 + random() % 300; };
    EXPECT_TRUE(fixtures::FedInPieces(GetParam(), input, size, size) == expected.first);
}

// Short lines, each followed by more input than a block, into buffers of
// exactly the room that the writers ask for: with AddressSanitizer, a store
// past a line's room fails here.
TEST_P(EveryBatchPath, StaysInTheRoomOfShortLines)
{
    const std::string more = "\nand more than sixteen bytes after the line";
    const std::string cases[] = {
        "a",
        "a a",
        " a ",
        std::string(15, 'q'),
        std::string(16, 'q'),
        std::string(17, 'q'),
        std::string(15, 'q') + ' ' + std::string(16, 'z'),
    };
    for (const std::string& line : cases) {
        const std::string expected = BuildResultLine(line) + '\n';
        const std::size_t room = MaxResultLineSize(line.size()) + 1;
        const auto out = std::make_unique<char[]>(room);
        const auto [consumed, end] = engine_internal::WriteResultLinesBy(
            GetParam(), line + more, out.get(), out.get() + room);
        EXPECT_EQ(consumed, line.size() + 1) << line;
        EXPECT_EQ(std::string_view(out.get(), static_cast<std::size_t>(end - out.get())), expected)
            << line;

        const auto exact = std::make_unique<char[]>(room - 1);
        EXPECT_EQ(std::string_view(exact.get(),
                      static_cast<std::size_t>(WriteResultLine(exact.get(), line) - exact.get())),
            BuildResultLine(line))
            << line;
    }
}

// Long lines, whose pieces take the words pass: stretches of clean words
// between what sends the pass back to the byte loop (runs of spaces, tabs, an
// LF, a long word, blanks at the ends), in rooms from the smallest that makes
// progress to more than the line, so that blocks, words and rooms end
// everywhere.
TEST_P(EveryBatchPath, LongLinesInPiecesEqualTheLiteralLine)
{
    std::mt19937 random(23);
    const std::string words[] = { "Zorp", "Quell", "1990", "7", "23", "\xC3\x96\x64\xC3\xB6n", "a",
        std::string(70, 'q'), std::string(300, 'z') };
    const std::string breaks[] = { "  ", "\t", "\n", " \t ", "\r" };
    for (int round = 0; round < 60; ++round) {
        std::string text = round % 3 == 0 ? " \t" : "";
        const auto length = 256 + random() % 3000;
        while (text.size() < length) {
            text += words[random() % (round % 2 == 0 ? 7 : std::size(words))];
            text += random() % 40 == 0 ? breaks[random() % std::size(breaks)] : " ";
        }
        text += round % 4 == 0 ? "\t \n" : "end";
        const std::string expected = fixtures::LiteralResultLine(text);
        const std::size_t rooms[] = { engine_internal::TotalSize, 17, 100, 333, 1000, 4096, 70000 };
        std::size_t next = static_cast<std::size_t>(round);
        const std::string pieces = fixtures::LineInPieces(
            GetParam(), text, [&] { return rooms[next++ % std::size(rooms)]; });
        ASSERT_EQ(pieces, expected) << "round " << round;
    }
}

// A line written into rooms of every size from the smallest that always makes
// progress: the pieces, one after the other, are the whole line.
TEST(ResultLinePieces, AddUpToTheLine)
{
    const std::string texts[] = { "", "   ", "Zorp Quell", "  Zorp   Quell \t",
        std::string(100, 'z'), "a b c d e f g h", std::string("N\0X", 3) };
    for (const std::string& text : texts) {
        for (std::size_t room = engine_internal::TotalSize; room < 40; ++room) {
            ResultLinePieces line(text);
            std::string pieces;
            while (!line.Done()) {
                const auto buffer = std::make_unique<char[]>(room);
                char* const end = line.WriteSome(buffer.get(), buffer.get() + room);
                ASSERT_NE(end, buffer.get()) << "no progress in a room of " << room;
                pieces.append(buffer.get(), static_cast<std::size_t>(end - buffer.get()));
            }
            EXPECT_EQ(pieces, BuildResultLine(text)) << "room of " << room;
        }
    }
}

} // namespace
} // namespace kelvora
