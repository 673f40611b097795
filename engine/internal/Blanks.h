// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Blank bytes, shared by the word splitting and the result line: every byte
// from 0x00 to 0x20. Bytes from 0x80 up, the no-break space 0xA0 among them,
// are never blank.
#pragma once

#include <string_view>

namespace kelvora::engine_internal {

[[nodiscard]] constexpr bool IsBlank(char c) noexcept
{
    return static_cast<unsigned char>(c) <= 0x20;
}

// The text without its blank bytes at both ends.
[[nodiscard]] constexpr std::string_view TrimBlanks(std::string_view text) noexcept
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

} // namespace kelvora::engine_internal
