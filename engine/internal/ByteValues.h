// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// What one byte adds to the sum of a word: letters of either case by the
// nine-step cycle, digits by face value, every other byte 0. The ASCII-only
// upper-casing is folded into the table, so valuing a byte is one lookup.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kelvora::engine_internal {

inline constexpr std::array<std::uint8_t, 256> ByteValueTable = [] {
    std::array<std::uint8_t, 256> values {};
    for (std::size_t i = 0; i < 26; ++i) {
        const auto value = static_cast<std::uint8_t>(1 + i % 9);
        values['A' + i] = value;
        values['a' + i] = value;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        values['0' + i] = static_cast<std::uint8_t>(i);
    }
    return values;
}();

[[nodiscard]] constexpr unsigned ByteValue(unsigned char b) noexcept
{
    return ByteValueTable[b];
}

// ReduceNumber of a sum, for the engine's inner loops. 1 + (sum - 1) mod 9
// holds for every positive sum, those below 10 included, so the only case
// left is 0: no branch on the size of the sum, which the processor could not
// predict.
[[nodiscard]] constexpr std::uint64_t ReduceSum(std::uint64_t sum) noexcept
{
    const std::uint64_t reduced = 1 + (sum - 1) % 9;
    return sum == 0 ? 0 : reduced;
}

// ReduceSum of every sum below 1024, for inner loops that keep their sums
// that small: a load in place of a division.
inline constexpr std::array<std::uint8_t, 1024> ReducedSmallSums = [] {
    std::array<std::uint8_t, 1024> reduced {};
    for (std::size_t i = 0; i < reduced.size(); ++i) {
        reduced[i] = static_cast<std::uint8_t>(ReduceSum(i));
    }
    return reduced;
}();

} // namespace kelvora::engine_internal
