// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "cli/ResultStream.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "cli/tests/TestFiles.h"
#include "engine/ResultLine.h"

namespace kelvora::calc {
namespace {

using fixtures::Fd;
using fixtures::FileWith;
using fixtures::MakePipe;
using fixtures::Pipe;
using fixtures::ReadAtLeast;
using fixtures::ReadToEnd;

// Checks how WriteResultLinesOfStream cuts its input into lines, whatever sizes the reads have.
// Short inputs go from file to file through this helper and are compared with literal output. A
// stream of several megabytes comes through a pipe in uneven pieces and is compared with
// BuildResultLine applied to each line, so only the cutting is on trial there. The last test holds
// a conversation over two pipes, where each answer must arrive while the input is still open.
std::string ResultLinesOf(std::string_view input)
{
    const Fd in = FileWith(input);
    const Fd out = FileWith("");
    EXPECT_EQ(WriteResultLinesOfStream(in.Get(), out.Get()), std::nullopt);
    return ReadToEnd(out.Get());
}

// The fields are views with a length, and the rows use sv literals, because some inputs hold NUL:
// "\0\n"sv is two bytes, while a plain C string would end before the first.
struct StreamCase {
    std::string_view input;
    std::string_view output;
    const char* why;
};

using namespace std::string_view_literals;

TEST(WriteResultLinesOfStream, EveryLineEndsAtLfAndKeepsItsOtherBytes)
{
    // A hex escape takes in every hex digit that follows it. These rows work because s, r and the
    // blank are none; a letter from a to f there would need the literal split.
    const StreamCase cases[] = {
        { ""sv, ""sv, "an empty input has no lines" },
        { "Zorp Quell\n"sv, "Zorp (3) Quell (4)  Total: 7\n"sv, "" },
        { "Zorp Quell\n1990 7 23"sv,
            "Zorp (3) Quell (4)  Total: 7\n1990 (1) 7 (7) 23 (5)  Total: 4\n"sv,
            "a last line without LF still counts" },
        { "\n"sv, " (0)  Total: 0\n"sv, "an empty line is a line" },
        { "\n\n  \n"sv, " (0)  Total: 0\n (0)  Total: 0\n (0)  Total: 0\n"sv, "" },
        { "Zorp Quell\r\n1990 7 23\r\n"sv,
            "Zorp (3) Quell (4)  Total: 7\n1990 (1) 7 (7) 23 (5)  Total: 4\n"sv,
            "CR before LF is a blank at the end, trimmed" },
        { "Zorp\rQuell\n"sv, "Zorp\rQuell (7)  Total: 7\n"sv,
            "CR inside a line is part of its word" },
        { "Zorp\0Quell\n"sv, "Zorp\0Quell (7)  Total: 7\n"sv, "NUL does not end a line" },
        { "\0\n"sv, " (0)  Total: 0\n"sv, "a lone NUL is a blank" },
        { "\xC1s\xF3 K\xF6r\n"sv, "\xC1s\xF3 (1) K\xF6r (2)  Total: 3\n"sv,
            "Windows-1250 bytes pass unchanged" },
        { "\xC3\x81s\xC3\xB3 K\xC3\xB6r\n"sv, "\xC3\x81s\xC3\xB3 (1) K\xC3\xB6r (2)  Total: 3\n"sv,
            "UTF-8 passes unchanged" },
    };
    for (const StreamCase& c : cases) {
        EXPECT_EQ(ResultLinesOf(c.input), c.output) << c.why;
    }
}

TEST(WriteResultLinesOfTexts, OneLinePerLineOfEachTextInOrder)
{
    const std::string_view texts[] = { "1990 7 23", "", "Zorp\nQuell" };
    const Fd out = FileWith("");
    EXPECT_EQ(WriteResultLinesOfTexts(texts, out.Get()), std::nullopt);
    EXPECT_EQ(ReadToEnd(out.Get()),
        "1990 (1) 7 (7) 23 (5)  Total: 4\n (0)  Total: 0\nZorp (3)  Total: 3\nQuell (4)  "
        "Total: 4\n");
}

// A text's lines are cut as standard input's are.
TEST(WriteResultLinesOfTexts, ATextsLinesAreCutAsTheStreamsAre)
{
    const StreamCase cases[] = {
        { ""sv, " (0)  Total: 0\n"sv, "an empty text is one empty line" },
        { "\n"sv, " (0)  Total: 0\n"sv, "so is a lone LF" },
        { "Zorp\n"sv, "Zorp (3)  Total: 3\n"sv, "a last LF ends the last line" },
        { "Zorp\n\nQuell"sv, "Zorp (3)  Total: 3\n (0)  Total: 0\nQuell (4)  Total: 4\n"sv,
            "an empty line inside is a line" },
        { "Zorp\r\nQuell\r"sv, "Zorp (3)  Total: 3\nQuell (4)  Total: 4\n"sv,
            "CR before LF or at the end is a blank, trimmed" },
        { "Zorp\rQuell"sv, "Zorp\rQuell (7)  Total: 7\n"sv, "CR alone ends no line" },
    };
    for (const StreamCase& c : cases) {
        const std::string_view texts[] = { c.input };
        const Fd out = FileWith("");
        EXPECT_EQ(WriteResultLinesOfTexts(texts, out.Get()), std::nullopt);
        EXPECT_EQ(ReadToEnd(out.Get()), c.output) << c.why;
        if (!c.input.empty()) {
            EXPECT_EQ(ResultLinesOf(c.input), c.output) << "through standard input: " << c.why;
        }
    }
}

// Lines of every length, one far longer than any read, reach the calculator
// through a pipe in pieces of odd sizes, so that lines and LFs fall on every
// kind of boundary between reads.
TEST(WriteResultLinesOfStream, LinesSplitAcrossReadsComeOutWhole)
{
    std::string input;
    std::string expected;
    auto addLine = [&](const std::string& line) {
        input += line + '\n';
        expected += BuildResultLine(line) + '\n';
    };
    // The lengths run from 7 bytes (no a, " Zorp " and "0") to at most 46, so line ends drift
    // against the piece sizes.
    for (int i = 0; i < 2000; ++i) {
        addLine(std::string(static_cast<std::size_t>(i % 37), 'a') + " Zorp " + std::to_string(i));
    }
    std::string longLine;
    // The line passes 3145728 bytes, so the read buffer must double four times, from 262144 to
    // 4194304, and the 1048576 bytes of the write buffer cannot hold its result either.
    while (longLine.size() < (std::size_t { 3 } << 20)) {
        longLine += "Quell 1990 ";
    }
    addLine(longLine);
    addLine("");
    // More than twice the largest piece sent below, so this one word always spans at least three
    // pieces.
    addLine(std::string(700000, 'z'));
    for (int i = 0; i < 2000; ++i) {
        addLine(std::to_string(i) + " 7 23");
    }
    input += "Zorp";
    expected += "Zorp (3)  Total: 3\n";

    Pipe pipe;
    MakePipe(pipe);
    // A pipe holds far less than this input, so writing it all before reading would block for
    // good; hence the second thread.
    std::thread writer([&] {
        const std::size_t sizes[] = { 1, 4093, 65536, 7, 300000, 100 };
        std::size_t at = 0;
        for (std::size_t i = 0; at < input.size(); ++i) {
            const std::size_t size = std::min(sizes[i % std::size(sizes)], input.size() - at);
            ASSERT_EQ(WriteAll(pipe.writeEnd.Get(), { input.data() + at, size }), std::nullopt);
            at += size;
        }
        // Only this close lets the reading side see the end of the input and return.
        pipe.writeEnd.Close();
    });
    const Fd out = FileWith("");
    EXPECT_EQ(WriteResultLinesOfStream(pipe.readEnd.Get(), out.Get()), std::nullopt);
    writer.join();
    // A plain truth check keeps a mismatch from printing megabytes of text.
    EXPECT_TRUE(ReadToEnd(out.Get()) == expected);
}

// A file is read, or mapped in windows: its long lines by default, every
// line when mapping starts at once. Lines across the edges of reads, windows
// and the output buffer, one line longer than a window, and a last line
// without LF give the same as the same bytes through a pipe, which is read.
TEST(WriteResultLinesOfStream, AMappedFileGivesWhatAPipeGives)
{
    std::string input;
    for (int i = 0; input.size() < (std::size_t { 9 } << 20); ++i) {
        input += std::string(static_cast<std::size_t>(i % 53), 'a') + " Zorp " + std::to_string(i);
        input += i % 7 == 0 ? "  \t\n" : "\n";
        if (i == 20000) {
            while (input.size() < (std::size_t { 7 } << 20)) {
                input += "Quell 1990 ";
            }
            // Past its first window, a letter that NFC composes.
            input += "O\xCC\x88"
                     "don\n";
            // Longer than a read, shorter than a window, and composed too.
            while (input.size() < (std::size_t { 7 } << 20) + 300000) {
                input += "Zorp ";
            }
            input += "O\xCC\x88"
                     "don\n";
        }
    }
    input += "\xC3\x96"
             "do\xCC\x88n";

    Pipe pipe;
    MakePipe(pipe);
    std::thread writer([&] {
        ASSERT_EQ(WriteAll(pipe.writeEnd.Get(), input), std::nullopt);
        pipe.writeEnd.Close();
    });
    const Fd piped = FileWith("");
    EXPECT_EQ(WriteResultLinesOfStream(pipe.readEnd.Get(), piped.Get()), std::nullopt);
    writer.join();
    const std::string expected = ReadToEnd(piped.Get());
    EXPECT_TRUE(expected.ends_with("\xC3\x96"
                                   "d\xC3\xB6n (9)  Total: 9\n"));

    const struct {
        StreamSizes sizes;
        const char* why;
    } cases[] = {
        { {}, "long lines mapped" },
        { { .read = 4093, .mapFrom = 0, .mapWindow = 3 * 4096 }, "every line mapped" },
        { { .read = 65536, .mapFrom = 0, .output = 1000 }, "every line mapped, a small output" },
    };
    for (const auto& c : cases) {
        const Fd file = FileWith(input);
        const Fd out = FileWith("");
        EXPECT_EQ(WriteResultLinesOfStream(file.Get(), out.Get(), c.sizes), std::nullopt) << c.why;
        EXPECT_EQ(lseek(file.Get(), 0, SEEK_CUR), static_cast<off_t>(input.size()))
            << "the offset ends where a read would leave it: " << c.why;
        EXPECT_TRUE(ReadToEnd(out.Get()) == expected) << c.why;
    }
}

// The output buffer can be full to its last byte when a line comes whose
// result is larger than all of it, which then goes out in pieces: each
// piece goes into the buffer after it has been written out.
TEST(WriteResultLinesOfStream, ALineLargerThanTheOutputAfterAFullBuffer)
{
    // Each "a" line's result takes 16 bytes, so two fill the 32 bytes; the
    // stretches of 4 bytes answer them apart from the long line.
    const std::string longLine(100, 'b');
    const std::string input = "a\na\n" + longLine + "\n";
    const std::string expected
        = "a (1)  Total: 1\na (1)  Total: 1\n" + BuildResultLine(longLine) + "\n";
    for (const std::size_t mapFrom : { std::size_t { 0 }, StreamSizes {}.mapFrom }) {
        const Fd in = FileWith(input);
        const Fd out = FileWith("");
        EXPECT_EQ(WriteResultLinesOfStream(
                      in.Get(), out.Get(), { .read = 4, .mapFrom = mapFrom, .output = 32 }),
            std::nullopt);
        EXPECT_EQ(ReadToEnd(out.Get()), expected) << "mapFrom " << mapFrom;
    }
}

// A file read from the middle (a caller read its first line itself) is
// answered from there.
TEST(WriteResultLinesOfStream, AFileIsReadFromItsOffset)
{
    const Fd file = FileWith("Zorp\nQuell\n1990 7 23\n");
    ASSERT_EQ(lseek(file.Get(), 5, SEEK_SET), 5);
    const Fd out = FileWith("");
    EXPECT_EQ(WriteResultLinesOfStream(file.Get(), out.Get()), std::nullopt);
    EXPECT_EQ(ReadToEnd(out.Get()), "Quell (4)  Total: 4\n1990 (1) 7 (7) 23 (5)  Total: 4\n");
}

TEST(WriteResultLinesOfStream, AnswersEachLineBeforeTheInputEnds)
{
    Pipe in;
    Pipe out;
    MakePipe(in);
    MakePipe(out);
    // Set by the thread and read only after join, so it needs no lock.
    std::optional<IoError> error;
    std::thread calculator([&] {
        error = WriteResultLinesOfStream(in.readEnd.Get(), out.writeEnd.Get());
        out.writeEnd.Close();
    });

    const std::string first = "Zorp (3) Quell (4)  Total: 7\n";
    ASSERT_EQ(WriteAll(in.writeEnd.Get(), "Zorp Quell\n"), std::nullopt);
    EXPECT_EQ(ReadAtLeast(out.readEnd.Get(), first.size()), first);

    // A line that arrives in two pieces is answered once, whole.
    const std::string second = "1990 (1) 7 (7) 23 (5)  Total: 4\n";
    ASSERT_EQ(WriteAll(in.writeEnd.Get(), "1990 7"), std::nullopt);
    ASSERT_EQ(WriteAll(in.writeEnd.Get(), " 23\n"), std::nullopt);
    EXPECT_EQ(ReadAtLeast(out.readEnd.Get(), second.size()), second);

    in.writeEnd.Close();
    calculator.join();
    EXPECT_EQ(error, std::nullopt);
    // The input ended with LF, so nothing was pending at its end and no further line may follow.
    EXPECT_EQ(ReadToEnd(out.readEnd.Get()), "");
}

} // namespace
} // namespace kelvora::calc
