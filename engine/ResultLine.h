// The result line of one input text: every word as typed, each followed by
// " (", its value and ") ", then " Total: " and the reduced sum of the word
// values. "Zorp Quell" gives "Zorp (3) Quell (4)  Total: 7"; an empty or blank
// text gives " (0)  Total: 0". The line has no line break.
//
// The words and values are exactly those of WordCount, GetWord and WordValue,
// but the line is made in one linear pass over the text, so a long paste costs
// time proportional to its length.
#pragma once

#include <string>
#include <string_view>

namespace kelvora {

// The result line of text (untrimmed, any bytes, NULs included).
[[nodiscard]] std::string BuildResultLine(std::string_view text);

// Appends the result line of text to out, for callers that make many lines
// into one buffer without a fresh allocation per line.
void AppendResultLine(std::string& out, std::string_view text);

} // namespace kelvora
