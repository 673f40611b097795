// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

#include "engine/CharacterValues.h"

#include <cstdint>

#include "engine/internal/ByteValues.h"

namespace kelvora {

int LetterValue(unsigned char b) noexcept
{
    if (b < 'A' || b > 'Z') {
        return 0;
    }
    return 1 + (b - 'A') % 9;
}

int DigitValue(unsigned char b) noexcept
{
    if (b < '0' || b > '9') {
        return 0;
    }
    return b - '0';
}

std::int64_t ReduceNumber(std::int64_t n) noexcept
{
    // The repeated digit sum of n >= 10 is 1 + (n - 1) mod 9.
    return n < 10
        ? n
        : static_cast<std::int64_t>(engine_internal::ReduceSum(static_cast<std::uint64_t>(n)));
}

int WordValue(std::string_view word) noexcept
{
    // 64 bits: nine times the length of any word that fits in memory.
    std::uint64_t sum = 0;
    for (const char c : word) {
        sum += engine_internal::ByteValue(static_cast<unsigned char>(c));
    }
    return static_cast<int>(engine_internal::ReduceSum(sum));
}

} // namespace kelvora
