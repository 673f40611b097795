// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// The result line made the slow, literal way: WordCount, then GetWord for
// every word number, WordValue and ReduceNumber. BuildResultLine must give
// exactly this for every text; the tests and the fuzz target compare the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/CharacterValues.h"
#include "engine/WordSplitting.h"

namespace kelvora::fixtures {

inline std::string LiteralResultLine(std::string_view text)
{
    std::string line;
    std::int64_t sum = 0;
    const std::int64_t count = WordCount(text);
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::string word = GetWord(text, i);
        const int value = WordValue(word);
        sum += value;
        line += word + " (" + std::to_string(value) + ") ";
    }
    return line + " Total: " + std::to_string(ReduceNumber(sum));
}

} // namespace kelvora::fixtures
