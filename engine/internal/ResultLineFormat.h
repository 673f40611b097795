// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The literal pieces of a result line and their byte counts, the one place
// that says what a line looks like, and the writing of a word's entry and of
// the total. Every writer of lines, and every bound on the room a line takes,
// is made from these; a fast path that stores more bytes than it means to
// checks its overshoot against them with a static_assert.
//
//   word " (" value ") "  ...  " Total: " total
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvora::engine_internal {

inline constexpr std::string_view Opening = " (";
inline constexpr std::string_view Closing = ") ";
inline constexpr std::string_view TotalLabel = " Total: ";

// The limit on these pieces: the block path of WriteResultLines (BlockLoop.h)
// writes the end of a line, " (v)  Total: t" and its LF, with one 16-byte
// store, so Opening, Closing and TotalLabel may take 13 bytes together, one
// more than today's 12: the label may grow to 9 bytes, and shrink freely. A
// longer one, such as a translated label, needs a wider store there and its
// tables made to match; BlockLoop.h's static_assert stops the build until then.

// A word's value and the total are single digits.
inline constexpr std::size_t DigitSize = 1;

// What follows every word: " (v) ".
inline constexpr std::size_t EntrySize = Opening.size() + DigitSize + Closing.size();

// What ends every line: " Total: v".
inline constexpr std::size_t TotalSize = TotalLabel.size() + DigitSize;

// The most words a text of n bytes can have: words are at least one byte
// long and stand a space apart, and a blank text still has its empty word.
[[nodiscard]] constexpr std::size_t MaxWords(std::size_t n) noexcept
{
    return n / 2 + 1;
}

// MaxResultLineSize, for the loops that ask it of every line.
[[nodiscard]] constexpr std::size_t MaxLineSize(std::size_t n) noexcept
{
    return n + EntrySize * MaxWords(n) + TotalSize;
}

[[nodiscard]] constexpr char Digit(std::uint64_t value) noexcept
{
    return static_cast<char>('0' + value);
}

// " (v) " after a word of value v, 0 to 9; returns the end of the entry.
inline char* WriteEntry(char* to, std::uint64_t value) noexcept
{
    to = std::copy(Opening.begin(), Opening.end(), to);
    *to++ = Digit(value);
    return std::copy(Closing.begin(), Closing.end(), to);
}

// " Total: t" for a reduced total t, 0 to 9; returns the end of the line.
inline char* WriteTotal(char* to, std::uint64_t total) noexcept
{
    to = std::copy(TotalLabel.begin(), TotalLabel.end(), to);
    *to++ = Digit(total);
    return to;
}

} // namespace kelvora::engine_internal
