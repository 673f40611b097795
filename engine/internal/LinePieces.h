// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The pieces of a result line as the engine's writers store them: a word's
// entry and the line's total, each at a given place in an output buffer. The
// writers of ResultLine.cpp and of the batch paths share them, so the format
// of ResultLineFormat.h is written in one place.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/ByteValues.h"
#include "engine/internal/ResultLineFormat.h"

namespace kelvora::pieces {

[[nodiscard]] constexpr char Digit(std::uint64_t value) noexcept
{
    return static_cast<char>('0' + value);
}

// " (v) " for a word of the given value; returns the end of the entry.
inline char* WriteEntry(char* to, std::uint64_t value) noexcept
{
    to = std::copy(format::Opening.begin(), format::Opening.end(), to);
    *to++ = Digit(value);
    return std::copy(format::Closing.begin(), format::Closing.end(), to);
}

// " Total: v" for a line whose word values add up to total.
inline char* WriteTotal(char* to, std::uint64_t total) noexcept
{
    to = std::copy(format::TotalLabel.begin(), format::TotalLabel.end(), to);
    *to++ = Digit(ReduceSum(total));
    return to;
}

} // namespace kelvora::pieces
