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
#include <string>
#include <string_view>

namespace kelvora {

// The result line of text (untrimmed, any bytes, NULs included).
[[nodiscard]] std::string BuildResultLine(std::string_view text);

// Appends the result line of text to out.
void AppendResultLine(std::string& out, std::string_view text);

// The most bytes that the result line of a text of n bytes can take: each of
// at most n / 2 + 1 words gains five bytes, " (v) ", and the total takes nine.
[[nodiscard]] constexpr std::size_t MaxResultLineSize(std::size_t n) noexcept
{
    return n + 5 * (n / 2 + 1) + 9;
}

// Writes the result line of text to the room at to, which must hold
// MaxResultLineSize(text.size()) bytes, and returns the end of the line. For
// callers that make many lines into one buffer of their own, such as the
// batch calculator's output.
char* WriteResultLine(char* to, std::string_view text) noexcept;

struct ResultLinesWritten {
    std::size_t consumed; // bytes of the input made into lines
    char* end; // the end of what was written
};

// Writes the result line of every complete line of lines, each followed by
// LF, to [to, limit). A line ends at LF; every other byte belongs to its text,
// so each line gets exactly WriteResultLine of it. Stops before the first line
// that is not complete or whose result might not fit, and tells how far it
// got. Made for streams of many short lines: most lines are valued sixteen
// bytes at a time, without a call per line.
[[nodiscard]] ResultLinesWritten WriteResultLines(
    std::string_view lines, char* to, char* limit) noexcept;

} // namespace kelvora
