// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The result line of one input text: every word as typed, each followed by
// " (", its value and ") ", then " Total: " and the reduced sum of the word
// values. "Zorp Quell" gives "Zorp (3) Quell (4)  Total: 7"; an empty or blank
// text gives " (0)  Total: 0". The line has no line break.
//
// The words and values are exactly those of WordCount, GetWord and WordValue,
// but the line is made in one linear pass over the text, so a long paste costs
// time proportional to its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvora {

// The result line of text (untrimmed, any bytes, NULs included).
[[nodiscard]] std::string BuildResultLine(std::string_view text);

// Appends the result line of text to out.
void AppendResultLine(std::string& out, std::string_view text);

// The most bytes that the result line of a text of n bytes can take: each of
// at most n / 2 + 1 words gains its entry, " (v) ", and the total follows.
[[nodiscard]] std::size_t MaxResultLineSize(std::size_t n) noexcept;

// Writes the result line of text to the room at to, which must hold
// MaxResultLineSize(text.size()) bytes, and returns the end of the line. For
// callers that make many lines into one buffer of their own, such as the
// batch calculator's output.
char* WriteResultLine(char* to, std::string_view text) noexcept;

// The result line of one text written in pieces, for a text whose line is
// longer than the room its caller wants to hold at once (the calculator's
// output buffer). The pieces, one after the other, are WriteResultLine of the
// text; the text must stay in place until the line is done. A long text's
// words stand mostly one space apart, and those stretches are valued 64
// bytes at a time, as WriteResultLines does.
class ResultLinePieces {
public:
    explicit ResultLinePieces(std::string_view text) noexcept;

    // Writes the next piece of the line to [to, limit) and returns its end.
    // Each call makes progress when the room holds the end of the line,
    // " Total: " and its digit.
    char* WriteSome(char* to, char* limit) noexcept;

    [[nodiscard]] bool Done() const noexcept { return step_ == Step::Done; }

protected:
    // The pieces by one of the engine's batch paths, which its tests take in
    // turn; the public constructor takes the fastest.
    ResultLinePieces(std::string_view text, int path) noexcept;

private:
    enum class Step { Words, Total, Done };

    std::string_view rest_; // what is left of the trimmed text
    std::uint64_t wordSum_ = 0; // the bytes of the word in progress written so far
    std::uint64_t total_ = 0;
    Step step_ = Step::Words;
    bool inWord_ = false; // some of the word in progress is written
    int path_;
    const char* blocksFrom_; // where the next words pass may start
};

struct ResultLinesWritten {
    std::size_t consumed; // bytes of the input made into lines
    char* end; // the end of what was written
};

// Writes the result line of every complete line of lines, each followed by
// LF, to [to, limit). A line ends at LF; every other byte belongs to its text,
// so each line gets exactly WriteResultLine of it. Stops before the first line
// that is not complete or whose result might not fit, and tells how far it
// got; bytes in [end, limit) may have been written over. Made for streams of
// many short lines: they are valued 64 bytes at a time across line ends, with
// the processor's widest vectors (chosen when the program runs).
[[nodiscard]] ResultLinesWritten WriteResultLines(
    std::string_view lines, char* to, char* limit) noexcept;

} // namespace kelvora
